// The level catalogue file: its exact form, the checks made before the game relies on it, and the two
// authoring operations that write and read it.
#include "core/hyper_loader.h"
#include "core/json_helper.h"
#include "core/level_catalog.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Kernel::SceneWrapper;

// Sets only the fields these tests vary. The bonus, boss and tutorial flags keep their defaults,
// which the expected JSON shows as false.
SceneWrapper Entry(const std::string& scene, int world, bool cycle, int ix, int order) {
    SceneWrapper e;
    e.scene = scene;
    e.world = world;
    e.cycle = cycle;
    e.ix = ix;
    e.order = order;
    return e;
}

TEST(JsonHelperTest, WrapsTheArrayInItemsWithFieldsInDeclarationOrder) {
    const std::vector<SceneWrapper> levels{Entry("scenes/A", 0, false, 1, 0),
                                           Entry("scenes/B", 2, true, 5, 1)};
    // The whole text is compared, so a renamed, added or reordered field changes the file format
    // and fails here.
    EXPECT_EQ(
        Kernel::JsonHelper::ToJson(levels),
        R"({"Items":[{"scene":"scenes/A","world":0,"cycle":false,"bonus":false,"boss":false,"tutorial":false,)"
        R"("ix":1,"order":0},{"scene":"scenes/B","world":2,"cycle":true,"bonus":false,"boss":false,)"
        R"("tutorial":false,"ix":5,"order":1}]})");
    const std::string pretty = Kernel::JsonHelper::ToJson(levels, true);
    EXPECT_NE(pretty.find("\n    \"Items\": ["), std::string::npos) << pretty;
    // Reading the indented form back has to give equal entries, so the layout carries no meaning.
    EXPECT_EQ(Kernel::JsonHelper::FromJson<SceneWrapper>(pretty), levels);
}

TEST(JsonHelperTest, TextThatIsNotSuchAWrapperIsAFormatError) {
    // A number beyond the int range was cut to another build index; a float beyond it is undefined.
    for (const char* text : {"", "[1]", "{\"Items\":3}", "{\"Items\":[{\"world\":\"x\"}]}", "not json",
                             "{\"Items\":[{\"ix\":4294967297}]}", "{\"Items\":[{\"ix\":1e39}]}",
                             "{\"Items\":[{\"order\":-2147483649}]}", "{\"Items\":[{\"world\":1.5}]}"})
        EXPECT_THROW(Kernel::JsonHelper::FromJson<SceneWrapper>(text), Kernel::JsonHelper::FormatError)
            << text;
    // An object without Items reads as an empty list, unlike one whose Items has the wrong type.
    EXPECT_TRUE(Kernel::JsonHelper::FromJson<SceneWrapper>("{}").empty());
}

// Catalogue files are written to a temporary directory and read back through ReadLevelCatalog,
// without an engine.
class LevelCatalogTest : public ::testing::Test {
protected:
    // Returns the full path because the reader takes one and its error messages are expected to
    // contain it.
    std::string Write(const std::string& text) {
        dir.Write("levels.json", text);
        return (dir.Path() / "levels.json").string();
    }
    testing_support::TempDataDir dir;
    // Plays the part of the scene registry: it answers whether a build index has a scene, here for
    // 1 to 4.
    std::function<bool(int)> upToFour = [](int ix) { return ix >= 1 && ix <= 4; };
};

TEST_F(LevelCatalogTest, ProblemsNameTheFileTheKeyAndWhatIsWrong) {
    const std::string good =
        R"({"scene":"s","world":0,"cycle":true,"bonus":false,"boss":false,"tutorial":false,"ix":1,"order":0})";
    // The good entry with one member's value replaced.
    const auto with = [&](const std::string& member, const std::string& value) {
        // The value is JSON text, so a string must bring its own quotes. The changed entry is
        // placed after the untouched one, which is why the expected messages speak of Items[1].
        nlohmann::json entry = nlohmann::json::parse(good);
        entry[member] = nlohmann::json::parse(value);
        return R"({"Items":[)" + good + "," + entry.dump() + "]}";
    };
    struct Case {
        std::string text;
        std::string problem;
    };
    // The cases go from the outer structure to single members. Two numbers would look valid if cut
    // to 32 bits: 4294967297 and -4294967295 both become 1. Build index 9 passes the range check
    // from 1 to 9999 and fails only because upToFour knows no such scene. The last case nests
    // 50,000 arrays, so the depth limit has to stop it.
    const Case cases[] = {
        {"{", "is not valid JSON"},
        {"[]", "the top level must be an object"},
        {R"({"Items":{}})", "Items must be an array of 1 to 1000 entries"},
        {R"({"Items":[]})", "Items must be an array of 1 to 1000 entries"},
        {R"({"Items":[1]})", "Items[0] must be an object"},
        {R"({"Items":[{"scene":"s"}]})", "Items[0].world is missing"},
        {with("world", R"("w")"), "Items[1].world must be a whole number from 0 to 999, not \"w\""},
        // Beyond the int range: silently cut to another build index before.
        {with("ix", "4294967297"), "Items[1].ix must be a whole number from 1 to 9999, not 4294967297"},
        {with("ix", "-4294967295"), "Items[1].ix must be a whole number from 1 to 9999"},
        {with("ix", "1e39"), "Items[1].ix must be a whole number from 1 to 9999"},
        {with("ix", "0"), "Items[1].ix must be a whole number from 1 to 9999"},
        {with("ix", "1.5"), "Items[1].ix must be a whole number from 1 to 9999"},
        {with("world", "-1"), "Items[1].world must be a whole number from 0 to 999"},
        {with("order", "100000"), "Items[1].order must be a whole number from 0 to 99999"},
        {with("cycle", "1"), "Items[1].cycle must be true or false"},
        {with("scene", '"' + std::string(300, 'a') + '"'),
         "Items[1].scene must be a string of at most 256 bytes"},
        {with("ix", "9"), "Items[1].ix names build index 9, which has no scene"},
        {R"({"Items":[{"scene":"s","world":0,"cycle":false,"bonus":false,"boss":false,"tutorial":false,"ix":1,"order":0}]})",
         "has no entry with \"cycle\" set"},
        {R"({"Items":)" + std::string(50000, '[') + std::string(50000, ']') + "}", "deeper than 16 levels"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.text);
        const Kernel::LevelCatalogResult result = Kernel::ReadLevelCatalog(path, upToFour);
        EXPECT_NE(result.error.find(path + ": "), std::string::npos) << result.error;
        // Only a part of the message is compared, so some cases leave out the offending value that
        // follows.
        EXPECT_NE(result.error.find(c.problem), std::string::npos) << result.error;
        // A rejected file yields no levels at all, even when its first entry was good.
        EXPECT_TRUE(result.levels.empty());
    }
    // The same helper with the highest index that has a scene shows that the errors above come
    // from the replaced values and not from the way the text is put together.
    const Kernel::LevelCatalogResult ok = Kernel::ReadLevelCatalog(Write(with("ix", "4")), upToFour);
    EXPECT_TRUE(ok.error.empty()) << ok.error;
    ASSERT_EQ(ok.levels.size(), 2u);
    EXPECT_EQ(ok.levels[1].ix, 4);
    EXPECT_NE(
        Kernel::ReadLevelCatalog((dir.Path() / "none.json").string(), upToFour).error.find("cannot be read"),
        std::string::npos);
}

TEST_F(LevelCatalogTest, TheShippedCatalogueIsValid) {
    const auto result =
        Kernel::ReadLevelCatalog(engine::Paths::Join(engine::Paths::DataPath(), "levels.json"),
                                 [](int ix) { return ix >= 1 && ix <= 16; });
    EXPECT_TRUE(result.error.empty()) << result.error;
    ASSERT_FALSE(result.levels.empty());
    // The catalogue has to open with a tutorial entry that stays out of the repeating cycle.
    EXPECT_TRUE(result.levels.front().tutorial);
    EXPECT_FALSE(result.levels.front().cycle);
}

// The loader's authoring calls work on levels.json under the global data path, so the fixture
// points that path at a temporary directory.
class LevelListAuthoringTest : public testing_support::EngineFixture {
protected:
    LevelListAuthoringTest() {
        // The old path has to be read before it is replaced. The destructor restores it, or later
        // tests would look in a directory that is gone.
        previousData = engine::Paths::DataPath();
        engine::Paths::SetDataPath(dir.Path().string());
        loader = engine::GameObject::Create("Loader")->AddComponent<Kernel::HyperLoader>();
    }
    ~LevelListAuthoringTest() override { engine::Paths::SetDataPath(previousData); }
    testing_support::TempDataDir dir;
    std::string previousData;
    Kernel::HyperLoader* loader = nullptr;
};

TEST_F(LevelListAuthoringTest, SavedListReadsBackWithOrderByPositionInTheFile) {
    // The order values 7 and 3 contradict the list positions on purpose. After reading back, B is
    // still first and the orders are 0 and 1, so position decides and the old numbers do not.
    loader->Levels = {Entry("scenes/B", 0, true, 2, 7), Entry("scenes/A", 0, true, 1, 3)};
    loader->saveLevelList();
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(dir.Exists("levels.json.tmp"));
    EXPECT_EQ(dir.Read("levels.json"), Kernel::JsonHelper::ToJson(loader->Levels, true));

    // The list is emptied so that the entries checked below can only come from the file.
    loader->Levels.clear();
    loader->loadLevelList();
    ASSERT_EQ(loader->Levels.size(), 2u);
    EXPECT_EQ(loader->Levels[0].scene, "scenes/B");
    EXPECT_EQ(loader->Levels[0].order, 0);
    EXPECT_EQ(loader->Levels[1].order, 1);
}

TEST_F(LevelListAuthoringTest, ADamagedFileLeavesTheListAsItWasAndSaysWhy) {
    loader->Levels = {Entry("scenes/A", 0, true, 1, 0)};
    dir.Write("levels.json", "{ nope");
    // The sink has to exist before the load, or the error would go unrecorded.
    engine::CaptureLogSink log;
    loader->loadLevelList();
    // The entry set above is still there: a failed read must not empty the list.
    EXPECT_EQ(loader->Levels.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("levels.json"));
}

} // namespace
