// The kit's message label: pops in with a text for a while (or until hidden) and pops out again.
#pragma once

#include "engine/core/behaviour.h"
#include "proto_ui/proto_ui_font_options.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace TamselProtoUI::Core {

class SimpleMessage : public engine::Behaviour {
public:
    static constexpr float kPopSeconds = 0.12f;

    void Start() override;
    void Update() override;

    // `duration` in seconds, 0 or less for shown until hidden; `verticalAlignment` 0 puts the label's top
    // edge at its anchor, 1 its bottom edge.
    void Show(const std::string& message, float duration, float verticalAlignment);
    void Show(const std::string& message, float duration, float verticalAlignment,
              const ProtoUIFontOptions& options);
    void ApplyOptions(const ProtoUIFontOptions& options);
    void Hide();

    bool IsShown() const;
    float TimeLeft() const { return elapsedTime_; }

private:
    engine::ui::Text* Field();

    engine::ui::Text* textfield_ = nullptr;
    float elapsedTime_ = 0;
    bool shownBeforeStart_ = false;
};

} // namespace TamselProtoUI::Core
