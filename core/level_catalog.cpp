/*
 * Turns the level catalogue's text into a list of SceneWrapper entries. ReadLevelCatalog loads the
 * file and passes its text to ParseLevelCatalog, which parses it and lets ReadCatalog walk the
 * nodes. The first DataNode::Error ends the walk and becomes the result's error text, so callers
 * get a message instead of that exception.
 */
#include "core/level_catalog.h"

#include "core/data_file.h"

namespace Kernel {

namespace {

SceneWrapper ReadEntry(const DataNode& entry) {
    entry.RequireObject();
    SceneWrapper e;
    e.scene = entry.Member("scene").String(CatalogRanges::kSceneNameBytes);
    e.world = entry.Member("world").Int(CatalogRanges::kWorld);
    e.cycle = entry.Member("cycle").Bool();
    e.bonus = entry.Member("bonus").Bool();
    e.boss = entry.Member("boss").Bool();
    e.tutorial = entry.Member("tutorial").Bool();
    e.ix = entry.Member("ix").Int(CatalogRanges::kBuildIndex);
    e.order = entry.Member("order").Int(CatalogRanges::kOrder);
    return e;
}

std::vector<SceneWrapper> ReadCatalog(const DataNode& root, const std::function<bool(int)>& hasScene) {
    const DataNode items = root.Member("Items");
    const size_t count = items.ArraySize(CatalogRanges::kEntries);
    std::vector<SceneWrapper> levels;
    bool anyCycle = false;
    for (size_t i = 0; i < count; ++i) {
        const DataNode entry = items.At(i);
        levels.push_back(ReadEntry(entry));
        anyCycle = anyCycle || levels.back().cycle;
        if (!hasScene(levels.back().ix))
            entry.Member("ix").Fail("names build index " + std::to_string(levels.back().ix) +
                                    ", which has no scene");
    }
    // This can only be judged after the last entry, since one entry with the flag is enough.
    if (!anyCycle) root.Fail("has no entry with \"cycle\" set, so no level can be chosen");
    return levels;
}

} // namespace

LevelCatalogResult ParseLevelCatalog(std::string_view text, const std::function<bool(int)>& hasScene) {
    LevelCatalogResult result;
    const DataFile::Parsed parsed = DataFile::Parse(text);
    if (!parsed.error.empty()) {
        result.error = parsed.error;
        return result;
    }
    try {
        // The list is assigned only when ReadCatalog returns, so an error leaves levels empty, not
        // partly filled.
        result.levels = ReadCatalog(DataNode(parsed.root), hasScene);
    } catch (const DataNode::Error& e) {
        result.error = e.what();
    }
    return result;
}

LevelCatalogResult ReadLevelCatalog(const std::string& path, const std::function<bool(int)>& hasScene) {
    std::string text, error;
    LevelCatalogResult result;
    if (DataFile::ReadText(path, text, error))
        result = ParseLevelCatalog(text, hasScene);
    else
        result.error = error;
    // Added here once, so that read errors and parse errors both name the file.
    if (!result.error.empty()) result.error = path + ": " + result.error;
    return result;
}

} // namespace Kernel
