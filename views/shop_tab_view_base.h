// A tab of the shop: the items of one type as pages of tiles in a paged scroll view, a dot per page,
// and the choice of a tile. The skin and rope tabs build on it.
#pragma once

#include "core/assert_attribute.h"
#include "engine/core/behaviour.h"
#include "engine/core/template.h"
#include "models/item_model.h"
#include "views/rewarded_request.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class PagedScrollView;
}
namespace Controllers {
class ShopController;
}
namespace Kernel::Advertising {
class HyperRewardedBase;
class RewardedBase;
} // namespace Kernel::Advertising

namespace Views {

class ShopItemView;

class ShopTabViewBase : public engine::Behaviour {
public:
    // The scene's shop controller: set in the scene, or found at the tab's creation.
    Controllers::ShopController* Controller = nullptr;
    Models::ItemType ItemType = Models::ItemType::Skin;
    int ItemsPerPage = 6;
    engine::GameObject* Content = nullptr;            // holds the pages; the scroll view's content
    engine::GameObject* PaginatorContainer = nullptr; // holds the page dots
    engine::ui::PagedScrollView* ScrollContainer = nullptr;
    engine::TemplateRef ItemViewPrefab;      // a tile, with a ShopItemView
    engine::TemplateRef PaginatorItemPrefab; // a page dot
    engine::TemplateRef ShopPageViewPrefab;  // a page
    // Blank tiles after the real ones, to try a layout with more items than the catalogue has.
    int NumFakeItems = 0;
    static inline const Utils::AssertAttribute NumFakeItemsAssert{Utils::AssertionConditionType::Equals,
                                                                  int64_t{0}};

    // The tab's creation: finds the advertising components, and the shop controller when the scene
    // left it unset.
    void Awake() override;
    void OnDestroy() override;
    // Builds the pages of tiles and a dot for each page.
    void PopulateItems();
    // Brings every tile of the tab up to date with its item.
    void Refresh();
    // A tile of this tab was selected: the selection feedback, and the item chosen when it is owned.
    virtual void OnItemSelected(Models::ItemModel& item);
    void SelectFindViewByModel(Models::ItemModel* item);
    // Sends the scroll view to the page holding the item's tile.
    void ScrollToItem(Models::ItemModel* item);
    void ClearItems();

protected:
    // The tab's active tiles, in page order.
    std::vector<ShopItemView*> Tiles() const;
    void SelectTilesOf(const Models::ItemModel* item);
    // Asks for a rewarded video for `reason`; `outcome` then hears whether it was watched to the end
    // (see RewardedRequest).
    void ShowRewarded(const char* reason, std::function<void(bool)> outcome);

    Models::ItemModel* Selected = nullptr;
    Kernel::Advertising::RewardedBase* rewarded = nullptr;
    Kernel::Advertising::HyperRewardedBase* hyperRewarded = nullptr;

private:
    std::vector<std::unique_ptr<Models::ItemModel>> fakeItems_;
    RewardedRequest video_;
};

} // namespace Views
