// A service the frame loop drives at fixed points: physics, animation, tweens, rendering, audio.
#pragma once

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Lower runs first within each stage.
    virtual int SystemOrder() const { return 0; }
    // Once per fixed step, after the components' FixedUpdate.
    virtual void FixedStep(float /*fixedDelta*/) {}
    // After the routines' frame waits: animators, tweens.
    virtual void Update(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // After the components' LateUpdate: inverse kinematics, camera rig.
    virtual void LateUpdate() {}
    virtual void Render() {}
    // After deferred destruction at the very end of the frame.
    virtual void EndOfFrame() {}
};

} // namespace engine
