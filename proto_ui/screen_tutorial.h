// What the three gesture hints share: their words and the hand (`target`) they move.
#pragma once

#include "proto_ui/screen_base.h"

#include <string>
#include <utility>

namespace engine {
class Transform;
namespace ui {
class Text;
}
} // namespace engine

namespace TamselProtoUI::Core {

class ScreenTutorial : public ScreenBase {
public:
    engine::ui::Text* tutorialText = nullptr;
    std::string message;
    engine::Transform* target = nullptr;

protected:
    explicit ScreenTutorial(std::string words) : message(std::move(words)) {}
    // Writes `message` into the hint's text.
    void ShowWords();
};

} // namespace TamselProtoUI::Core
