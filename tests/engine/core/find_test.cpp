// Finding objects by type, tag and name: loaded scenes in load order, objects depth first.
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Special derives from Named, so a search for Named finds both kinds, while a search for Special
// finds only its own.
class Named : public engine::Behaviour {};
class Special : public Named {};

class Find : public testing_support::EngineFixture {
protected:
    // scene "a": a1 (a1-child (a1-grandchild)), a2;  scene "b": b1;  persistent: keeper
    Find() {
        engine::Scene* a = Engine().Scenes().CreateScene("a");
        engine::Scene* b = Engine().Scenes().CreateScene("b");
        // A root object goes into the scene that is active when it is created, so the active scene
        // is switched before each group.
        Engine().Scenes().SetActiveScene(a);
        a1 = Make("a1", nullptr, "Enemy");
        a1Child = Make("a1-child", a1, "Enemy");
        a1Grandchild = Make("a1-grandchild", a1Child, "Enemy");
        a2 = Make("a2", nullptr, "Untagged");
        Engine().Scenes().SetActiveScene(b);
        b1 = Make("b1", nullptr, "Enemy");
        keeper = Make("keeper", nullptr, "Enemy");
        // The keeper is created in scene "b" and then leaves it for the persistent objects, which
        // the searches visit last.
        Engine().Scenes().DontDestroyOnLoad(keeper);
        // Gives a1 a second component that counts as Named, so its name comes twice in the lists.
        // Being added last, it comes after the plain one.
        a1->AddComponent<Special>();
    }

    // A null parent makes a root object. Each object made here carries one plain Named component,
    // so type searches can reach them all.
    GameObject* Make(const char* name, GameObject* parent, const char* tag) {
        GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        go->tag = tag;
        go->AddComponent<Named>();
        return go;
    }

    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (GameObject* go : objects)
            out.push_back(go->Name());
        return out;
    }
    // Lists the owner's name once per component, so an object with two matches appears twice.
    template <class T> static std::vector<std::string> Names(const std::vector<T*>& components) {
        std::vector<std::string> out;
        for (T* c : components)
            out.push_back(c->gameObject().Name());
        return out;
    }

    GameObject *a1, *a1Child, *a1Grandchild, *a2, *b1, *keeper;
};

TEST_F(Find, ByTypeInLoadOrderThenDepthFirst) {
    EXPECT_EQ(Names(Engine().FindObjectsOfType<Named>()),
              (std::vector<std::string>{"a1", "a1", "a1-child", "a1-grandchild", "a2", "b1", "keeper"}));
    EXPECT_EQ(Engine().FindObjectOfType<Named>()->gameObject().Name(), "a1");
    EXPECT_EQ(Names(Engine().FindObjectsOfType<Special>()), std::vector<std::string>{"a1"});
}

TEST_F(Find, InactiveObjectsOnlyWhenAsked) {
    // Hides the grandchild as well, although its own active flag is not touched.
    a1Child->SetActive(false);
    EXPECT_EQ(Names(engine::FindObjectsOfType<Named>()),
              (std::vector<std::string>{"a1", "a1", "a2", "b1", "keeper"}));
    EXPECT_EQ(Names(engine::FindObjectsOfType<Named>(true)),
              (std::vector<std::string>{"a1", "a1", "a1-child", "a1-grandchild", "a2", "b1", "keeper"}));
    a1->SetActive(false);
    a2->SetActive(false);
    // With both roots of scene "a" inactive, the first match comes from scene "b".
    EXPECT_EQ(engine::FindObjectOfType<Named>()->gameObject().Name(), "b1");
}

// No frame is stepped here, so the searches must skip objects and components that are only waiting
// for destruction.
TEST_F(Find, ObjectsAndComponentsBeingDestroyedAreSkipped) {
    engine::Destroy(a1); // its children go with it
    engine::Destroy(b1->GetComponent<Named>());
    EXPECT_EQ(Names(engine::FindObjectsOfType<Named>()), (std::vector<std::string>{"a2", "keeper"}));
    // Only the component of b1 was destroyed. The object itself stays and is the first "Enemy"
    // left, since a1 and its children are going.
    EXPECT_EQ(Engine().FindWithTag("Enemy"), b1);
    EXPECT_EQ(Engine().Find("a1-grandchild"), nullptr);
}

TEST_F(Find, ByTag) {
    EXPECT_EQ(Engine().FindWithTag("Enemy"), a1);
    EXPECT_EQ(Names(Engine().FindGameObjectsWithTag("Enemy")),
              (std::vector<std::string>{"a1", "a1-child", "a1-grandchild", "b1", "keeper"}));
    EXPECT_EQ(Engine().FindWithTag("Finish"), nullptr);
    EXPECT_TRUE(Engine().FindGameObjectsWithTag("Finish").empty());
    a1->SetActive(false);
    EXPECT_EQ(Engine().FindWithTag("Enemy"), b1) << "inactive objects are never found by tag";
}

TEST_F(Find, ByName) {
    EXPECT_EQ(Engine().Find("a1-grandchild"), a1Grandchild);
    EXPECT_EQ(Engine().Find("keeper"), keeper);
    EXPECT_EQ(Engine().Find("nobody"), nullptr);
}

TEST_F(Find, ComponentLookupsOnAHierarchy) {
    auto* own = a1->GetComponent<Named>();
    // Two, because the Special on a1 counts as a Named.
    EXPECT_EQ(a1->GetComponents<Named>().size(), 2u);
    EXPECT_EQ(a1->GetComponentInChildren<Named>(), own) << "self first";
    EXPECT_EQ(Names(a1->GetComponentsInChildren<Named>()),
              (std::vector<std::string>{"a1", "a1", "a1-child", "a1-grandchild"}));
    // The search climbs from the grandchild past a1-child, which has no Special, up to a1.
    EXPECT_EQ(a1Grandchild->GetComponentInParent<Special>()->gameObject().Name(), "a1");
    EXPECT_EQ(a2->GetComponentInParent<Special>(), nullptr);
    a1Child->SetActive(false);
    EXPECT_EQ(Names(a1->GetComponentsInChildren<Named>()), (std::vector<std::string>{"a1", "a1"}));
    // Two components on a1 and one on each of its two descendants; asking for inactive ones brings
    // the last two back.
    EXPECT_EQ(Names(a1->GetComponentsInChildren<Named>(true)).size(), 4u);
}

} // namespace
