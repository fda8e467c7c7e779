// A progress bar that fills one image.
#pragma once

#include "proto_ui/progressbar_base.h"

namespace engine::ui {
class Image;
}

namespace Views {

class SimpleProgressBar : public TamselProtoUI::Core::ProgressbarBase {
public:
    engine::ui::Image* image = nullptr;

    void Start() override { SetValue(0); }
    void SetValue(float value) override;
};

} // namespace Views
