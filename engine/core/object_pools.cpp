/*
 * Reuses instances of templates instead of building and destroying them. Take hands out an idle
 * instance or makes one; Release only queues the object, and EndOfFrame switches it off and marks
 * it idle, which makes it available again. The pools hold weak references and own no object, so an
 * instance can die with its scene; Take and Reserve drop such entries.
 */
#include "engine/core/object_pools.h"

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

#include <algorithm>

namespace engine {

ObjectPools::ObjectPools(Engine&) {}

// Templates with the same name share a pool, which keeps the first one's copy as its source. The
// id is an index, and stays valid because pools are never removed.
ObjectPools::PoolId ObjectPools::PoolFor(const Template& tpl) {
    for (size_t i = 0; i < pools_.size(); ++i)
        if (pools_[i].source.name == tpl.name) return i;
    pools_.push_back({tpl, {}});
    return pools_.size() - 1;
}

GameObject* ObjectPools::Take(PoolId id, const glm::vec3& position, const glm::quat& rotation) {
    Pool& pool = pools_.at(id);
    // Instances that went with their scene are forgotten.
    std::erase_if(pool.instances, [](const Instance& instance) { return !instance.object; });
    for (Instance& instance : pool.instances) {
        if (!instance.idle) continue;
        // Claimed before the steps below, so that a Take made while this instance is being
        // activated cannot return it too.
        instance.idle = false;
        GameObject& object = *instance.object;
        object.transform().SetParent(nullptr, false);
        object.transform().SetPositionAndRotation(position, rotation);
        // A component destroyed since the instance was made reads as empty and is skipped.
        for (const Ref<Behaviour>& component : instance.components)
            if (component) component->StartAgain();
        object.SetActive(true);
        return &object;
    }
    return Make(id, position, rotation);
}

void ObjectPools::Reserve(PoolId id, size_t count, const glm::vec3& position) {
    std::erase_if(pools_.at(id).instances, [](const Instance& instance) { return !instance.object; });
    // Instances in use count as well as idle ones: with two out and one idle, a count of five
    // makes two more.
    if (pools_[id].instances.size() >= count) return;
    // Lives until the function returns, so whatever the new instances draw as they awake is
    // undone.
    const Random::KeepState aside;
    while (pools_[id].instances.size() < count) {
        GameObject* made = Make(id, position, glm::quat(1, 0, 0, 0));
        made->SetActive(false);
        // Looked up afresh, since Make returns the object and not its pool entry.
        Find(*made)->idle = true;
    }
}

GameObject* ObjectPools::Make(PoolId id, const glm::vec3& position, const glm::quat& rotation) {
    // What the instance makes as it awakes may ask for pools of its own, which can move `pools_`: the
    // template is copied and the pool found again after.
    const Template source = pools_[id].source;
    GameObject* made = Engine::Current().Instantiate(source, position, rotation);
    // Added only after Instantiate has returned, because a nested request could move the vectors
    // and leave an earlier reference dangling.
    Instance& instance = pools_[id].instances.emplace_back();
    instance.object = Ref<GameObject>(made);
    made->ForEachInHierarchy([&](GameObject& go) {
        for (const auto& component : go.Components())
            instance.components.emplace_back(component.get());
    });
    return made;
}

void ObjectPools::Release(GameObject& object) {
    Instance* instance = Find(object);
    if (!instance) {
        Destroy(&object);
        return;
    }
    // A second release in the same frame is ignored.
    if (std::find(releasing_.begin(), releasing_.end(), &object) == releasing_.end())
        releasing_.emplace_back(&object);
}

void ObjectPools::EndOfFrame() {
    for (const Ref<GameObject>& released : releasing_) {
        // The object may have been destroyed between its release and now.
        if (!released) continue;
        if (Instance* instance = Find(*released)) {
            released->SetActive(false);
            instance->idle = true;
        }
    }
    releasing_.clear();
}

size_t ObjectPools::Idle(PoolId id) const {
    // Dead entries can linger until the next Take or Reserve, so the count below checks the
    // reference too.
    const std::vector<Instance>& instances = pools_.at(id).instances;
    return static_cast<size_t>(
        std::count_if(instances.begin(), instances.end(),
                      [](const Instance& instance) { return instance.object && instance.idle; }));
}

ObjectPools::Instance* ObjectPools::Find(const GameObject& object) {
    for (Pool& pool : pools_)
        for (Instance& instance : pool.instances)
            if (instance.object == &object) return &instance;
    return nullptr;
}

} // namespace engine
