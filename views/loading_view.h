// The loading screen: shown exactly while a level is loading. It listens from its creation, since the
// first load begins before any screen's first frame.
#pragma once

#include "views/hyper_view.h"

namespace Views {

class LoadingView : public HyperView {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStateChanged();
};

} // namespace Views
