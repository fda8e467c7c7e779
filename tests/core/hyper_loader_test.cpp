// The level loader: which catalogue entry a level index plays, the next world, and the load routine's
// order of unloads, loads and frame waits under the boot scene.
#include "core/hyper_loader.h"

#include "core/save_writer.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace loader_test {
// An empty singleton type that no scene contains, so asking for it has to create the object. Its
// namespace matters: the expected object name spells it out as "loader_test.Probe".
struct Probe : Kernel::Singleton<Probe> {};
// Asks for its own instance while it is being made.
struct SelfAskingProbe : Kernel::Singleton<SelfAskingProbe> {
    // What Instance() returned inside Awake, kept so the test can compare it with the finished
    // object.
    SelfAskingProbe* seenInAwake = nullptr;
    void Awake() override { seenInAwake = Instance(); }
};
} // namespace loader_test

namespace {

using Kernel::HyperLoader;
using Kernel::SceneWrapper;
using loader_test::Probe;
using loader_test::SelfAskingProbe;

// Builds a catalogue entry without a scene name. An ix of 0 means "take order + 1", so Entry(3,
// true) refers to build index 4, and a build index of 0 cannot be asked for here.
SceneWrapper Entry(int order, bool cycle, int world = 0, int ix = 0, bool bonus = false) {
    SceneWrapper e;
    e.order = order;
    e.cycle = cycle;
    e.world = world;
    e.ix = ix == 0 ? order + 1 : ix;
    e.bonus = bonus;
    return e;
}

// Registers Boot as build index 0, six level scenes as 1 to 6 and BootExtras as 7, then loads
// Boot. The loader lives in the Boot scene, so it has to survive the level changes it carries out
// itself.
class HyperLoaderTest : public testing_support::EngineFixture {
protected:
    HyperLoaderTest() {
        engine::SceneRegistry& registry = Engine().Scenes().Registry();
        // The scene's builder sets the loader member. The tests use that pointer right after
        // construction, so LoadScene(0) has to have run the builder by the time it returns.
        registry.Register({0, "Boot", "scenes/Boot", [this](engine::Scene&) {
                               loader = engine::GameObject::Create("Loader")->AddComponent<HyperLoader>();
                           }});
        for (int ix = 1; ix <= 6; ++ix)
            registry.Register(
                {ix, "Level_" + std::to_string(ix), "scenes/Level_" + std::to_string(ix),
                 [](engine::Scene& scene) { engine::GameObject::Create(scene.Name() + " root"); }});
        registry.Register({7, "BootExtras", "scenes/BootExtras", [](engine::Scene&) {}});
        Engine().Scenes().LoadScene(0);
    }

    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (int i = 0; i < Engine().Scenes().SceneCount(); ++i)
            names.push_back(Engine().Scenes().GetSceneAt(i)->Name());
        return names;
    }

    HyperLoader* loader = nullptr;
};

TEST_F(HyperLoaderTest, AllCycleEntriesPlayInOrderThenWrap) {
    for (int i = 0; i < 5; ++i)
        loader->Levels.push_back(Entry(i, true));
    // With five cycle entries the level wraps at 5: level 5 gives 5 % 5 = 0, and level 12 gives 12
    // % 5 = 2.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {4, 4}, {5, 0}, {12, 2}};
    for (auto [level, order] : cases) {
        ASSERT_TRUE(loader->findSceneByLevelIx(level)) << level;
        EXPECT_EQ(loader->findSceneByLevelIx(level)->order, order) << "level " << level;
    }
}

TEST_F(HyperLoaderTest, TutorialEntriesCountAgainstTheCycleSize) {
    loader->Levels = {Entry(0, false), Entry(1, false), Entry(2, true),
                      Entry(3, true),  Entry(4, true),  Entry(5, true)};
    // Levels 0 to 3 take the entry of the same order. From level 4 on the expected entry is the
    // cycle entry at level % 4: level 4 gives position 0, which is order 2, and level 7 gives
    // position 3, which is order 5. Orders 2 and 3 therefore play twice, in levels 2 to 5, before
    // order 4 first appears at level 6.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 2},
                                         {5, 3}, {6, 4}, {7, 5}, {8, 2}};
    for (auto [level, order] : cases)
        EXPECT_EQ(loader->findSceneByLevelIx(level)->order, order) << "level " << level;
}

TEST_F(HyperLoaderTest, EntriesPlayByOrderNotByListPosition) {
    // Each ix is order + 1, so the ix tells which entry was picked: level 0 has to find order 0 in
    // the second list position, with ix 1.
    loader->Levels = {Entry(2, true), Entry(0, true), Entry(1, true)};
    EXPECT_EQ(loader->findSceneByLevelIx(0)->ix, 1);
    EXPECT_EQ(loader->findSceneByLevelIx(1)->ix, 2);
    EXPECT_EQ(loader->findSceneByLevelIx(2)->ix, 3);
    EXPECT_EQ(loader->findSceneByLevelIx(3)->ix, 1);
}

TEST_F(HyperLoaderTest, NoCycleEntryMeansNoLevel) {
    // The result is empty even for level 0, although an entry with order 0 exists.
    loader->Levels = {Entry(0, false)};
    EXPECT_FALSE(loader->findSceneByLevelIx(0));
}

TEST_F(HyperLoaderTest, ALevelIndexWithNoSceneFallsBackToTheFirstLevelWithAWarning) {
    engine::CaptureLogSink log;
    loader->Levels = {Entry(0, false), Entry(1, true)};
    std::vector<std::pair<int, int>> loaded;
    loader->LevelLoadedEvent.Subscribe([&](int level, int ix) { loaded.emplace_back(level, ix); });
    int completions = 0;
    loader->LoadLevel(-3, [&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }, 30)) << "the flow goes on";
    // The event reports the level that was really loaded and its build index, not the -3 that was
    // asked for.
    EXPECT_EQ(loaded, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(loader->loadedLevel, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("level index -3 is not a level; level 0 is loaded instead"));
}

TEST_F(HyperLoaderTest, ALevelLoadWaitsUntilTheSavesAreOnTheDisk) {
    loader->Levels = {Entry(0, true)};
    std::mutex mutex;
    std::condition_variable entered;
    bool writing = false;
    std::vector<std::string> events;
    // The slow write holds the mutex only while it sets the flag and while it records the event.
    // Holding it through the sleep would block the waiting test thread, and the load would then
    // begin only after the save.
    Kernel::SaveWriter slowDisk([&](const std::string&, std::string_view, std::string&) {
        {
            std::lock_guard lock(mutex);
            writing = true;
        }
        entered.notify_all();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::lock_guard lock(mutex);
        events.push_back("saved");
        return true;
    });
    // The loader gets no writer as an argument, so the slow one has to take the shared place
    // before the load starts.
    Kernel::SaveWriter::ReplaceShared(&slowDisk);
    slowDisk.Write("GameModel.save", "{}");
    {
        std::unique_lock lock(mutex);
        // Makes sure the write is under way before the load is requested. The predicate also
        // covers a write that began before this wait, whose notification would otherwise be
        // missed.
        entered.wait(lock, [&] { return writing; });
    }
    // The events list is shared with the write callback, so both sides append under the same
    // mutex.
    loader->LevelLoadedEvent.Subscribe([&](int, int) {
        std::lock_guard lock(mutex);
        events.push_back("loaded");
    });
    loader->LoadLevel(0, nullptr);
    const bool loadedInTime = RunUntil([&] { return !loader->InProcess; }, 30);
    // The shared pointer is reset before the first assertion that can leave the test, because
    // slowDisk is a local and must not stay shared after it is destroyed.
    Kernel::SaveWriter::ReplaceShared(nullptr);
    // The list is read below without the mutex, so the write has to be finished first.
    slowDisk.Flush();
    ASSERT_TRUE(loadedInTime);
    EXPECT_EQ(events, (std::vector<std::string>{"saved", "loaded"}));
}

TEST_F(HyperLoaderTest, NextWorldWrapsOverTheCycleWorlds) {
    loader->Levels = {Entry(0, false, 5), Entry(1, true, 2), Entry(2, true, 0), Entry(3, true, 1),
                      Entry(4, true, 0)};
    // The cycle entries use worlds 0, 1 and 2, with 0 listed twice. World 5 belongs to an entry
    // outside the cycle and does not count. Worlds 0 and 1 lead to the next higher one, while 2, 5
    // and 7 have none above them and wrap to 0.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 0}, {7, 0}, {5, 0}};
    for (auto [from, to] : cases)
        EXPECT_EQ(loader->findNextWorldIx(from), to) << "after world " << from;
}

TEST_F(HyperLoaderTest, LoadUnloadsTheOldLevelKeepsBootAndRunsTheCompletionAfterFourFrameWaits) {
    loader->Levels = {Entry(0, true), Entry(1, true)};
    std::vector<std::pair<int, int>> loaded;
    loader->LevelLoadedEvent.Subscribe([&](int level, int ix) { loaded.emplace_back(level, ix); });
    Engine().Scenes().LoadScene(7); // a second scene whose path carries the boot prefix

    int completions = 0;
    loader->LoadLevel(0, [&] { ++completions; });
    // InProcess is already set when LoadLevel returns, before any frame has run.
    EXPECT_TRUE(loader->InProcess);
    ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }, 20));
    // The pair holds the level index and the build index: level 0 plays the entry with ix 1.
    EXPECT_EQ(loaded.back(), std::make_pair(0, 1));
    EXPECT_EQ(Engine().Scenes().GetActiveScene()->Name(), "Level_1");
    EXPECT_EQ(loader->CurrentLevel->ix, 1);

    // The loaded scene is handled in the frame after the load finished and that frame's end is the
    // first of the four frame waits: InProcess drops after the third, the completion follows the fourth.
    const std::pair<bool, int> afterEachFrame[] = {{true, 0}, {false, 0}, {false, 1}};
    for (auto [inProcess, calls] : afterEachFrame) {
        Step();
        EXPECT_EQ(loader->InProcess, inProcess);
        EXPECT_EQ(completions, calls);
    }
    EXPECT_FALSE(loader->InProcess);

    // A null completion is accepted; the end of this load is seen through the event and InProcess
    // instead.
    loader->LoadLevel(1, nullptr);
    ASSERT_TRUE(RunUntil([&] { return loaded.size() == 2 && !loader->InProcess; }, 20));
    Step(2);
    // Level_1 is gone, while both scenes under the boot prefix stay loaded and keep their places
    // ahead of the new level.
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "BootExtras", "Level_2"}));
    EXPECT_EQ(loader->loadedLevel, 1);
}

TEST_F(HyperLoaderTest, LoadByBuildIndexAndBonusLevel) {
    loader->Levels = {Entry(0, true, 0, 3), Entry(1, false, 1, 5, true), Entry(2, false, 1, 6, true)};
    // LoadBonusLevel and LoadLevelByIx return routines that the test starts itself, so it polls
    // the handle rather than a completion callback.
    engine::RoutineHandle bonus = loader->StartRoutine(loader->LoadBonusLevel(1));
    ASSERT_TRUE(RunUntil([&] { return !bonus.IsRunning(); }, 20));
    EXPECT_EQ(Engine().Scenes().GetActiveScene()->Name(), "Level_5");
    // On this path loadedLevel holds the build index 5, whereas after LoadLevel it holds the level
    // index, such as 1 for Level_2.
    EXPECT_EQ(loader->loadedLevel, 5);
    EXPECT_EQ(loader->CurrentLevel->order, 1);

    engine::RoutineHandle direct = loader->StartRoutine(loader->LoadLevelByIx(4));
    ASSERT_TRUE(RunUntil([&] { return !direct.IsRunning(); }, 20));
    EXPECT_EQ(Engine().Scenes().GetActiveScene()->Name(), "Level_4");
    EXPECT_FALSE(loader->CurrentLevel) << "no catalogue entry has build index 4";
}

TEST_F(HyperLoaderTest, InstanceFindsTheSceneComponentOrMakesOneThatSurvivesLoads) {
    EXPECT_EQ(HyperLoader::Instance(), loader);
    EXPECT_EQ(Engine().Scenes().PersistentScene()->GetRootGameObjects().size(), 0u) << "nothing was created";

    // The first call has to create the object in the persistent scene, and the second has to find
    // that same one.
    Probe* first = Probe::Instance();
    EXPECT_EQ(first->gameObject().Name(), "loader_test.Probe (Singleton)");
    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_EQ(first->gameObject().GetScene(), Engine().Scenes().PersistentScene());
}

TEST_F(HyperLoaderTest, AnAwakeThatAsksForItsOwnInstanceGetsTheOneBeingMade) {
    // On a thread of its own, so that a deadlock fails the test instead of hanging it.
    std::promise<SelfAskingProbe*> made;
    std::future<SelfAskingProbe*> result = made.get_future();
    std::thread caller([&made] { made.set_value(SelfAskingProbe::Instance()); });
    // The wait has a limit, so a blocked Awake ends in a failure after ten seconds.
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Joining a blocked thread would not return, and destroying a std::thread that is still
        // joinable ends the process, so it is detached before the test fails.
        caller.detach();
        FAIL() << "Instance deadlocked inside the Awake of the instance it was making";
    }
    caller.join();
    SelfAskingProbe* probe = result.get();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->seenInAwake, probe) << "the Awake got the instance being made, not a second one";
    EXPECT_EQ(SelfAskingProbe::Instance(), probe);
    EXPECT_EQ(Engine().Scenes().PersistentScene()->GetRootGameObjects().size(), 1u) << "one object made";
    SelfAskingProbe::Init();
}

} // namespace
