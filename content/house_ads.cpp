/*
 * Builds the advertising canvas in code and hands its parts to a HouseAdProvider. Card lays out
 * what both ads share and returns pointers to the pieces that change or get pressed; BuildHouseAds
 * makes the two cards, then adds the confirmation under the rewarded one. The provider sits on the
 * canvas object and points at objects below it, so those pointers hold only while that hierarchy
 * lives.
 */
#include "content/house_ads.h"

#include "content/ui_widgets.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kernel/advertising/house_ad_provider.h"

namespace Content {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using glm::vec4;
using Kernel::Advertising::HouseAdCard;
using namespace Widgets;

constexpr vec4 kRewardedBack{0.1f, 0.62f, 0.55f, 1.f};    // teal
constexpr vec4 kInterstitialBack{0.93f, 0.4f, 0.2f, 1.f}; // tangerine
// A canvas with a higher sort order draws on top, so other canvases have to stay below this number
// to be covered.
constexpr int kAboveEverything = 1000;

// A card: a full-screen colour that swallows every touch, the ad's picture and words, and along the
// bottom the countdown bar with the seconds left.
HouseAdCard Card(const std::string& name, engine::Transform& parent, vec4 back, const std::string& headline,
                 engine::ui::SpritePtr picture, engine::ui::Text** title) {
    HouseAdCard card;
    RectTransform* root = Stretched(name, parent);
    card.root = &root->gameObject();
    Picture(root, Sprites().white, back)->raycastTarget = true;
    Picture(Rect("Glow", root->transform(), {0.5f, 0.6f}, {900, 900}), Sprites().circle, {1, 1, 1, 0.14f});
    Picture(Rect("Picture", root->transform(), {0.5f, 0.6f}, {520, 520}), picture, kWhite);
    Label(Rect("Brand", root->transform(), {0.5f, 0.86f}, {1000, 160}), "<b>Ride Hop</b>", 120);
    engine::ui::Text* text =
        Label(Rect("Headline", root->transform(), {0.5f, 0.33f}, {980, 220}), headline, 70);
    // The caller keeps the headline only if it passes an address; the interstitial card passes
    // null.
    if (title) *title = text;

    RectTransform* bar = Rect("Countdown", root->transform(), {0.5f, 0.14f}, {860, 56});
    Pill(bar, kDusk);
    // Smaller than the bar by 32 by 28 units, which leaves a rim of 16 at each end and 14 above
    // and below.
    RectTransform* fillRect = Rect("Fill", bar->transform(), {0.5f, 0.5f}, {828, 28});
    Image* fill = Picture(fillRect, Sprites().white, kSunny);
    // Filled from the left, the image can show the countdown by its fill fraction alone, without
    // its rectangle being resized.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::FillOrigin::Left;
    card.countdownFill = fill;
    card.countdownText = Label(Rect("Seconds", root->transform(), {0.5f, 0.2f}, {300, 100}), "", 64);

    card.closeButton = RoundButton("Close", root->transform(), {0.88f, 0.94f}, {150, 150}, kDusk, "X", 70);
    return card;
}

} // namespace

Kernel::Advertising::HouseAdProvider* BuildHouseAds() {
    GameObject* root = GameObject::Create("HouseAds");
    root->AddComponent<RectTransform>();
    root->AddComponent<engine::ui::Canvas>()->sortOrder = kAboveEverything;
    // The sizes used for the cards are units of a 1080 by 1920 portrait screen: there the 860-wide
    // bar leaves 110 on each side.
    root->AddComponent<engine::ui::CanvasScaler>()->referenceResolution = {1080.f, 1920.f};
    auto* ads = root->AddComponent<Kernel::Advertising::HouseAdProvider>();

    ads->rewardedCard = Card("RewardedCard", root->transform(), kRewardedBack,
                             "Watch to the end\nfor your reward", Sprites().playVideo, &ads->rewardedTitle);
    ads->interstitialCard = Card("InterstitialCard", root->transform(), kInterstitialBack,
                                 "New skins and ropes\nin the shop!", Sprites().star, nullptr);

    // Needs the rewarded card's root, so it comes after that card is built; as its child it
    // disappears whenever the card is hidden.
    RectTransform* confirm = Stretched("ConfirmClose", ads->rewardedCard.root->transform());
    // The dimmer takes touches as well, keeping them from the card's own close button while the
    // question is up.
    Picture(confirm, Sprites().white, {0, 0, 0, 0.55f})->raycastTarget = true;
    RectTransform* box = Rect("Box", confirm->transform(), {0.5f, 0.5f}, {860, 620});
    Rounded(box, Sprites().panel, kViolet, 60);
    Label(Rect("Question", box->transform(), {0.5f, 0.72f}, {800, 220}),
          "Close the video?\nYou lose the reward.", 64);
    // In the 860-wide box the two 340-wide buttons centre at about 232 and 628, which leaves some
    // 56 between them.
    ads->confirmCloseButton =
        RoundButton("CloseAnyway", box->transform(), {0.27f, 0.22f}, {340, 150}, kRed, "Close", 60);
    ads->confirmResumeButton =
        RoundButton("KeepWatching", box->transform(), {0.73f, 0.22f}, {340, 150}, kMint, "Watch", 60);
    ads->confirmPanel = &confirm->gameObject();
    return ads;
}

} // namespace Content
