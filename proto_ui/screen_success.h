// The kit's level-completed screen, with the level's number.
#pragma once

#include "proto_ui/screen_base.h"

namespace engine::ui {
class Text;
}

namespace TamselProtoUI::Core {

class ScreenSuccess : public ScreenBase {
public:
    engine::ui::Text* levelText = nullptr;

    using ScreenBase::Show;
    void Show(int level);
};

} // namespace TamselProtoUI::Core
