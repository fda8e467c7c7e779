/*
 * Binds the tab's button at the start when asked to, and moves the tab one sibling later on each
 * click.
 */
#include "views/tab_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace Views {

void TabView::Start() {
    if (!AutoAddClickEvent || !TabButton) return;
    TabButton->onClick.Subscribe(this, &TabView::OnButton_Clicked);
    // Remembers the button that was really subscribed, in case TabButton is reassigned before
    // OnDestroy.
    boundButton_ = TabButton;
}

void TabView::OnDestroy() {
    if (engine::ui::Button* button = boundButton_.Get())
        button->onClick.Unsubscribe(this, &TabView::OnButton_Clicked);
}

void TabView::OnButton_Clicked() {
    transform().SetSiblingIndex(transform().GetSiblingIndex() + 1);
}

} // namespace Views
