#include "content/shop_ui.h"

#include "content/ui_widgets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/page_indicators.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "views/bump_on_click.h"
#include "views/rewarded_button_price_tag.h"
#include "views/shop_item_view.h"
#include "views/shop_rope_tab_view.h"
#include "views/shop_skin_tab_view.h"
#include "views/shop_tab_switch.h"
#include "views/shop_view.h"
#include "views/tab_view.h"

#include <string>

namespace Content {

namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using glm::vec2;
using glm::vec4;

using namespace Widgets;

// Canvas units of the 1080-wide reference, measured inside the safe area.
constexpr float kTabsTop = 330;     // below the title and the coin counter
constexpr float kPanelTop = 490;    // the tiles' panel, below the tab headers
constexpr float kPanelBottom = 470; // above the buttons
constexpr float kPanelSide = 40;
constexpr float kDotsHeight = 90; // the strip of page dots at the foot of the panel
constexpr float kActionsY = 325;  // the middle of the buy and unlock buttons, from the bottom
constexpr float kCloseY = 105;    // the middle of the close button, from the bottom
constexpr vec2 kCell{470, 264};   // at most: smaller where three rows do not fit
constexpr vec2 kCellSpacing{24, 24};

constexpr vec4 kCard{0.29f, 0.23f, 0.62f, 1.f};
constexpr vec4 kCover{0.16f, 0.12f, 0.36f, 1.f};
constexpr vec4 kPanel{0.f, 0.f, 0.f, 0.22f};
constexpr vec4 kClosedTab{0.36f, 0.3f, 0.72f, 1.f};
constexpr vec4 kGreyedButton{0.6f, 0.6f, 0.66f, 1.f};

// A raised button whose colour is its normal tint, so that a button that cannot be used greys.
Button* MakeButton(RectTransform* rect, vec4 color, float radius) {
    Rounded(rect, Sprites().button, kWhite, radius)->raycastTarget = true;
    auto* button = rect->gameObject().AddComponent<Button>();
    button->normalColor = color;
    button->pressedColor = color * vec4(0.85f, 0.85f, 0.85f, 1.f);
    button->disabledColor = kGreyedButton;
    rect->gameObject().AddComponent<Views::BumpOnClick>()->DownScale = kButtonPressScale;
    return button;
}

// A strip across `parent` between two heights, as shares of its height.
RectTransform* Band(const std::string& name, engine::Transform& parent, float bottom, float top) {
    RectTransform* rect = Stretched(name, parent);
    rect->SetAnchors({0.f, bottom}, {1.f, top});
    return rect;
}

// A shop tile: the card with the item's picture and name; the highlight round it, the overlay of an
// item not owned yet and the cover of one not unlocked yet.
void BuildTile(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta(kCell);
    auto* view = root.AddComponent<Views::ShopItemView>();
    root.AddComponent<Views::BumpOnClick>()->DownScale = 1.04f;

    // A bright rim round the card, behind it.
    RectTransform* selected = Inset("Selected", root.transform(), -16, -16, -16, -16);
    view->SelectedImage = Rounded(selected, Sprites().panel, kSunny, 48);
    selected->gameObject().SetActive(false);

    RectTransform* card = Stretched("Card", root.transform());
    view->UnlockedImage = Rounded(card, Sprites().panel, kCard, 34);
    view->UnlockedImage->raycastTarget = true; // the press that selects the tile
    // A soft plate the picture stands on; alone, it keeps a card without a picture from looking empty.
    // Both keep their shape in a card of any size.
    Image* plate =
        Picture(Band("Plate", card->transform(), 0.34f, 0.94f), Sprites().circle, {1, 1, 1, 0.14f});
    plate->preserveAspect = true;
    Image* thumb = Picture(Band("Thumb", card->transform(), 0.3f, 0.96f), nullptr, kWhite);
    thumb->preserveAspect = true;
    view->ThumbImage = thumb;
    view->NameText = Label(Band("Name", card->transform(), 0.06f, 0.32f), "", 46);

    RectTransform* locked = Stretched("Locked", root.transform());
    view->LockedImage = Rounded(locked, Sprites().panel, {0, 0, 0, 0.18f}, 34);
    RectTransform* badge = Rect("VideoBadge", locked->transform(), {1, 1}, {84, 84}, {-14, -14}, {1, 1});
    Picture(badge, Sprites().circle, kMint);
    Picture(Rect("Icon", badge->transform(), {0.5f, 0.5f}, {54, 54}), Sprites().playVideo, kWhite);
    locked->gameObject().SetActive(false);

    RectTransform* hidden = Stretched("Hidden", root.transform());
    view->HiddenImage = Rounded(hidden, Sprites().panel, kCover, 34);
    Picture(Rect("Lock", hidden->transform(), {0.5f, 0.54f}, {110, 110}), Sprites().lock, {1, 1, 1, 0.55f});
    hidden->gameObject().SetActive(false);
}

void BuildPage(GameObject& root) {
    root.AddComponent<RectTransform>();
    auto* grid = root.AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = kCellSpacing;
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    grid->padding.top = grid->padding.bottom = 16; // room for the highlight inside the mask
    grid->fitRows = 3;
}

void BuildDot(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({34, 34});
    Picture(root.GetComponent<RectTransform>(), Sprites().circle, kWhite);
}

// The part every tab shares: the panel, the paged scroll view over its pages and the dots under it.
void BuildPages(Views::ShopTabViewBase& tab) {
    engine::Transform& parent = tab.transform();
    RectTransform* panel = Inset("Panel", parent, kPanelSide, kPanelSide, kPanelTop, kPanelBottom);
    Rounded(panel, Sprites().panel, kPanel, 48);

    RectTransform* viewport = Inset("Viewport", panel->transform(), 0, 0, 0, kDotsHeight);
    Picture(viewport, Sprites().white, {0, 0, 0, 0})->raycastTarget = true; // a drag between tiles
    viewport->gameObject().AddComponent<engine::ui::RectMask>();
    auto* scroll = viewport->gameObject().AddComponent<engine::ui::PagedScrollView>();
    RectTransform* content = Stretched("Content", viewport->transform());
    scroll->content = content;

    RectTransform* dots = Rect("Paginator", panel->transform(), {0.5f, 0}, {600, 40}, {0, kDotsHeight / 2});
    auto* row = dots->gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = 30;
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    auto* indicators = dots->gameObject().AddComponent<engine::ui::PageIndicators>();
    indicators->scrollView = scroll;
    indicators->otherColor = {1, 1, 1, 0.35f};

    tab.Content = &content->gameObject();
    tab.PaginatorContainer = &dots->gameObject();
    tab.ScrollContainer = scroll;
    tab.ItemViewPrefab = engine::MakeTemplate("ShopItem", BuildTile);
    tab.ShopPageViewPrefab = engine::MakeTemplate("ShopPage", BuildPage);
    tab.PaginatorItemPrefab = engine::MakeTemplate("PageDot", BuildDot);
}

// A price on a buy button: the amount, in the coin counter's format, after a coin.
Text* Price(RectTransform* button, bool isDiscount) {
    RectTransform* tag = Rect("Price", button->transform(), {0.5f, 0.36f}, {300, 80}, {14, 0});
    tag->gameObject().AddComponent<Views::RewardedButtonPriceTag>()->IsDiscount = isDiscount;
    Picture(Rect("Coin", tag->transform(), {0, 0.5f}, {64, 64}, {30, 0}), Sprites().coin, kWhite);
    return Label(Rect("Amount", tag->transform(), {0.5f, 0.5f}, {200, 80}, {40, 0}), "0", 62);
}

Views::ShopSkinTabView* BuildSkinTab(engine::Transform& parent) {
    RectTransform* holder = Stretched("SkinTab", parent);
    auto* tab = holder->gameObject().AddComponent<Views::ShopSkinTabView>();
    tab->ItemType = Models::ItemType::Skin;
    BuildPages(*tab);

    RectTransform* sign = Rect("UnlockByPlay", holder->transform(), {0.5f, 0}, {820, 150}, {0, kActionsY});
    Pill(sign, kDusk);
    Picture(Rect("Lock", sign->transform(), {0, 0.5f}, {84, 84}, {80, 0}), Sprites().lock, kSunny);
    Label(Rect("Caption", sign->transform(), {0.5f, 0.5f}, {640, 120}, {40, 4}), "Win levels to unlock", 58);
    tab->UnlockByPlayButton = &sign->gameObject();

    RectTransform* take = Rect("UnlockRewarded", holder->transform(), {0.5f, 0}, {640, 190}, {0, kActionsY});
    Button* button = MakeButton(take, kMint, 56);
    Picture(Rect("VideoIcon", take->transform(), {0, 0.5f}, {116, 116}, {100, 6}), Sprites().playVideo,
            kWhite);
    Label(Rect("Caption", take->transform(), {0.5f, 0.5f}, {420, 150}, {60, 8}), "Get it", 80);
    button->onClick.Subscribe(tab, &Views::ShopSkinTabView::ButtonUnlockRewardedSkin_Clicked);
    tab->UnlockRewardedButton = &take->gameObject();
    take->gameObject().SetActive(false);
    return tab;
}

Views::ShopRopeTabView* BuildRopeTab(engine::Transform& parent) {
    RectTransform* holder = Stretched("RopeTab", parent);
    auto* tab = holder->gameObject().AddComponent<Views::ShopRopeTabView>();
    BuildPages(*tab);

    RectTransform* random =
        Rect("UnlockRandom", holder->transform(), {0.5f, 0}, {480, 210}, {-250, kActionsY});
    Button* buy = MakeButton(random, kOrange, 56);
    Label(Rect("Caption", random->transform(), {0.5f, 0.74f}, {440, 70}), "Random rope", 50);
    tab->UnlockRandomText = Price(random, false);
    buy->onClick.Subscribe(tab, &Views::ShopRopeTabView::ButtonUnlockRandom_Clicked);
    tab->UnlockRandomButton = &random->gameObject();

    RectTransform* video =
        Rect("UnlockRewarded", holder->transform(), {0.5f, 0}, {480, 210}, {250, kActionsY});
    Button* watch = MakeButton(video, kMint, 56);
    Picture(Rect("VideoIcon", video->transform(), {0.5f, 0.74f}, {70, 70}, {-140, 0}), Sprites().playVideo,
            kWhite);
    Label(Rect("Caption", video->transform(), {0.5f, 0.74f}, {300, 70}, {40, 0}), "Video", 50);
    tab->UnlockRewardText = Price(video, true);
    watch->onClick.Subscribe(tab, &Views::ShopRopeTabView::ButtonUnlockRewarded_Clicked);
    tab->UnlockRewardedButton = &video->gameObject();
    return tab;
}

// A header of the tab strip; its TabView draws it over its neighbour when clicked.
Views::ShopTabSwitch::Tab Header(const std::string& name, const std::string& caption,
                                 engine::Transform& strip, float anchorX, GameObject& tab) {
    RectTransform* rect = Rect(name, strip, {anchorX, 0.5f}, {500, 150});
    Button* button = MakeButton(rect, kWhite, 50);
    Label(Rect("Caption", rect->transform(), {0.5f, 0.5f}, {460, 130}, {0, 6}), caption, 70);
    auto* header = rect->gameObject().AddComponent<Views::TabView>();
    header->TabButton = button;
    header->AutoAddClickEvent = true;
    return {header, &tab, rect->gameObject().GetComponent<Image>()};
}

} // namespace

Views::ShopView* BuildShopScreen(engine::Transform& root) {
    RectTransform* holder = Stretched("ShopView", root);
    RectTransform* screen = Stretched("ShopScreen", holder->transform());
    Backdrop(screen->transform());
    RectTransform* safe = Stretched("SafeArea", screen->transform());
    safe->gameObject().AddComponent<engine::ui::SafeArea>();

    Label(Rect("Title", safe->transform(), {0.5f, 1}, {600, 150}, {0, -40}, {0.5f, 1}), "<b>Shop</b>", 110);

    RectTransform* tabs = Stretched("Tabs", safe->transform());
    Views::ShopSkinTabView* skins = BuildSkinTab(tabs->transform());
    Views::ShopRopeTabView* ropes = BuildRopeTab(tabs->transform());
    ropes->gameObject().SetActive(false);

    RectTransform* strip =
        Rect("TabHeaders", safe->transform(), {0.5f, 1}, {980, 150}, {0, -kTabsTop}, {0.5f, 1});
    auto* tabSwitch = strip->gameObject().AddComponent<Views::ShopTabSwitch>();
    tabSwitch->tabs.push_back(Header("SkinsHeader", "Skins", strip->transform(), 0.25f, skins->gameObject()));
    tabSwitch->tabs.push_back(Header("RopesHeader", "Ropes", strip->transform(), 0.75f, ropes->gameObject()));
    tabSwitch->openColor = kOrange;
    tabSwitch->closedColor = kClosedTab;

    auto* view = holder->gameObject().AddComponent<Views::ShopView>();
    RectTransform* close = Rect("CloseButton", safe->transform(), {0.5f, 0}, {440, 150}, {0, kCloseY});
    Button* closeButton = MakeButton(close, kViolet, 50);
    Picture(Rect("Cross", close->transform(), {0, 0.5f}, {64, 64}, {80, 4}), Sprites().cross, kWhite);
    Label(Rect("Caption", close->transform(), {0.5f, 0.5f}, {300, 130}, {36, 6}), "Close", 70);
    closeButton->onClick.Subscribe(view, &Views::ShopView::ButtonClose_Clicked);
    return view;
}

} // namespace Content
