// Base of the persistent models: each is saved to its own small JSON file, named after the model.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Kernel {

// One persisted member: its name in the file and where its value lives. A string that holds no
// value (std::nullopt) is the "no string" default and is left out of the file.
struct SavedMember {
    using Target = std::variant<int32_t*, int64_t*, bool*, double*, std::optional<std::string>*>;
    std::string name;
    Target target;
    // The values a whole-number member may take; a file's value outside them is not loaded.
    int64_t min = std::numeric_limits<int64_t>::min();
    int64_t max = std::numeric_limits<int64_t>::max();
};

class HyperModel {
public:
    explicit HyperModel(std::string assetName) : assetName_(std::move(assetName)) {}
    virtual ~HyperModel() = default;

    // Stable identifier set when the asset is authored; not persisted.
    std::string Id;
    // Names the save file: "<asset name>.save".
    const std::string& AssetName() const { return assetName_; }

    // Puts every runtime field, persisted or not, to its launch value.
    virtual void Reset() {}
    // The persisted members, including inherited ones; the save writer orders them.
    virtual std::vector<SavedMember> SavedMembers() { return {}; }

    // Authoring operations.
    void GenerateIdButton();
    void ResetButton() { Reset(); }
    void SaveToFile();
    void LoadFromFile();

private:
    std::string assetName_;
};

} // namespace Kernel
