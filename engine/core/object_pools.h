// Instances of templates kept for reuse, so that things made and thrown away during play (a coin, a
// popup) allocate nothing once warm. A released instance is switched off at the end of the frame, as a
// destroyed one would go then; taken again, it is back at the root at the pose asked for, switched on,
// and its components run Start again as a new instance's would.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Behaviour;
class Engine;
class GameObject;

class ObjectPools : public EngineSystem {
public:
    using PoolId = size_t;

    explicit ObjectPools(Engine& engine);

    // The pool for instances of `tpl` (one per template name); ask once and keep the id.
    PoolId PoolFor(const Template& tpl);
    // An idle instance of the pool's template at the pose, or a new one when none is idle.
    GameObject* Take(PoolId pool, const glm::vec3& position, const glm::quat& rotation);
    // Makes switched-off idle instances at `position` until the pool holds `count`: room for as many as
    // are out at once, made while a level loads instead of during its play. The shared random state is
    // left as it was.
    void Reserve(PoolId pool, size_t count, const glm::vec3& position);
    // Back to its pool at the end of this frame; an object no pool made is destroyed instead.
    void Release(GameObject& object);
    void EndOfFrame() override;

    size_t Idle(PoolId pool) const;

private:
    struct Instance {
        Ref<GameObject> object;
        std::vector<Ref<Behaviour>> components; // the hierarchy's, collected once when it was made
        bool idle = false;
    };
    struct Pool {
        Template source;
        std::vector<Instance> instances;
    };

    Instance* Find(const GameObject& object);
    GameObject* Make(PoolId pool, const glm::vec3& position, const glm::quat& rotation);

    std::vector<Pool> pools_;
    std::vector<Ref<GameObject>> releasing_;
};

} // namespace engine
