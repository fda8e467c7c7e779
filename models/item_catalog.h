// Reads the item catalogue (data/items.json) and checks it before the shop relies on it.
#pragma once

#include "core/data_node.h"
#include "models/item_model.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Models {

// The valid range of every member of a catalogue entry (data/README.md lists them for the file's
// authors). A file with a value outside its range is refused, naming the key and the range.
namespace ItemRanges {
inline constexpr Kernel::CountRange kEntries{2, 200};
inline constexpr size_t kAssetBytes = 64; // also the save file's name, so letters, digits, '_' and '-'
inline constexpr size_t kIdBytes = 64;
inline constexpr size_t kNameBytes = 64;
inline constexpr size_t kOutfitBytes = 64;
inline constexpr Kernel::WholeNumberRange kRarity{0, 5};
inline constexpr Kernel::WholeNumberRange kType{0, 1};
inline constexpr Kernel::WholeNumberRange kCurrency{0, 1};
inline constexpr Kernel::WholeNumberRange kCost{0, 1000000};
inline constexpr Kernel::WholeNumberRange kPercent{0, 100};
inline constexpr Kernel::WholeNumberRange kOrder{0, 9999};
inline constexpr Kernel::WholeNumberRange kUnlockAmount{1, 100}; // for an unlockable item
inline constexpr Kernel::NumberRange kChannel{0, 1};
} // namespace ItemRanges

struct ItemCatalogResult {
    std::vector<std::unique_ptr<ItemModel>> items; // in file order
    std::string error;                             // empty when the catalogue is usable
};

// data/items.json beside the game's other data.
std::string ItemCatalogPath();

// The catalogue must be an object whose `Items` array holds entries with every member of the right
// type and range; asset names and ids are unique, a skin's asset name starts with "Skin" and a rope's
// with "Rope" (so no item's save file can take another model's name), and there is a default skin
// and a default rope.
ItemCatalogResult ReadItemCatalog(const std::string& path);
// The same for the file's text; the error does not name a file.
ItemCatalogResult ParseItemCatalog(std::string_view text);

} // namespace Models
