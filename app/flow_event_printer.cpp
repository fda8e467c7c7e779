/*
 * Listens to the events of the game's model, loader, shop, analytics, ads and screens, and writes
 * a line of text for each one it reports. Awake looks the sources up once and skips those it does
 * not find; the level generator is instead looked up after each level load. Subscriptions are made
 * with `this` as their owner, and OnDestroy uses that owner to take them off the sources it holds.
 */
#include "app/flow_event_printer.h"

#include "controllers/shop_controller.h"
#include "core/game_controller.h"
#include "core/hyper_loader.h"
#include "engine/core/engine.h"
#include "kernel/advertising/hyper_rewarded.h"
#include "kernel/advertising/rewarded.h"
#include "kernel/analysis/analytics.h"
#include "views/hyper_view.h"
#include "world/level_generator.h"

namespace App {

void FlowEventPrinter::Awake() {
    // The model is fetched only here, so without a controller that already has one there are no
    // state or money lines for as long as this printer lives.
    if (auto* controller = engine::FindObjectOfType<Controllers::GameController>())
        model_ = controller->gameModel;
    loader_ = engine::FindObjectOfType<Kernel::HyperLoader>();
    if (model_)
        model_->StateChangedEvent.Subscribe(
            [this] { Print(std::string("state ") + Models::GameStateName(model_->State)); }, this);
    if (loader_)
        loader_->LevelLoadedEvent.Subscribe(
            [this](int level, int buildIndex) {
                // Printing before subscribing keeps this line ahead of the level-generated line
                // that the subscription brings.
                Print("level-loaded " + std::to_string(level) + " " + std::to_string(buildIndex));
                WatchGenerator();
            },
            this);
    if (model_) {
        // Starting from the current amounts makes the first money line a real change and not a
        // repeat of what the game began with.
        printedMoney_ = {model_->Money, model_->LevelMoney};
        // Both handlers ignore the amount they are passed, because a money line shows both totals,
        // read from the model.
        model_->MoneyChangedEvent.Subscribe([this](int) { PrintMoney(); }, this);
        model_->LevelMoneyChangedEvent.Subscribe([this](int) { PrintMoney(); }, this);
    }
    WatchAnalyticsAndAds();
    WatchScreensAndItems();
}

// "screen <name> shown" when a screen comes into sight; "item bought|selected|unlocked <item id>".
void FlowEventPrinter::WatchScreensAndItems() {
    // This event belongs to the class and not to one view, so it needs no object to be found and
    // is subscribed before the early return for a missing shop.
    Views::HyperView::AnyShownEvent.Subscribe(
        [this](Views::HyperView& view) { Print("screen " + view.ScreenName() + " shown"); }, this);
    shop_ = engine::FindObjectOfType<Controllers::ShopController>();
    if (!shop_) return;
    shop_->ItemPurchasedEvent.Subscribe([this](Models::ItemModel& item) { Print("item bought " + item.Id); },
                                        this);
    shop_->ItemUnlockedEvent.Subscribe([this](Models::ItemModel& item) { Print("item unlocked " + item.Id); },
                                       this);
    if (shop_->Model)
        shop_->Model->ItemSelectedEvent.Subscribe(
            [this](Models::ItemModel& item) { Print("item selected " + item.Id); }, this);
}

// "analytics <category> <event id> [value]", "ad rewarded <reason> true|false", "ad interstitial
// shown|skipped".
void FlowEventPrinter::WatchAnalyticsAndAds() {
    analytics_ = engine::FindObjectOfType<Kernel::Analysis::Analytics>();
    rewarded_ = engine::FindObjectOfType<Kernel::Advertising::Rewarded>();
    // Only asked for the reason of a rewarded video; nothing is subscribed on it, so OnDestroy has
    // nothing to undo there.
    hyperRewarded_ = engine::FindObjectOfType<Kernel::Advertising::HyperRewarded>();
    if (analytics_)
        analytics_->EventSentEvent.Subscribe(
            [this](const Kernel::Analysis::AnalyticsEvent& event) {
                std::string line =
                    std::string("analytics ") + CategoryName(event.category) + " " + event.eventId;
                // Without a value the line ends at the event id, with no trailing space.
                if (event.value) line += " " + Kernel::Analysis::FormatValue(*event.value);
                Print(line);
            },
            this);
    if (!rewarded_) return;
    rewarded_->RewardedShownEvent.Subscribe(
        [this](bool shown) {
            // Read when the event arrives, since the reason belongs to the latest request. Without
            // a HyperRewarded it is empty, and the line has two spaces before true or false.
            const std::string reason = hyperRewarded_ ? hyperRewarded_->LastReason() : "";
            Print("ad rewarded " + reason + (shown ? " true" : " false"));
        },
        this);
    rewarded_->InterstitialOutcomeEvent.Subscribe(
        [this](bool shown) { Print(std::string("ad interstitial ") + (shown ? "shown" : "skipped")); }, this);
}

// Called only from the model's own events, which is why `model_` is used here without a test.
void FlowEventPrinter::PrintMoney() {
    // The model raises its money events also when a value is written unchanged; scripts see changes.
    const std::pair<int, int> now{model_->Money, model_->LevelMoney};
    // After a print of 10 and 0, writing 10 to Money again gives no line, while writing 15 prints
    // `money 15 0`.
    if (now == printedMoney_) return;
    printedMoney_ = now;
    Print("money " + std::to_string(model_->Money) + " " + std::to_string(model_->LevelMoney));
}

// The level's generator announces once that its track and carriers exist.
void FlowEventPrinter::WatchGenerator() {
    auto* generator = engine::FindObjectOfType<World::LevelGenerator>();
    if (!generator) return;
    engine::Ref<World::LevelGenerator> watched(generator);
    generator->CompleteEvent.Subscribe(
        [this, watched] {
            // The tile and carrier counts are read when the event fires, not when it was
            // subscribed, so the generator has to be there still.
            if (!watched) return;
            const int level = model_ ? model_->Level : 0;
            Print("level-generated " + std::to_string(level) + " " + std::to_string(watched->TilesPlaced()) +
                  " " + std::to_string(watched->CarriersPlaced()));
        },
        this);
}

// The handlers hold a bare `this`, so the sources must drop them before the printer is gone. One
// call per event is enough, however many handlers this owner added.
void FlowEventPrinter::OnDestroy() {
    if (model_) {
        model_->StateChangedEvent.UnsubscribeAll(this);
        model_->MoneyChangedEvent.UnsubscribeAll(this);
        model_->LevelMoneyChangedEvent.UnsubscribeAll(this);
    }
    if (loader_) loader_->LevelLoadedEvent.UnsubscribeAll(this);
    if (analytics_) analytics_->EventSentEvent.UnsubscribeAll(this);
    if (rewarded_) {
        rewarded_->RewardedShownEvent.UnsubscribeAll(this);
        rewarded_->InterstitialOutcomeEvent.UnsubscribeAll(this);
    }
    Views::HyperView::AnyShownEvent.UnsubscribeAll(this);
    if (shop_) {
        shop_->ItemPurchasedEvent.UnsubscribeAll(this);
        shop_->ItemUnlockedEvent.UnsubscribeAll(this);
        if (shop_->Model) shop_->Model->ItemSelectedEvent.UnsubscribeAll(this);
    }
}

void FlowEventPrinter::Print(const std::string& line) {
    // The newline is joined on first so that the line goes out in one call. The flush lets a
    // script reading through a pipe see it at once, where output would otherwise wait for a full
    // buffer.
    std::fputs((line + "\n").c_str(), out);
    std::fflush(out);
}

} // namespace App
