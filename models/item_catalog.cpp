/*
 * Turns the catalogue's text into item models, or into one error and no items. The path runs from
 * the file's text through the parser to ReadCatalog, which builds each entry with ReadEntry and
 * then checks what concerns the list as a whole. The helpers report a bad value through the node
 * that holds it, as a DataNode::Error that ends the reading at the first fault. ParseItemCatalog
 * catches it, so its callers see only the result's error text.
 */
#include "models/item_catalog.h"

#include "core/data_file.h"
#include "engine/core/paths.h"

#include <cctype>
#include <set>

namespace Models {

namespace {

using Kernel::DataNode;

std::string AssetName(const DataNode& node, ItemType type) {
    std::string name = node.String(ItemRanges::kAssetBytes);
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
    // for bytes outside ASCII.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            node.Fail("holds '" + std::string(1, c) +
                      "'; only letters, digits, '_' and '-' may name a save file");
    const std::string prefix = type == ItemType::Rope ? "Rope" : "Skin";
    // The length test refuses a bare prefix: "Skin" has 4 characters and fails, "SkinA" has 5 and
    // goes on to the comparison.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        node.Fail("must start with \"" + prefix + "\" followed by a name");
    return name;
}

glm::vec3 Colour(const DataNode& node) {
    node.ArraySize({3, 3});
    return {node.At(0).Float(ItemRanges::kChannel), node.At(1).Float(ItemRanges::kChannel),
            node.At(2).Float(ItemRanges::kChannel)};
}

RopePattern Pattern(const DataNode& node) {
    static const std::pair<const char*, RopePattern> kNames[] = {{"Plain", RopePattern::Plain},
                                                                 {"Striped", RopePattern::Striped},
                                                                 {"Braided", RopePattern::Braided},
                                                                 {"Dotted", RopePattern::Dotted}};
    const std::string name = node.String(16);
    for (const auto& [text, pattern] : kNames)
        if (name == text) return pattern;
    node.Fail("is \"" + name + "\"; expected Plain, Striped, Braided or Dotted");
}

RopeLook ReadRopeLook(const DataNode& node) {
    node.RequireObject();
    // The values fill RopeLook by position, so this order must follow its fields; swapping the two
    // colours would still compile.
    return {Colour(node.Member("primary")), Colour(node.Member("secondary")),
            Pattern(node.Member("pattern"))};
}

std::unique_ptr<ItemModel> ReadEntry(const DataNode& entry) {
    entry.RequireObject();
    // The type comes first because the asset name's prefix is checked against it. The range check
    // before the cast keeps the number to a declared enumerator, as it does for Rarity and
    // Currency below.
    const auto type = static_cast<ItemType>(entry.Member("Type").Int(ItemRanges::kType));
    auto item = std::make_unique<ItemModel>(AssetName(entry.Member("asset"), type));
    item->Type = type;
    item->Id = entry.Member("Id").String(ItemRanges::kIdBytes);
    if (item->Id.empty()) entry.Member("Id").Fail("is empty; every item needs an id");
    item->ItemName = entry.Member("ItemName").String(ItemRanges::kNameBytes);
    item->Rarity = static_cast<ItemRarity>(entry.Member("Rarity").Int(ItemRanges::kRarity));
    // Only the look of the item's own type is read: a skin keeps the default RopeLook, and a rope
    // keeps an empty SkinMaterial.
    if (type == ItemType::Skin) {
        item->SkinMaterial = entry.Member("SkinMaterial").String(ItemRanges::kOutfitBytes);
        if (item->SkinMaterial.empty()) entry.Member("SkinMaterial").Fail("is empty; a skin names an outfit");
    } else {
        item->Rope = ReadRopeLook(entry.Member("Rope"));
    }
    item->Cost = entry.Member("Cost").Int(ItemRanges::kCost);
    item->Currency = static_cast<Currency>(entry.Member("Currency").Int(ItemRanges::kCurrency));
    item->RewardedDiscountPercent = entry.Member("RewardedDiscountPercent").Int(ItemRanges::kPercent);
    item->Order = entry.Member("Order").Int(ItemRanges::kOrder);
    item->IsDefault = entry.Member("IsDefault").Bool();
    item->Unlockable = entry.Member("Unlockable").Bool();
    item->UnlockOrder = entry.Member("UnlockOrder").Int(ItemRanges::kOrder);
    // An unlockable item that gains nothing per level would hold the unlock chain up for ever.
    item->UnlockAmount = item->Unlockable ? entry.Member("UnlockAmount").Int(ItemRanges::kUnlockAmount)
                                          : entry.Member("UnlockAmount").Int(ItemRanges::kPercent);
    // This must come after IsDefault is read, because Reset copies it into IsPurchased. Run
    // earlier, it would leave a default item unowned.
    item->Reset();
    return item;
}

std::vector<std::unique_ptr<ItemModel>> ReadCatalog(const DataNode& root) {
    const DataNode entries = root.Member("Items");
    const size_t count = entries.ArraySize(ItemRanges::kEntries);
    std::vector<std::unique_ptr<ItemModel>> items;
    std::set<std::string> assets, ids;
    bool defaultSkin = false, defaultRope = false;
    for (size_t i = 0; i < count; ++i) {
        const DataNode entry = entries.At(i);
        items.push_back(ReadEntry(entry));
        const ItemModel& item = *items.back();
        // insert reports false in second when the name is already in the set, so the fault is put
        // on the later of two equal entries.
        if (!assets.insert(item.AssetName()).second)
            entry.Member("asset").Fail("\"" + item.AssetName() + "\" names an earlier item too");
        if (!ids.insert(item.Id).second)
            entry.Member("Id").Fail("\"" + item.Id + "\" is an earlier item's id too");
        // One flag for each type, since a default skin does not make up for a missing default
        // rope. Several defaults of one type are accepted.
        defaultSkin = defaultSkin || (item.IsDefault && item.Type == ItemType::Skin);
        defaultRope = defaultRope || (item.IsDefault && item.Type == ItemType::Rope);
    }
    if (!defaultSkin) root.Fail("has no default skin (\"IsDefault\" on a skin)");
    if (!defaultRope) root.Fail("has no default rope (\"IsDefault\" on a rope)");
    return items;
}

} // namespace

std::string ItemCatalogPath() {
    return engine::Paths::Join(engine::Paths::DataPath(), "items.json");
}

ItemCatalogResult ParseItemCatalog(std::string_view text) {
    ItemCatalogResult result;
    const Kernel::DataFile::Parsed parsed = Kernel::DataFile::Parse(text);
    if (!parsed.error.empty()) {
        result.error = parsed.error;
        return result;
    }
    try {
        result.items = ReadCatalog(DataNode(parsed.root));
    } catch (const DataNode::Error& e) {
        // The items read before the fault are not handed out: ReadCatalog's own list is destroyed
        // as the exception leaves it.
        result.items.clear();
        result.error = e.what();
    }
    return result;
}

ItemCatalogResult ReadItemCatalog(const std::string& path) {
    std::string text, error;
    ItemCatalogResult result;
    if (Kernel::DataFile::ReadText(path, text, error))
        result = ParseItemCatalog(text);
    else
        result.error = error;
    // The path is added here for read and parse failures alike, since ParseItemCatalog knows only
    // the text.
    if (!result.error.empty()) result.error = path + ": " + result.error;
    return result;
}

} // namespace Models
