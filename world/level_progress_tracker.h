// Turns the user's rider's way along the track into the level progress bar's value.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}
namespace Views {
class HyperProgressBar;
}

namespace World {

class LevelGenerator;

class LevelProgressTracker : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelGenerated();

    engine::Ref<Views::HyperProgressBar> progress_;
    engine::Ref<engine::GameObject> finish_;
    engine::Ref<engine::GameObject> user_;
    engine::Ref<LevelGenerator> generator_;
};

} // namespace World
