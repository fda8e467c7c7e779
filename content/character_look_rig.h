// Collects a character's primitive parts, each following one of its transforms (mostly bones), and draws
// them as one rig: the parts are merged once per distinct set (one look), so every character of a look
// shares one mesh and draws with the others in one instanced call, and a part on a bone needs no object
// or transform of its own.
#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RigMesh;
class RigRenderer;
class Transform;
} // namespace engine

namespace Content {

class CharacterLookRig {
public:
    // A part placed in `follows`'s frame, its colour and gloss taken from `material`'s "_Color" and
    // "_Reflection" (it must be opaque); `overlay` puts it under the renderer's overlay colour. Switching
    // `follows` off hides every part that follows it.
    void AddPart(engine::Transform& follows, std::string name, const std::shared_ptr<engine::Mesh>& mesh,
                 const std::shared_ptr<engine::Material>& material, const glm::vec3& position,
                 const glm::vec3& euler = glm::vec3(0.f), bool overlay = false);
    // A renderer on `object` that draws every part, one slot for each transform the parts follow, in the
    // order they were first followed.
    engine::RigRenderer* AddRenderer(engine::GameObject& object) const;

private:
    struct Part {
        std::string name;
        std::shared_ptr<engine::Mesh> mesh;
        std::shared_ptr<engine::Material> material;
        int slot = 0;
        glm::vec3 position{0.f}, euler{0.f};
        bool overlay = false;
        bool operator==(const Part&) const = default;
    };
    std::shared_ptr<engine::RigMesh> SharedRig() const;

    std::vector<Part> parts_;
    std::vector<engine::Transform*> slots_;
};

} // namespace Content
