/*
 * Builds the victory, unlock and lose screens from shared pieces: a dimmed full-canvas screen, a
 * title, a ribbon, turning rays and a pair of buttons. Each builder lays out its widgets first,
 * then adds the view to the screen's holder, hands it the widgets it works with and subscribes its
 * methods to the two buttons. The texts and pictures put in here are starting values. Siblings are
 * drawn in the order they are created, so glows and cards come before what lies on them.
 */
#include "content/end_screens_ui.h"

#include "content/ui_widgets.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "views/game_end/lose_view.h"
#include "views/game_end/unlock_view.h"
#include "views/game_end/victory_view.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace Content {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using glm::vec2;
using glm::vec4;
using namespace Widgets;

constexpr vec4 kDim{0.08f, 0.04f, 0.2f, 0.55f};
constexpr vec4 kCard{1.f, 1.f, 1.f, 0.16f};
constexpr vec4 kSilhouette{0.16f, 0.1f, 0.34f, 0.9f};
constexpr float kTitleSize = 140;
constexpr vec2 kMainButton{780, 210}; // the video button, or the lose screen's skip
constexpr float kMainButtonY = 330;   // canvas units from the safe area's foot to its centre
constexpr vec2 kDeclineButton{520, 130};
constexpr float kDeclineButtonY = 140;
constexpr float kRaysTurnSeconds = 9;

struct Screen {
    RectTransform* holder; // carries the view
    RectTransform* safe;   // the content, inside the safe area
};

// The view's holder over the whole canvas, its root (the first child, what the view shows and hides)
// dimming the level and swallowing touches, and the safe area within.
Screen MakeScreen(const std::string& name, engine::Transform& root) {
    RectTransform* holder = Stretched(name, root);
    // Has to stay the holder's first child, so nothing may be added to the holder before it. The
    // view sits on the holder, outside what gets hidden.
    RectTransform* screen = Stretched(name + "Screen", holder->transform());
    Picture(screen, Sprites().white, kDim)->raycastTarget = true;
    RectTransform* safe = Stretched("Safe", screen->transform());
    // Only the content is kept inside the safe area; the dimming above it still reaches the canvas
    // edges.
    safe->gameObject().AddComponent<engine::ui::SafeArea>();
    return {holder, safe};
}

// y is a fraction of the parent's height, 0 at the foot and 1 at the top, so titles keep their
// relative place on taller screens.
Text* Title(engine::Transform& parent, float y, const std::string& text) {
    return Label(Rect("Title", parent, {0.5f, y}, {1000, 200}), text, kTitleSize);
}

void Ribbon(engine::Transform& parent, float y, vec4 color, const std::string& text) {
    RectTransform* ribbon = Rect("Ribbon", parent, {0.5f, y}, {560, 116});
    Pill(ribbon, color);
    // The caption is raised by 4 units inside the pill.
    Label(Rect("Caption", ribbon->transform(), {0.5f, 0.5f}, {540, 116}, {0, 4}), text, 66);
}

// Slow turning rays and a soft glow behind a picture, on real time.
RectTransform* Rays(engine::Transform& parent, float size) {
    // Glow and rays are separate children, so the turn applies to the rays alone and the returned
    // parent can be switched on or off as a whole.
    RectTransform* fx = Rect("UnlockFx", parent, {0.5f, 0.5f}, {size, size});
    Picture(Rect("Glow", fx->transform(), {0.5f, 0.5f}, {size, size}), Sprites().circle,
            {1, 0.92f, 0.5f, 0.3f});
    RectTransform* rays = Rect("Rays", fx->transform(), {0.5f, 0.5f}, {size, size});
    Picture(rays, Sprites().star, {1, 0.95f, 0.6f, 0.45f});
    // The callback keeps this raw pointer, so the tween must not outlive the transform; SetTarget
    // below names the transform the tween belongs to.
    engine::Transform* turning = &rays->transform();
    // A full turn in 9 s is 40 degrees a second. Linear easing and the full 360 matter for the
    // endless loop: the end angle equals the start, so neither a jump nor a change of speed shows
    // at the seam. The angle is negated to turn the rays clockwise.
    engine::Tweens::Float(0, 360, kRaysTurnSeconds,
                          [turning](float degrees) {
                              turning->SetLocalRotation(
                                  glm::angleAxis(glm::radians(-degrees), glm::vec3(0, 0, 1)));
                          })
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(true)
        .SetTarget(*turning);
    return fx;
}

// The video button and the decline under it, low in the safe area.
struct ButtonPair {
    engine::ui::Button* main;
    engine::ui::Button* decline;
};
// Both buttons are anchored to the foot of the safe area. The main one spans 330 - 105 = 225 to
// 435 and the decline 75 to 205, which leaves 20 between them; a change to one height or position
// has to keep that gap. Only the main button can carry the video mark.
ButtonPair Buttons(engine::Transform& parent, vec4 mainColor, const std::string& main, bool mainVideo,
                   const std::string& decline, vec4 declineColor) {
    return {RoundButton("MainButton", parent, {0.5f, 0}, kMainButton, mainColor, main, 80, {0, kMainButtonY},
                        mainVideo),
            RoundButton("DeclineButton", parent, {0.5f, 0}, kDeclineButton, declineColor, decline, 60,
                        {0, kDeclineButtonY})};
}

void BuildVictoryScreen(engine::Transform& root, Controllers::ShopController* shop) {
    const Screen screen = MakeScreen("VictoryView", root);
    engine::Transform& safe = screen.safe->transform();
    Text* level = Title(safe, 0.87f, "LEVEL 1");
    Ribbon(safe, 0.79f, kViolet, "COMPLETE!");

    RectTransform* coins = Rect("LevelMoney", safe, {0.5f, 0.695f}, {480, 130});
    Pill(coins, kDusk);
    Text* money = Label(Rect("Amount", coins->transform(), {0.5f, 0.5f}, {460, 130}, {0, 4}), "0", 90);

    // Holds all parts of the unlock progress, so the view can show or hide them through this one
    // object.
    RectTransform* container = Rect("UnlockContainer", safe, {0.5f, 0.45f}, {560, 560});
    // Made before the card so that it lies behind; at 960 against the card's 540 it reaches 210
    // past each side.
    RectTransform* fx = Rays(container->transform(), 960);
    Rounded(Rect("Card", container->transform(), {0.5f, 0.5f}, {540, 540}), Sprites().panel, kCard, 60);
    // The silhouette lies under the full picture, with the same size and centre, so the part not
    // yet filled shows as a dark shape. Both have to keep the same rect and aspect setting to line
    // up.
    Image* empty = Picture(Rect("EmptyImage", container->transform(), {0.5f, 0.5f}, {440, 440}),
                           Sprites().star, kSilhouette);
    empty->preserveAspect = true;
    Image* full = Picture(Rect("UnlockImage", container->transform(), {0.5f, 0.5f}, {440, 440}),
                          Sprites().star, kWhite);
    full->preserveAspect = true;
    // The picture is revealed from the bottom up by its fill amount: at 0.4 the lower 176 of its
    // 440 units show and the silhouette remains above.
    full->type = Image::Type::Filled;
    full->fillMethod = Image::FillMethod::Vertical;
    full->fillOrigin = Image::FillOrigin::Bottom;
    // Anchored to the container's foot and shifted down by 20, so the pill straddles the card's
    // lower edge.
    RectTransform* percent = Rect("Percent", container->transform(), {0.5f, 0}, {260, 110}, {0, -20});
    Pill(percent, kOrange);
    Text* unlockText = Label(Rect("Value", percent->transform(), {0.5f, 0.5f}, {240, 110}, {0, 4}), "0%", 70);

    const ButtonPair buttons = Buttons(safe, kMint, "Claim x2", true, "No thanks", kDusk);

    auto* view = screen.holder->gameObject().AddComponent<Views::VictoryView>();
    view->ShopController = shop;
    view->LevelText = level;
    view->LevelMoneyText = money;
    view->UnlockContainer = &container->gameObject();
    view->UnlockFx = &fx->gameObject();
    view->UnlockText = unlockText;
    view->EmptyImage = empty;
    view->UnlockImage = full;
    // Both fallbacks are the star the two images start with, so the silhouette and the filled
    // picture still match when they are used.
    view->FallbackEmpty = view->FallbackFull = Sprites().star;
    buttons.main->onClick.Subscribe(view, &Views::VictoryView::onBtnExtraMul_Clicked);
    buttons.decline->onClick.Subscribe(view, &Views::VictoryView::onBtnNo_Clicked);
}

void BuildUnlockScreen(engine::Transform& root, Controllers::ShopController* shop) {
    const Screen screen = MakeScreen("UnlockView", root);
    engine::Transform& safe = screen.safe->transform();
    Text* title = Title(safe, 0.85f, "New skin!");
    Ribbon(safe, 0.77f, kOrange, "UNLOCKED");

    RectTransform* holder = Rect("Item", safe, {0.5f, 0.5f}, {640, 640});
    // The rays go inside the holder, unlike a separate backdrop, so the pulse below moves them
    // together with the card and the picture. The view gets no reference to them.
    Rays(holder->transform(), 1040);
    Rounded(Rect("Card", holder->transform(), {0.5f, 0.5f}, {620, 620}), Sprites().panel, kCard, 70);
    Image* picture =
        Picture(Rect("UnlockImage", holder->transform(), {0.5f, 0.5f}, {520, 520}), Sprites().star, kWhite);
    picture->preserveAspect = true;
    // Applied to the holder and not to the picture, which keeps its children in step with one
    // another.
    Pulse(holder->transform(), 1.04f);

    const ButtonPair buttons = Buttons(safe, kMint, "Claim", true, "No thanks", kDusk);

    auto* view = screen.holder->gameObject().AddComponent<Views::UnlockView>();
    view->ShopController = shop;
    view->UnlockImage = picture;
    view->TitleText = title;
    view->FallbackFull = Sprites().star;
    buttons.main->onClick.Subscribe(view, &Views::UnlockView::onClaim_Clicked);
    buttons.decline->onClick.Subscribe(view, &Views::UnlockView::onBtnNo_Clicked);
}

void BuildLoseScreen(engine::Transform& root) {
    const Screen screen = MakeScreen("LoseView", root);
    engine::Transform& safe = screen.safe->transform();
    Text* level = Title(safe, 0.85f, "LEVEL 1");
    Ribbon(safe, 0.77f, kRed, "FAILED");

    RectTransform* heart = Rect("Heart", safe, {0.5f, 0.52f}, {440, 440});
    // Glow, heart and cross are stacked back to front around one centre; the glow is wider than
    // the heart's 440 box and spills over it.
    Picture(Rect("Glow", heart->transform(), {0.5f, 0.5f}, {600, 600}), Sprites().circle, {1, 1, 1, 0.12f});
    Picture(Rect("Shape", heart->transform(), {0.5f, 0.5f}, {400, 400}), Sprites().heart, kRed);
    Picture(Rect("Crack", heart->transform(), {0.5f, 0.5f}, {170, 170}, {0, 10}), Sprites().cross, kWhite);

    const ButtonPair buttons = Buttons(safe, kMint, "Skip level", true, "Retry", kOrange);

    auto* view = screen.holder->gameObject().AddComponent<Views::LoseView>();
    view->LevelText = level;
    // The button reads "Skip level" while the method it calls is onRevive_Clicked; the decline
    // button is the one that reads "Retry".
    buttons.main->onClick.Subscribe(view, &Views::LoseView::onRevive_Clicked);
    buttons.decline->onClick.Subscribe(view, &Views::LoseView::onBtnNo_Clicked);
}

} // namespace

// The screens become siblings under root in this order, each covering the whole of it. The lose
// screen needs no shop, so it takes none.
void BuildEndScreens(engine::Transform& root, Controllers::ShopController* shop) {
    BuildVictoryScreen(root, shop);
    BuildUnlockScreen(root, shop);
    BuildLoseScreen(root);
}

} // namespace Content
