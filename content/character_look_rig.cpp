#include "content/character_look_rig.h"

#include "content/part_library.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/rig_mesh.h"
#include "engine/render/rig_renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace Content {

void CharacterLookRig::AddPart(engine::Transform& follows, std::string name,
                               const std::shared_ptr<engine::Mesh>& mesh,
                               const std::shared_ptr<engine::Material>& material, const glm::vec3& position,
                               const glm::vec3& euler, bool overlay) {
    auto slot = std::find(slots_.begin(), slots_.end(), &follows);
    if (slot == slots_.end()) slot = slots_.insert(slots_.end(), &follows);
    parts_.push_back(
        {std::move(name), mesh, material, static_cast<int>(slot - slots_.begin()), position, euler, overlay});
}

// Looks are few and their part lists short: a list compared part by part finds the rig already made.
std::shared_ptr<engine::RigMesh> CharacterLookRig::SharedRig() const {
    static std::vector<std::pair<std::vector<Part>, std::shared_ptr<engine::RigMesh>>> made;
    for (const auto& [parts, rig] : made)
        if (parts == parts_) return rig;
    auto rig = std::make_shared<engine::RigMesh>();
    for (const Part& part : parts_) {
        // Placed as a child transform at that position and rotation would be.
        const glm::mat4 placement =
            glm::translate(glm::mat4(1.f), part.position) * glm::mat4_cast(engine::EulerToQuat(part.euler));
        rig->AddPart(part.name, *part.mesh, part.slot, placement, part.material->color(),
                     part.material->GetFloat("_Reflection"), part.overlay);
    }
    made.emplace_back(parts_, rig);
    return rig;
}

engine::RigRenderer* CharacterLookRig::AddRenderer(engine::GameObject& object) const {
    auto* renderer = object.AddComponent<engine::RigRenderer>();
    renderer->rig = SharedRig();
    // The colours and the gloss are the rig's; the material only has to be the same for every rig.
    renderer->material = PartLibrary::Lit(glm::vec4(1.f));
    renderer->slots = slots_;
    return renderer;
}

} // namespace Content
