/*
 * Keeps one tab active at a time. Start ties each header's button to Open and opens the first
 * choice; Open records the index, closes the others, recolours the headers and activates its tab.
 * The buttons bound in Start are remembered so that OnDestroy can drop this object's handlers from
 * them.
 */
#include "views/shop_tab_switch.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "views/tab_view.h"

namespace Views {

void ShopTabSwitch::Start() {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].header && tabs[i].header->TabButton) {
            tabs[i].header->TabButton->onClick.Subscribe([this, i] { Open(static_cast<int>(i)); }, this);
            bound_.emplace_back(tabs[i].header->TabButton);
        }
    Open(open_);
}

void ShopTabSwitch::OnDestroy() {
    for (const engine::Ref<engine::ui::Button>& button : bound_)
        if (button) button->onClick.UnsubscribeAll(this);
}

void ShopTabSwitch::Open(int index) {
    // With two tabs, -1 and 2 are ignored and the open tab stays.
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    open_ = index;
    // Close first, so that the tab opening finds only its own tiles among the active ones.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (static_cast<int>(i) != index && tabs[i].tab) tabs[i].tab->SetActive(false);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].headerLook)
            tabs[i].headerLook->color = static_cast<int>(i) == index ? openColor : closedColor;
    if (tabs[index].tab) tabs[index].tab->SetActive(true);
}

} // namespace Views
