/*
 * Builds the interface in code as one tree: the root carries the canvas and its scaler, and the
 * builders hang their panels below it. Later siblings lie over earlier ones, so the order of calls
 * in BuildBootUi decides what covers what. The shop, end and loading screens hang from the root,
 * while the start screen, the bars and the coin counter keep inside the safe area. Builders hand
 * each view pointers to the texts and images it works with. The shop screen must exist before the
 * start screen, whose view is given a pointer to it.
 */
#include "content/boot_ui.h"

#include "content/end_screens_ui.h"
#include "content/shop_ui.h"
#include "content/ui_widgets.h"
#include "content/world_progress_bar_ui.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "gameplay/endurance_global_object.h"
#include "gameplay/endurance_tracker.h"
#include "gameplay/endurance_warning.h"
#include "views/bump_on_click.h"
#include "views/coin_counter_view.h"
#include "views/hyper_progress_bar.h"
#include "views/hyper_ui.h"
#include "views/loading_view.h"
#include "views/shop_view.h"
#include "views/simple_progress_bar.h"
#include "views/start_screen_panel.h"
#include "views/start_view.h"
#include "views/text_shadow.h"

#include <string>

namespace Content {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::SpritePtr;
using engine::ui::Text;
using engine::ui::TextAnchor;
using glm::vec2;
using glm::vec4;

using namespace Widgets;

// Shared by the start screen's own title and the world progress bar, so that the title keeps its
// height when one takes over from the other.
constexpr float kLevelTitleGap = 70; // canvas units under the safe area's top, on the start screen

// The view component goes on the outer holder and not on the screen inside it, so the screen can
// be switched off without taking the component along.
void BuildLoadingScreen(engine::Transform& root) {
    RectTransform* holder = Stretched("LoadingView", root);
    RectTransform* screen = Stretched("LoadingScreen", holder->transform());
    Backdrop(screen->transform());

    Label(Rect("Title", screen->transform(), {0.5f, 0.58f}, {1000, 260}), "<b>Ride Hop</b>", 190);
    RectTransform* dots = Rect("Dots", screen->transform(), {0.5f, 0.45f}, {260, 60});
    // The dots stand at x = -80, 0 and 80 around the centre, and the last argument of Pulse steps
    // through 0, 0.18 and 0.36 so that they don't all beat alike.
    for (int i = 0; i < 3; ++i) {
        RectTransform* dot = Rect("Dot", dots->transform(), {0.5f, 0.5f}, {46, 46}, {(i - 1) * 80.f, 0});
        Picture(dot, Sprites().circle, kWhite);
        dot->transform().SetLocalScale(glm::vec3(0.6f));
        Pulse(dot->transform(), 1.15f, i * 0.18f);
    }
    holder->gameObject().AddComponent<Views::LoadingView>();
}

// A shopping cart: a basket with slats on two wheels, and a handle up at the back.
void CartIcon(engine::Transform& parent) {
    RectTransform* icon = Rect("CartIcon", parent, {0.5f, 0.6f}, {130, 110});
    Rounded(Rect("Grip", icon->transform(), {0.5f, 0.5f}, {34, 14}, {-54, 40}), Sprites().panel, kWhite, 7);
    Rounded(Rect("Post", icon->transform(), {0.5f, 0.5f}, {14, 46}, {-44, 22}), Sprites().panel, kWhite, 7);
    Rounded(Rect("Basket", icon->transform(), {0.5f, 0.5f}, {100, 56}, {8, 4}), Sprites().panel, kWhite, 14);
    // The slats take the button's own orange and are made after the basket, so they lie over it
    // and look like gaps cut through the white. They are 36 high in a basket of 56, which leaves a
    // rim of 10 above and below.
    for (float x : {-12.f, 12.f, 36.f})
        Picture(Rect("Slat", icon->transform(), {0.5f, 0.5f}, {8, 36}, {x, 4}), Sprites().white, kOrange);
    for (float x : {-20.f, 36.f})
        Picture(Rect("Wheel", icon->transform(), {0.5f, 0.5f}, {28, 28}, {x, -40}), Sprites().circle, kWhite);
}

void BuildStartScreen(engine::Transform& safeArea, Views::HyperView* shopScreen) {
    RectTransform* holder = Stretched("StartView", safeArea);
    RectTransform* screen = Stretched("StartScreen", holder->transform());

    RectTransform* tap = Stretched("TapPanel", screen->transform());
    // Alpha 0 makes the panel invisible, but as a raycast target it still receives taps anywhere
    // on the screen. It has to stay the first child: the shop button, made later, lies above it
    // and so gets its own presses.
    Picture(tap, Sprites().white, {0, 0, 0, 0})->raycastTarget = true;
    tap->gameObject().AddComponent<Views::StartScreenPanel>();

    // Where the world progress bar has its own, for the levels before it shows.
    Text* levelText = LevelTitle(screen->transform(), kLevelTitleGap, "LEVEL 1");

    RectTransform* hint = Rect("TapHint", screen->transform(), {0.5f, 0.3f}, {1000, 180});
    Label(hint, "Tap to start", 118);
    Pulse(hint->transform(), 1.06f);
    RectTransform* hand = Rect("TapHand", screen->transform(), {0.5f, 0.19f}, {210, 210}, {40, 0});
    Picture(hand, Sprites().hand, kWhite);
    Pulse(hand->transform(), 0.82f);

    // Anchor and pivot are both the bottom left corner, which makes the position a plain margin:
    // the button covers 40 to 270 units from the left and from the bottom of the safe area.
    RectTransform* shop = Rect("ShopButton", screen->transform(), {0, 0}, {230, 230}, {40, 40}, {0, 0});
    Rounded(shop, Sprites().button, kOrange, 44)->raycastTarget = true;
    auto* button = shop->gameObject().AddComponent<engine::ui::Button>();
    shop->gameObject().AddComponent<Views::BumpOnClick>()->DownScale = kButtonPressScale;
    CartIcon(shop->transform());
    Label(Rect("Caption", shop->transform(), {0.5f, 0.18f}, {220, 60}), "Shop", 48);

    auto* view = holder->gameObject().AddComponent<Views::StartView>();
    view->LevelText = levelText;
    view->ShopButton = button;
    view->ShopScreen = shopScreen;
    // The handler belongs to the view on the holder, so the view's fields are filled in before the
    // button can call it.
    button->onClick.Subscribe(view, &Views::StartView::ShopButton_Clicked);
}

void BuildCoinCounter(engine::Transform& safeArea) {
    RectTransform* holder = Stretched("CoinCounterView", safeArea);
    // Hung by its top right corner, 32 units in from the right. It starts 190 below the top
    // because the level progress bar takes up 40 to 164 there.
    RectTransform* counter =
        Rect("CoinCounter", holder->transform(), {1, 1}, {330, 112}, {-32, -190}, {1, 1});
    Pill(counter, kDusk);
    RectTransform* icon = Rect("CoinIcon", counter->transform(), {0, 0.5f}, {96, 96}, {62, 0});
    Picture(icon, Sprites().coin, kWhite);
    RectTransform* amount = Rect("CoinText", counter->transform(), {0.5f, 0.5f}, {200, 100}, {48, 2});
    Text* text = Label(amount, "0", 66);
    auto* view = holder->gameObject().AddComponent<Views::CoinCounterView>();
    view->Text = text;
    view->CoinIcon = icon;
}

// Makes a white circle with a smaller coloured one on top, which leaves a rim of (112 - 94) / 2 =
// 9 units. It returns the number's text so that the caller can pass it to the view; the "1" is
// just a starting value.
Text* LevelBadge(const std::string& name, engine::Transform& parent, float x, vec4 color) {
    RectTransform* badge = Rect(name, parent, {0.5f, 0.5f}, {112, 112}, {x, 0});
    Picture(Rect("Rim", badge->transform(), {0.5f, 0.5f}, {112, 112}), Sprites().circle, kWhite);
    Picture(Rect("Disc", badge->transform(), {0.5f, 0.5f}, {94, 94}), Sprites().circle, color);
    return Label(Rect("Number", badge->transform(), {0.5f, 0.5f}, {112, 112}, {0, 4}), "1", 56);
}

void BuildLevelProgress(engine::Transform& safeArea) {
    RectTransform* holder = Stretched("HyperProgressBar", safeArea);
    RectTransform* bar =
        Rect("LevelProgress", holder->transform(), {0.5f, 1}, {680, 124}, {0, -40}, {0.5f, 1});
    // The back reaches x = -250 to 250 and the fill -234 to 234, while the inner edges of the
    // badges are at -228 and 228. Both ends of the bar therefore tuck under the badges, which must
    // be made after it.
    Pill(Rect("BarBack", bar->transform(), {0.5f, 0.5f}, {500, 52}), kDusk);
    RectTransform* fillRect = Rect("BarFill", bar->transform(), {0.5f, 0.5f}, {468, 28});
    Image* fill = Picture(fillRect, Sprites().white, kSunny);
    // A filled image shows a fraction of itself and keeps its rectangle, so progress can change
    // without resizing or moving anything.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::FillOrigin::Left;
    Image* marker =
        Rounded(Rect("Marker", bar->transform(), {0.5f, 0.5f}, {18, 70}), Sprites().panel, kWhite, 9);
    Text* current = LevelBadge("CurrentLevel", bar->transform(), -284, kOrange);
    Text* next = LevelBadge("NextLevel", bar->transform(), 284, kViolet);

    auto* view = holder->gameObject().AddComponent<Views::HyperProgressBar>();
    view->ValueSprite = fill;
    view->VerticalSprite = marker;
    view->CurrentLevelText = current;
    view->NextLevelText = next;
}

void BuildEndurance(engine::Transform& safeArea) {
    RectTransform* hud = Rect("EnduranceHud", safeArea, {0.5f, 0}, {720, 120}, {0, 170}, {0.5f, 0});

    RectTransform* barRect = Rect("EnduranceBar", hud->transform(), {0.5f, 0.5f}, {560, 44});
    Pill(Rect("Back", barRect->transform(), {0.5f, 0.5f}, {560, 44}), kDusk);
    // Smaller than the back by 28 by 22 units, which leaves a dark border of 14 at the ends and 11
    // above and below.
    RectTransform* fillRect = Rect("Fill", barRect->transform(), {0.5f, 0.5f}, {532, 22});
    Image* fill = Picture(fillRect, Sprites().white, kMint);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    barRect->gameObject().AddComponent<Views::SimpleProgressBar>()->image = fill;
    // The bar and the warning sign both start hidden.
    barRect->gameObject().SetActive(false);

    // Centred at x = -330, the sign spans -382 to -278, so it just meets the left end of the bar
    // at -280.
    RectTransform* warning = Rect("EnduranceWarning", hud->transform(), {0.5f, 0.5f}, {104, 104}, {-330, 0});
    Picture(Rect("Rim", warning->transform(), {0.5f, 0.5f}, {104, 104}), Sprites().circle, kWhite);
    Picture(Rect("Disc", warning->transform(), {0.5f, 0.5f}, {88, 88}), Sprites().circle, kRed);
    Label(Rect("Mark", warning->transform(), {0.5f, 0.5f}, {104, 104}, {0, 4}), "!", 70);
    Pulse(warning->transform(), 1.18f);
    warning->gameObject().SetActive(false);

    // Both components sit on the display's root, which stays active, and not on the two parts
    // hidden above.
    hud->gameObject().AddComponent<Gameplay::EnduranceTracker>();
    hud->gameObject().AddComponent<Gameplay::EnduranceWarning>()->warningObject = &warning->gameObject();
}

} // namespace

GameObject* BuildBootUi(GameAssets& assets, Controllers::ShopController* shop) {
    // The game's round, friendly face (the fonts-comfortaa package); the texts of the world use it too.
    engine::Engine::Current().Service<engine::ui::FontLibrary>().SetPreferred("Comfortaa:bold");
    // The coin icon the texts of the screens inline (<sprite="swing" index=0>).
    engine::Engine::Current().Service<engine::ui::UiSystem>().RegisterSpriteSet("swing", {Sprites().coin});
    // The ride's endurance lives beside the interface so that its displays find it at their first frame.
    GameObject::Create("EnduranceGlobalObject")->AddComponent<Gameplay::EnduranceGlobalObject>();

    GameObject* root = GameObject::Create("UI");
    root->AddComponent<RectTransform>();
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>()->referenceResolution = {1080.f, 1920.f};
    root->AddComponent<Views::HyperUI>();

    // Under the other screens, so that the coin counter shows over it.
    Views::ShopView* shopScreen = BuildShopScreen(root->transform());
    RectTransform* safeArea = Stretched("SafeArea", root->transform());
    safeArea->gameObject().AddComponent<engine::ui::SafeArea>();
    BuildStartScreen(safeArea->transform(), shopScreen);
    // The last argument is the start screen's own level title, looked up by path. The names in
    // that path must match those given in BuildStartScreen, which has to run first, as the result
    // is dereferenced at once.
    BuildWorldProgressBar(safeArea->transform(), kLevelTitleGap, LeadingTutorialLevels(assets.levels),
                          &safeArea->transform().Find("StartView/StartScreen/LevelLabel")->gameObject());
    BuildLevelProgress(safeArea->transform());
    BuildEndurance(safeArea->transform());
    BuildCoinCounter(safeArea->transform());
    // Added to the root after the safe area, so the end screens lie over the bars and the coin
    // counter.
    BuildEndScreens(root->transform(), shop);
    // Last, so that it covers everything while a level loads.
    BuildLoadingScreen(root->transform());
    return root;
}

} // namespace Content
