// Turns the game model's state changes into level and tutorial events.
#pragma once

#include "core/singleton.h"

namespace Models {
class GameModel;
}

namespace Kernel::Analysis {

class Analytics;

class HyperAnalytics : public Kernel::Singleton<HyperAnalytics> {
public:
    Analytics* analytics = nullptr; // set in the scene

    void Awake() override;
    void OnDestroy() override;

private:
    void OnStateChanged();
    Models::GameModel* gameModel = nullptr;
};

} // namespace Kernel::Analysis
