// Loading a save file of any content, into the game model, an item, the inventory and a model with a
// member of every kind a save can hold: it never crashes.
#include "core/game_model.h"
#include "core/save_me_ex.h"
#include "engine/core/paths.h"
#include "models/inventory_model.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class EveryKindModel : public Kernel::HyperModel {
public:
    EveryKindModel() : HyperModel("EveryKind") {}
    int32_t level = 0;
    int64_t count = 0;
    bool on = false;
    double ratio = 0;
    std::optional<std::string> name;

    void Reset() override { *this = EveryKindModel(); }
    std::vector<Kernel::SavedMember> SavedMembers() override {
        return {{"Level", &level}, {"Count", &count}, {"On", &on}, {"Ratio", &ratio}, {"Name", &name}};
    }
};

// A folder of its own per process (libFuzzer's -jobs run several), in memory where there is one.
const std::filesystem::path& SaveFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::filesystem::path path = base / ("ridehop-fuzz-save-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        engine::Paths::SetPersistentDataPath(path.string());
        std::atexit([] { std::filesystem::remove_all(SaveFolder()); });
        return path;
    }();
    return folder;
}

void LoadFrom(Kernel::HyperModel& model, const uint8_t* data, size_t size) {
    std::filesystem::remove_all(SaveFolder());
    std::filesystem::create_directories(SaveFolder());
    std::ofstream(Kernel::SaveMeEx::GetSavePath(model), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Kernel::SaveMeEx::LoadMe(model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SaveFolder();
    Models::GameModel game;
    LoadFrom(game, data, size);
    Models::ItemModel item("SkinFuzz");
    LoadFrom(item, data, size);
    if (item.UnlockProgress < 0 || item.UnlockProgress > Models::ItemModel::kFullProgress) __builtin_trap();
    Models::InventoryModel inventory;
    LoadFrom(inventory, data, size);
    EveryKindModel every;
    LoadFrom(every, data, size);
    return 0;
}
