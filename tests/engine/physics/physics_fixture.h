// A headless engine that builds bodies and records the contact hooks they receive.
#pragma once

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace physics_test {

// The number of the fixed step being run (1 for the first).
inline int CurrentStep() {
    // Rounded, not truncated: the quotient of two floating-point times can land just below a whole
    // number, and 2.9999 has to count as step 3.
    return static_cast<int>(
        std::lround(engine::Engine::Current().Time().fixedTime / engine::TimeState::kFixedStep));
}

// None adds no Rigidbody at all, which leaves the collider static; the other two add one and
// differ only in its kinematic flag.
enum class Body { None, Kinematic, Dynamic };

// Notes each enter hook with the step it came in, then hands it to an optional callback, so a test
// can either read the lists afterwards or act in the middle of the hook.
class ContactRecorder : public engine::Behaviour {
public:
    struct Hit {
        // A copy of the name, readable even after the other object has been destroyed.
        std::string other;
        int step = 0;
        engine::Collision collision;
    };
    struct TriggerHit {
        std::string other;
        int step = 0;
    };

    void OnCollisionEnter(const engine::Collision& collision) override {
        // Recorded before the callback runs, so the callback already finds its own hit at the back
        // of the list.
        hits.push_back({collision.gameObject->Name(), CurrentStep(), collision});
        if (onCollision) onCollision(collision);
    }
    void OnTriggerEnter(engine::Collider& other) override {
        triggers.push_back({other.gameObject().Name(), CurrentStep()});
        if (onTrigger) onTrigger(other);
    }

    std::vector<Hit> hits;
    std::vector<TriggerHit> triggers;
    // May stay empty; the hooks test it first, since calling an empty std::function throws.
    std::function<void(const engine::Collision&)> onCollision;
    std::function<void(engine::Collider&)> onTrigger;
};

class PhysicsFixture : public testing_support::EngineFixture {
protected:
    engine::PhysicsWorld& World() { return Engine().Service<engine::PhysicsWorld>(); }

    // A box collider on a new object: static unless `body` asks for a rigidbody.
    engine::GameObject* MakeBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                                Body body = Body::None) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        AddBody(*go, body);
        go->AddComponent<ContactRecorder>();
        return go;
    }
    // Dynamic unless told otherwise, while MakeBox is static by default.
    engine::GameObject* MakeBall(const std::string& name, const glm::vec3& position, float radius,
                                 Body body = Body::Dynamic) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition(position);
        go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        AddBody(*go, body);
        go->AddComponent<ContactRecorder>();
        return go;
    }

    // Dereferenced unchecked, so only for objects from MakeBox or MakeBall, which put a recorder
    // on each object. BodyOf also needs a body other than None.
    static ContactRecorder& Recorder(engine::GameObject* go) { return *go->GetComponent<ContactRecorder>(); }
    static engine::Rigidbody& BodyOf(engine::GameObject* go) {
        return *go->GetComponent<engine::Rigidbody>();
    }

    // Runs the engine until `steps` more fixed steps have been taken.
    void RunSteps(int steps) {
        // Watches the step counter because one Step() is a frame and need not match one fixed
        // step. At step 3 with `steps` = 2 it runs until the counter reaches 5; zero or less
        // returns at once.
        const int target = CurrentStep() + steps;
        while (CurrentStep() < target)
            Step();
    }

private:
    static void AddBody(engine::GameObject& go, Body body) {
        if (body == Body::None) return;
        go.AddComponent<engine::Rigidbody>()->SetKinematic(body == Body::Kinematic);
    }
};

} // namespace physics_test
