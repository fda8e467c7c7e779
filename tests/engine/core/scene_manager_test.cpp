// Scene loading and unloading, the active scene and objects that survive loads.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/engine/core/hook_probe.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using namespace engine_tests;

// Outlives the engine, whose shutdown unloads the scenes and so changes the active one.
struct ActiveSceneChanges {
    // Each entry holds the scene that was active and the one that took over, by name, with "none"
    // where there is no scene. The fixture fills the list from the engine's event. Tests load,
    // switch or unload scenes, step a frame where the work is put off, and compare this list with
    // the probes' journal and the loaded names.
    std::vector<std::pair<std::string, std::string>> changes;
};

// Bases are destroyed in reverse order, so the engine goes first, while the journal and the list
// of changes can still be written to.
class SceneManager : public JournalHolder, public ActiveSceneChanges, public testing_support::EngineFixture {
protected:
    SceneManager() {
        for (int index : {0, 1, 2}) {
            const std::string name = "scene" + std::to_string(index);
            // Only registers the scene; the function runs when the scene is loaded. It therefore
            // captures the name by value, since the loop's variable is gone by then.
            Scenes().Registry().Register({index, name, "scenes/" + name, [this, name](Scene&) {
                                              GameObject* root = GameObject::Create(name + "-root");
                                              root->AddComponent<Probe>(journal, name);
                                              // The child carries no probe, so each hook adds one
                                              // journal entry per scene.
                                              GameObject::Create(name + "-child", &root->transform());
                                          }});
        }
        Scenes().activeSceneChanged.Subscribe([this](Scene* from, Scene* to) {
            changes.emplace_back(from ? from->Name() : "none", to ? to->Name() : "none");
        });
    }

    engine::SceneManager& Scenes() { return Engine().Scenes(); }
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> out;
        for (Scene* s : Scenes().LoadedScenes())
            out.push_back(s->Name());
        return out;
    }
};

TEST_F(SceneManager, AsyncLoadCompletesAtTheEndOfALaterFrame) {
    Scenes().LoadScene(0);
    Step();
    auto op = Scenes().LoadSceneAsync(1);
    // The operation is handed back before the load has run. Its result can be read only once done
    // is set, here after one more frame.
    EXPECT_FALSE(op->done);
    int completions = 0;
    op->completed.Subscribe([&] { ++completions; });
    Step();
    ASSERT_TRUE(op->done);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    ASSERT_TRUE(op->scene);
    EXPECT_EQ(op->scene->BuildIndex(), 1);
    EXPECT_EQ(op->scene->Path(), "scenes/scene1");
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"scene0", "scene1"})) << "loads are additive";
    EXPECT_EQ(Scenes().GetActiveScene()->Name(), "scene0") << "a later load does not take over";
    // Awake ran once for each scene, in the order of loading; the second load did not wake the
    // first scene again.
    EXPECT_EQ(Only(journal, "Awake"), (std::vector<std::string>{"scene0", "scene1"}));
}

// Asks for a load in its first Update and notes when the operation reports done.
class Loader : public engine::Behaviour {
public:
    void Update() override {
        // The operation is empty only before the first Update, so the load is asked for once and
        // later frames only watch it.
        if (!op) {
            op = engine::Engine::Current().Scenes().LoadSceneAsync(2);
            askedAt = engine::Time::FrameCount();
        } else if (op->done && doneSeenAt == 0) {
            doneSeenAt = engine::Time::FrameCount();
        }
    }
    std::shared_ptr<engine::AsyncOperation> op;
    // Zero in doneSeenAt means "not seen yet", so only the first frame that finds the operation
    // done is kept.
    uint64_t askedAt = 0, doneSeenAt = 0;
};

TEST_F(SceneManager, ALoadAskedForDuringAFrameIsNotDoneInThatFrame) {
    Scenes().LoadScene(0);
    auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
    Step();
    ASSERT_TRUE(loader->op);
    EXPECT_FALSE(loader->op->done);
    Step(2);
    EXPECT_TRUE(loader->op->done);
    // Asked for in frame n, the load is still open when Update runs in frame n + 1 and is found
    // done by the Update of frame n + 2.
    EXPECT_EQ(loader->doneSeenAt, loader->askedAt + 2);
}

TEST_F(SceneManager, AnUnknownBuildIndexCompletesWithoutAScene) {
    engine::CaptureLogSink log;
    auto op = Scenes().LoadSceneAsync(42);
    Step();
    // The operation has to finish even when there is nothing to load, or a routine waiting on it
    // would never go on. The caller must therefore check the scene as well as done.
    EXPECT_TRUE(op->done);
    EXPECT_FALSE(op->scene);
    // Counted before the direct load below, so the one error belongs to the load of index 42.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(Scenes().LoadScene(43), nullptr);
}

TEST_F(SceneManager, ActiveSceneChangesRaiseTheEvent) {
    Scene* first = Scenes().LoadScene(0);
    Scene* second = Scenes().LoadScene(1);
    EXPECT_EQ(Scenes().GetActiveScene(), first) << "the first loaded scene becomes active";
    EXPECT_TRUE(Scenes().SetActiveScene(second));
    EXPECT_TRUE(Scenes().SetActiveScene(second)); // no change, no event
    // A null scene is refused and adds no change, whereas setting the scene that is already active
    // counts as success.
    EXPECT_FALSE(Scenes().SetActiveScene(nullptr));
    EXPECT_EQ(changes,
              (std::vector<std::pair<std::string, std::string>>{{"none", "scene0"}, {"scene0", "scene1"}}));
    // New objects go to the active scene.
    EXPECT_EQ(GameObject::Create("new")->GetScene(), second);
}

TEST_F(SceneManager, UnloadDestroysTheSceneAndHandsOnTheActiveRole) {
    Scene* first = Scenes().LoadScene(0);
    Scenes().LoadScene(1);
    Step();
    // Weak references, because both the object and its scene are gone when they are read again
    // below.
    Ref<GameObject> root = Engine().Find("scene0-root");
    Ref<Scene> firstRef = first;
    ASSERT_TRUE(root);
    // Drops what loading and the first frame noted, so that the lists compared below hold just the
    // frame of the unload.
    journal.clear();
    changes.clear();

    auto op = Scenes().UnloadSceneAsync(first);
    EXPECT_FALSE(op->done);
    EXPECT_TRUE(root) << "the scene stays until the operation runs";
    Step();
    EXPECT_TRUE(op->done);
    EXPECT_FALSE(root);
    EXPECT_FALSE(firstRef);
    // The scene being unloaded still takes part in the whole frame. Its OnDisable and OnDestroy
    // come after the last LateUpdate, and scene1 gets neither.
    EXPECT_EQ(journal, (std::vector<std::string>{"scene0.FixedUpdate", "scene1.FixedUpdate", "scene0.Update",
                                                 "scene1.Update", "scene0.LateUpdate", "scene1.LateUpdate",
                                                 "scene0.OnDisable", "scene0.OnDestroy"}));
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"scene1"});
    EXPECT_EQ(Scenes().GetActiveScene()->Name(), "scene1");
    // The role passes straight to the scene that is left, in one change, with no "none" in
    // between.
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"scene0", "scene1"}}));
}

TEST_F(SceneManager, UnloadingTheLastSceneLeavesNoActiveScene) {
    Scene* only = Scenes().LoadScene(0);
    changes.clear();
    Scenes().UnloadSceneAsync(only);
    Step();
    EXPECT_EQ(Scenes().GetActiveScene(), nullptr);
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"scene0", "none"}}));
}

TEST_F(SceneManager, PersistentObjectsSurviveUnloadsAndListLast) {
    Scene* first = Scenes().LoadScene(0);
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* keeperChild = GameObject::Create("keeper-child", &keeper->transform());
    // Starts out under the root of the scene to be unloaded, so it would go with that root if it
    // were not taken out.
    GameObject* detached = GameObject::Create("detached", &Engine().Find("scene0-root")->transform());
    Scenes().DontDestroyOnLoad(keeper);
    Scenes().DontDestroyOnLoad(detached); // a child is taken out of its parent first
    Scenes().LoadScene(1);
    Ref<GameObject> keeperRef = keeper, childRef = keeperChild, detachedRef = detached;

    Scenes().UnloadSceneAsync(first);
    Step();
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(detachedRef);
    // The child was never named in a call; it moved along with its parent.
    EXPECT_EQ(keeperChild->GetScene(), Scenes().PersistentScene());
    EXPECT_EQ(detached->transform().Parent(), nullptr);
    // The persistent scene is listed last, although the objects were moved into it before scene1
    // was loaded.
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"scene1", "DontDestroyOnLoad"}));
}

TEST_F(SceneManager, SceneQueries) {
    Scenes().LoadScene(2);
    Scenes().LoadScene(0);
    EXPECT_EQ(Scenes().SceneCount(), 2);
    // Positions follow the order of loading and not the build index: scene 2 was loaded first and
    // so stands at 0.
    EXPECT_EQ(Scenes().GetSceneAt(0)->BuildIndex(), 2);
    EXPECT_EQ(Scenes().GetSceneAt(1)->BuildIndex(), 0);
    // One past the end gives null, so a position out of range can be asked for and tested.
    EXPECT_EQ(Scenes().GetSceneAt(2), nullptr);
    EXPECT_EQ(Scenes().GetSceneByBuildIndex(0)->Name(), "scene0");
    // Scene 1 is registered but not loaded, and the lookup covers loaded scenes only.
    EXPECT_EQ(Scenes().GetSceneByBuildIndex(1), nullptr);
    // The scene holds two objects, but the child under the root is not counted.
    EXPECT_EQ(Scenes().GetSceneAt(0)->RootCount(), 1u);
}

} // namespace
