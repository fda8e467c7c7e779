// The kit's level-failed screen, with the reason.
#pragma once

#include "proto_ui/screen_base.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace TamselProtoUI::Core {

class ScreenFail : public ScreenBase {
public:
    engine::ui::Text* reasonText = nullptr;

    using ScreenBase::Show;
    void Show(const std::string& reason);
};

} // namespace TamselProtoUI::Core
