// The autoplay bot's trips to the shop. On the start screen, when the coins pay for a rope, it opens
// the shop with the start screen's button, goes to the rope tab, buys a random rope with the coin
// button, looks at it for a moment and closes the shop again: all with taps of the scripted finger
// on the real buttons. A shop found open by any other way is closed; a shop that will not close is
// tapped at again until it does.
#pragma once

#include "engine/core/object.h"

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class ScriptedInput;
} // namespace engine
namespace engine::ui {
class RectTransform;
}
namespace Controllers {
class GameController;
class ShopController;
} // namespace Controllers
namespace Views {
class ShopRopeTabView;
class ShopTabSwitch;
class ShopView;
class StartView;
} // namespace Views

namespace App {

class BotShopVisit {
public:
    static constexpr double kLookSeconds = 0.6; // before each tap, as a person reads the screen
    static constexpr double kGiveUpSeconds = 6; // in the shop, after which only closing is tried

    BotShopVisit(engine::Engine& engine, engine::ScriptedInput& finger) : engine_(engine), finger_(finger) {}

    // Called at the end of every frame while the bot's own finger is up; true while the visit has the
    // finger, so the bot leaves the start screen alone.
    bool Drive(const Controllers::GameController& controller);

private:
    enum class Step { Idle, Opening, InShop };

    bool StartVisit();
    void InShop();
    // Presses on the middle of `rect` now and lifts in the next frame; false when it is not on screen.
    bool Tap(const engine::ui::RectTransform* rect);
    bool Waited(double seconds) const;

    engine::Engine& engine_;
    engine::ScriptedInput& finger_;
    engine::Ref<Controllers::ShopController> shop_;
    engine::Ref<Views::StartView> startView_;
    engine::Ref<Views::ShopView> shopView_;
    engine::Ref<Views::ShopTabSwitch> tabs_;
    engine::Ref<Views::ShopRopeTabView> ropeTab_;
    Step step_ = Step::Idle;
    bool decided_ = false; // this stay on the start screen has had its chance of a visit
    bool tried_ = false;   // this visit has pressed the coin button
    bool lifting_ = false;
    glm::vec2 at_{0.f};
    int opensLeft_ = 0;                  // taps on the shop button left before the bot plays on instead
    double since_ = 0, enteredShop_ = 0; // real seconds
};

} // namespace App
