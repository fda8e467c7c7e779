// Shows the current attempt's score in the text on its own object.
#pragma once

#include "core/game_model.h"
#include "engine/core/behaviour.h"

namespace Controllers {

class GameScore : public engine::Behaviour {
public:
    Models::GameModel* Model = nullptr;

    void Start() override;
    void Update() override;
};

} // namespace Controllers
