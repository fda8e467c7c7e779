/*
 * Carries a rope purchase through many frames, steered by the game state and step_. Drive lifts a
 * finger still down, lets StartVisit decide once per stay on the start screen, taps the shop
 * button while Opening, and hands over to InShop once the state is Shop. Each successful Tap
 * restarts since_, the moment Waited counts from, and this spaces the taps in unscaled time.
 */
#include "app/bot_shop_visit.h"

#include "controllers/shop_controller.h"
#include "core/game_controller.h"
#include "core/game_model.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "views/shop_rope_tab_view.h"
#include "views/shop_tab_switch.h"
#include "views/shop_view.h"
#include "views/start_view.h"
#include "views/tab_view.h"

#include <string>

namespace App {

namespace {

constexpr const char* kCloseButtonPath = "ShopScreen/SafeArea/CloseButton";
constexpr int kOpenTries = 2;

template <class T> T* Cached(engine::Engine& engine, engine::Ref<T>& ref) {
    if (!ref) ref = engine.FindObjectOfType<T>(true);
    return ref.Get();
}

const engine::ui::RectTransform* RectOf(const engine::Behaviour* behaviour) {
    return behaviour ? behaviour->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}

bool Usable(const engine::GameObject* holder) {
    if (!holder || !holder->ActiveInHierarchy()) return false;
    const auto* button = holder->GetComponent<engine::ui::Button>();
    return button && button->IsInteractable();
}

} // namespace

bool BotShopVisit::Waited(double seconds) const {
    return engine_.Time().unscaledTime - since_ >= seconds;
}

bool BotShopVisit::Tap(const engine::ui::RectTransform* rect) {
    if (!rect || !rect->gameObject().ActiveInHierarchy()) return false;
    at_ = rect->ScreenRect().Center();
    finger_.PointerDown(at_);
    lifting_ = true;
    // Only a press that was made restarts the wait; a refused one can be tried again in the next
    // frame.
    since_ = engine_.Time().unscaledTime;
    return true;
}

bool BotShopVisit::Drive(const Controllers::GameController& controller) {
    if (lifting_) {
        finger_.PointerUp(at_);
        lifting_ = false;
        return true;
    }
    const Models::GameState state = controller.gameModel->State;
    if (state == Models::GameState::Shop) {
        // The first frame in the shop, however it was opened, restarts the look, the give-up clock
        // and the one try at buying.
        if (step_ != Step::InShop) {
            step_ = Step::InShop;
            tried_ = false;
            enteredShop_ = since_ = engine_.Time().unscaledTime;
        }
        InShop();
        return true;
    }
    if (state != Models::GameState::StartMenu) {
        step_ = Step::Idle;
        // Leaving for another state gives the next stay on the start screen its own decision.
        decided_ = false;
        return false;
    }
    if (step_ == Step::InShop) step_ = Step::Idle; // back from the shop: on with the level
    if (step_ == Step::Opening) {
        if (!Waited(kLookSeconds)) return true;
        const Views::StartView* start = startView_.Get();
        // With two tries the taps fall about 0.6 s and 1.2 s after the decision; at about 1.8 s
        // the count is used up and the bot gets the finger back.
        if (opensLeft_-- > 0 && start && start->IsVisible() && start->ShopButton &&
            Tap(RectOf(start->ShopButton)))
            return true;
        step_ = Step::Idle;
        return false;
    }
    if (decided_) return false;
    // Set before the outcome is known, so a refusal counts too, and coming straight back from the
    // shop starts no second visit.
    decided_ = true;
    return StartVisit();
}

bool BotShopVisit::StartVisit() {
    const Controllers::ShopController* shop = Cached(engine_, shop_);
    // Fills the reference that Drive reads in the Opening step without searching for it.
    const Views::StartView* start = Cached(engine_, startView_);
    if (!shop || !start || !start->ShopScreen || !shop->CanUnlockRandomRope(0)) return false;
    engine::Log::Debug("bot: opens the shop to buy a rope for " +
                       std::to_string(shop->GetRopeUnlockPrice(false)));
    step_ = Step::Opening;
    opensLeft_ = kOpenTries;
    since_ = engine_.Time().unscaledTime;
    return true;
}

void BotShopVisit::InShop() {
    if (!Waited(kLookSeconds)) return;
    const Views::ShopView* view = Cached(engine_, shopView_);
    const engine::Transform* close = view ? view->transform().Find(kCloseButtonPath) : nullptr;
    const engine::ui::RectTransform* closeRect =
        close ? close->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    // Past the limit the tab and the purchase are skipped, so a tab that never opens cannot hold
    // the bot here.
    if (engine_.Time().unscaledTime - enteredShop_ > kGiveUpSeconds) {
        Tap(closeRect);
        return;
    }
    const Views::ShopTabSwitch* tabs = Cached(engine_, tabs_);
    const Views::ShopRopeTabView* ropes = Cached(engine_, ropeTab_);
    if (!tried_ && tabs && ropes) {
        for (const Views::ShopTabSwitch::Tab& tab : tabs->tabs) {
            if (tab.tab != &ropes->gameObject() || tab.tab->ActiveSelf()) continue;
            // The rope tab is not open yet: tap its header and check again after the next wait.
            if (tab.header && Tap(RectOf(tab.header))) return;
        }
        // Set before the button is checked: one that cannot be used is not waited for, and the
        // shop is closed instead.
        tried_ = true;
        if (Usable(ropes->UnlockRandomButton)) {
            engine::Log::Debug("bot: buys a random rope");
            Tap(ropes->UnlockRandomButton->GetComponent<engine::ui::RectTransform>());
            return;
        }
    }
    Tap(closeRect);
}

} // namespace App
