// The shop screen: shown in the Shop state, with the skin and rope tabs in its view and a close button
// back to the start screen.
#pragma once

#include "views/hyper_view.h"

namespace Views {

class ShopView : public HyperView {
public:
    void Start() override;
    void OnDestroy() override;

    void ButtonClose_Clicked();

private:
    void OnStateChanged();
};

} // namespace Views
