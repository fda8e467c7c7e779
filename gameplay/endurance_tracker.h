// Shows the endurance of the current ride on the scene's simple progress bar.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace TamselProtoUI::Core {
class ProgressbarBase;
}

namespace Gameplay {

class EnduranceGlobalObject;

class EnduranceTracker : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChanged();
    void OnActivation();

    engine::Ref<EnduranceGlobalObject> endurance_;
    engine::Ref<TamselProtoUI::Core::ProgressbarBase> progress_;
};

} // namespace Gameplay
