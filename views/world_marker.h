// One level of a world on the world progress bar: its images say whether it is the level being played,
// one already done, or one still to come (neither drawn).
#pragma once

#include "engine/core/behaviour.h"

namespace engine::ui {
class Image;
}

namespace Views::WorldProgress {

class WorldMarker : public engine::Behaviour {
public:
    engine::ui::Image* Active = nullptr;   // drawn for the level being played
    engine::ui::Image* Finished = nullptr; // drawn for a level already done

    // Switches the images' drawing, not their objects.
    void SetStatus(bool active, bool finished);
};

} // namespace Views::WorldProgress
