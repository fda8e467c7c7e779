// A bar made of image segments that fill one after the other, each over its width's share of 0..1.
#pragma once

#include "proto_ui/progressbar_base.h"

#include <vector>

namespace engine::ui {
class Image;
}

namespace TamselProtoUI::Core {

class MultiImageProgressbar : public ProgressbarBase {
public:
    std::vector<engine::ui::Image*> images;

    void Start() override;
    void SetValue(float value) override;
};

} // namespace TamselProtoUI::Core
