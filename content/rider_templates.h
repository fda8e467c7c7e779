// The riders: the user's rider with its aim ring, and the computer-controlled riders that the levels
// seat on some carriers.
#pragma once

#include "engine/core/template.h"

namespace Controllers {
class CameraController;
}
namespace engine {
class GameObject;
class Scene;
class VirtualCamera;
} // namespace engine

namespace Content {

// A rider that only ever rides: riding state RidingState, starting empty until seated.
engine::Template ComputerRiderTemplate();

// The level's cameras under one CameraController: follow (behind and above the rider), follow-fly,
// fail (pulled back and up), win (in front, looking back at the rider), and the video-mode walk, heel,
// ride and kiss cameras. The follow cameras follow `rider`.
struct RiderCameras {
    Controllers::CameraController* controller = nullptr;
    engine::VirtualCamera *walk = nullptr, *heel = nullptr, *ride = nullptr, *kiss = nullptr;
};
RiderCameras BuildRiderCameras(engine::GameObject& rider);

// The user's rider, built in place at the origin: the riding states that read the finger, the aim ring,
// the user rider controller with its cameras and finish effects, the shoes and heel of the opening, the
// rope she throws at a grab. She wears the skin and rope chosen in the shop; `outfit` (RiderOutfits), when
// given, dresses her instead of the chosen skin.
engine::GameObject* BuildUserRider(engine::Scene& scene, const engine::Template& videoModeCarrier,
                                   const std::string& outfit = {});

} // namespace Content
