/*
 * Builds the interface's object tree in code and wires its buttons to the game. BuildProtoUi makes
 * the canvas and its ProtoUIManager, then a builder for each screen or widget adds its part under
 * a shared safe area. Button clicks go to the manager, and the manager's next-level and restart
 * events go to the game controller. The tree has to be complete before construction ends, because
 * the manager looks for its children at that point.
 */
#include "content/proto_ui_canvas.h"

#include "content/confetti_effect.h"
#include "content/effect_presets.h"
#include "content/ui_widgets.h"
#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/effects/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "proto_ui/coin_counter.h"
#include "proto_ui/demo_helper.h"
#include "proto_ui/level_progress.h"
#include "proto_ui/multi_image_progressbar.h"
#include "proto_ui/proto_ui_manager.h"
#include "proto_ui/safe_area.h"
#include "proto_ui/screen_fail.h"
#include "proto_ui/screen_success.h"
#include "proto_ui/screen_tutorial_slide.h"
#include "proto_ui/screen_tutorial_swerve.h"
#include "proto_ui/screen_tutorial_swipe.h"
#include "proto_ui/simple_message.h"
#include "views/bump_on_click.h"
#include "world/fade_in_fx.h"
#include "world/text_reflect.h"

namespace Content {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using namespace Widgets;
using namespace TamselProtoUI::Core;

constexpr glm::vec4 kBackdrop{0.05f, 0.02f, 0.15f, 0.55f};
constexpr glm::vec4 kCard{1.f, 1.f, 1.f, 0.22f};
constexpr glm::vec4 kMessageInk{0.3f, 0.16f, 0.7f, 1.f}; // reads over sky, water and track

// The words double as the object's name. The place is fixed to suit a ResultCard: centred 250
// below the middle and 160 high, the button ends at -330, which is 50 above the bottom edge of the
// 760-high card. The caller subscribes to onClick on the returned Button.
engine::ui::Button* BigButton(engine::Transform& parent, const char* words, glm::vec4 color) {
    RectTransform* rect = Rect(words, parent, {0.5f, 0.5f}, {460, 160}, {0, -250});
    Rounded(rect, Sprites().button, color, 48)->raycastTarget = true;
    Label(Rect("Label", rect->transform(), {0.5f, 0.5f}, {460, 160}, {0, 6}), words, 80);
    rect->gameObject().AddComponent<Views::BumpOnClick>()->DownScale = kButtonPressScale;
    return rect->gameObject().AddComponent<engine::ui::Button>();
}

// A screen over a dimmed game: a card with a title, a line below it and one button.
RectTransform* ResultCard(RectTransform* screen, const char* title, glm::vec4 color) {
    // As a raycast target the backdrop takes the taps that miss the button, so they do not reach
    // what lies behind the screen.
    Picture(screen, Sprites().white, kBackdrop)->raycastTarget = true;
    screen->gameObject().AddComponent<World::FadeInFx>()->Duration = 0.3f;
    RectTransform* card = Rect("Card", screen->transform(), {0.5f, 0.55f}, {860, 760});
    Rounded(card, Sprites().panel, kCard, 60);
    Pill(Rect("Ribbon", card->transform(), {0.5f, 1.f}, {820, 150}, {0, -40}, {0.5f, 1.f}), color);
    Label(Rect("Title", card->transform(), {0.5f, 1.f}, {800, 150}, {0, -44}, {0.5f, 1.f}), title, 76);
    return card;
}

// The controller serves only as the source of the purse's amount; the click goes to the kit. The
// stars stand at x -180, 0 and 180 with the middle one 25 higher, and at 150 wide they leave gaps
// of 30.
ScreenSuccess* BuildSuccess(engine::Transform& parent, ProtoUIManager& kit,
                            Controllers::GameController& controller) {
    RectTransform* screen = Stretched("ScreenSuccess", parent);
    RectTransform* card = ResultCard(screen, "<b>LEVEL COMPLETED</b>", kMint);
    for (int i = 0; i < 3; ++i)
        Picture(Rect("Star", card->transform(), {0.5f, 0.5f}, {150, 150},
                     {(i - 1) * 180.f, i == 1 ? 125.f : 100.f}),
                Sprites().star, kSunny);
    auto* success = screen->gameObject().AddComponent<ScreenSuccess>();
    success->levelText =
        Label(Rect("Level", card->transform(), {0.5f, 0.5f}, {700, 110}, {0, -10}), "Level 1", 76);
    // The purse as it stands when the screen first shows.
    Text* purse =
        Label(Rect("Purse", card->transform(), {0.5f, 0.5f}, {700, 80}, {0, -95}), "Coins: {coins}", 48);
    auto* reflect = purse->gameObject().AddComponent<World::TextReflect>();
    // Tag must match the token in the label's text, and Property is a path of names that starts at
    // the controller. Both are plain strings, so the compiler does not notice a rename.
    reflect->Tag = "{coins}";
    reflect->Object = World::Readable::Object(controller);
    reflect->Property = "GameModel.Money";
    BigButton(card->transform(), "NEXT", kOrange)->onClick.Subscribe(&kit, &ProtoUIManager::NextButtonHit);
    return success;
}

ScreenFail* BuildFail(engine::Transform& parent, ProtoUIManager& kit) {
    RectTransform* screen = Stretched("ScreenFail", parent);
    RectTransform* card = ResultCard(screen, "<b>LEVEL FAILED</b>", kRed);
    Picture(Rect("Cross", card->transform(), {0.5f, 0.5f}, {170, 170}, {0, 70}), Sprites().cross, kWhite);
    auto* fail = screen->gameObject().AddComponent<ScreenFail>();
    fail->reasonText = Label(Rect("Reason", card->transform(), {0.5f, 0.5f}, {760, 110}, {0, -70}), "", 64);
    BigButton(card->transform(), "RETRY", kViolet)
        ->onClick.Subscribe(&kit, &ProtoUIManager::RestartButtonHit);
    return fail;
}

// A hint low on the screen: its words and the hand that acts it out.
template <class Screen> Screen* BuildHint(engine::Transform& parent, const char* name) {
    // Works for a Screen type that has tutorialText and target. The caller gets the typed pointer
    // back because the size of the movement has different names: amplitude for the slide and
    // swipe, radius for the swerve.
    RectTransform* screen = Stretched(name, parent);
    auto* hint = screen->gameObject().AddComponent<Screen>();
    // Above the start screen's own tap hint.
    hint->tutorialText = Label(Rect("Words", screen->transform(), {0.5f, 0.47f}, {900, 130}), "", 76);
    // On a safe area 1920 high the words' centre lies at about 902 and the hand's at 730. Their
    // half heights, 65 and 95, leave some 13 units between them.
    RectTransform* hand = Rect("Hand", screen->transform(), {0.5f, 0.38f}, {190, 190});
    Picture(hand, Sprites().hand, kWhite);
    hint->target = &hand->transform();
    return hint;
}

// Measured from the pill's left edge, the icon covers 12 to 100 and the amount 104 to 284 of its
// 300, so a wider amount would run into the coin.
void BuildCoins(engine::Transform& parent) {
    RectTransform* counter = Rect("CoinCounter", parent, {0, 1}, {300, 104}, {36, -200}, {0, 1});
    Pill(counter, kDusk);
    Picture(Rect("Icon", counter->transform(), {0, 0.5f}, {88, 88}, {56, 0}), Sprites().coin, kWhite);
    auto* coins = counter->gameObject().AddComponent<CoinCounter>();
    coins->currencyText =
        Label(Rect("Amount", counter->transform(), {0.5f, 0.5f}, {180, 100}, {44, 2}), "0", 60);
}

void BuildProgress(engine::Transform& parent) {
    RectTransform* panel = Rect("LevelProgress", parent, {0.5f, 1}, {640, 150}, {0, -520}, {0.5f, 1});
    auto* progress = panel->gameObject().AddComponent<LevelProgress>();
    progress->levelText =
        Label(Rect("Caption", panel->transform(), {0.5f, 1}, {600, 70}, {0, 0}, {0.5f, 1}), "Level 1", 56);
    RectTransform* bar = Rect("Bar", panel->transform(), {0.5f, 0}, {600, 44}, {0, 10}, {0.5f, 0});
    auto* segments = bar->gameObject().AddComponent<MultiImageProgressbar>();
    // The widths must add up to the bar's 600, as x starts at its left edge, -300. The segments'
    // centres come out at -210, -30 and 180, and each is drawn 10 narrower than its share to leave
    // a gap. They join the images list from left to right.
    const float widths[] = {180, 180, 240};
    float x = -300;
    for (const float width : widths) {
        RectTransform* back =
            Rect("Segment", bar->transform(), {0.5f, 0.5f}, {width - 10, 40}, {x + width / 2, 0});
        Pill(back, kDusk);
        RectTransform* fillRect = Stretched("Fill", back->transform());
        Image* fill = Picture(fillRect, Sprites().white, kSunny);
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        segments->images.push_back(fill);
        x += width;
    }
    progress->progressbar = segments;
}

void BuildMessage(engine::Transform& parent) {
    RectTransform* rect = Rect("Message", parent, {0.5f, 0.5f}, {980, 200});
    auto* text = rect->gameObject().AddComponent<Text>();
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    // The message box lies across the middle of the screen, so it must not take taps meant for
    // what is under it.
    text->raycastTarget = false;
    rect->gameObject().AddComponent<SimpleMessage>();
}

} // namespace

ProtoUIManager* BuildProtoUi(Controllers::GameController& controller) {
    // The manager finds its children when it is created: after the whole build.
    engine::Engine& engine = engine::Engine::Current();
    // Whatever the manager has to find, and the settings made on kit, must be in place before the
    // matching EndConstruction.
    engine.BeginConstruction();
    GameObject* root = GameObject::Create("ProtoUIManager");
    root->AddComponent<RectTransform>();
    root->AddComponent<engine::ui::Canvas>()->sortOrder = 20; // over the HUD and the lesson's prompts
    // The interface sizes and offsets in the builders above are in units of this 1080 by 1920
    // layout, so changing it rescales them all.
    root->AddComponent<engine::ui::CanvasScaler>()->referenceResolution = {1080.f, 1920.f};
    auto* kit = root->AddComponent<ProtoUIManager>();
    kit->confettiMaterial = EffectPresets::kPuff;
    kit->useCoins = kit->useProgress = false;
    kit->defaultMessageOptions = ProtoUIFontOptions(kMessageInk, 80);

    RectTransform* safeArea = Stretched("SafeArea", root->transform());
    safeArea->gameObject().AddComponent<SafeArea>();
    BuildSuccess(safeArea->transform(), *kit, controller);
    BuildFail(safeArea->transform(), *kit);
    BuildHint<ScreenTutorialSlide>(safeArea->transform(), "ScreenTutorialSlide")->amplitude = 200;
    BuildHint<ScreenTutorialSwerve>(safeArea->transform(), "ScreenTutorialSwerve")->radius = 120;
    BuildHint<ScreenTutorialSwipe>(safeArea->transform(), "ScreenTutorialSwipe")->amplitude = 340;
    BuildCoins(safeArea->transform());
    BuildProgress(safeArea->transform());
    BuildMessage(safeArea->transform());

    // A burst thrown up from below the view, 3.5 m in front of the camera.
    GameObject* confetti = GameObject::Create("Confetti", &root->transform());
    confetti->transform().SetLocalPosition({0.f, -1.6f, 3.5f});
    confetti->transform().SetLocalEulerAngles({-70.f, 0.f, 0.f});
    AddConfetti(*confetti);

    // Made without a parent, so it stands outside the manager's tree.
    GameObject::Create("DemoHelper")->AddComponent<DemoHelper>();
    engine.EndConstruction();

    // The callback keeps a Ref and tests it on each call, so an event that comes after the
    // controller has gone does nothing.
    kit->onNextLevelEvent.Subscribe([game = engine::Ref<Controllers::GameController>(&controller)] {
        if (game) game->NextLevel(false);
    });
    kit->onRestartLevelEvent.Subscribe([game = engine::Ref<Controllers::GameController>(&controller)] {
        if (game) game->RestartLevel(false);
    });
    return kit;
}

} // namespace Content
