// What a carrier asks of the scene's coin flight: carry a dropped coin from the world to the coin
// counter and call back when it arrives. The world's WorldToUi is the one.
#pragma once

#include "engine/core/behaviour.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace Gameplay {

class WorldToUiBase : public engine::Behaviour {
public:
    virtual void MoveObject(engine::GameObject* object,
                            std::function<void(engine::GameObject*)> callback) = 0;
};

} // namespace Gameplay
