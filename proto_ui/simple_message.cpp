/*
 * Shows a text that pops in, stays for a while and shrinks away. Show() sets the text and the
 * countdown in elapsedTime_, Update() runs it down and calls Hide(), and Hide() disables the text
 * when its tween completes. Both kill the transform's running tweens before starting their own, so
 * that two tweens do not fight over the scale.
 */
#include "proto_ui/simple_message.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <limits>

namespace TamselProtoUI::Core {

// Looked up on first use, because Show() may run before Start().
engine::ui::Text* SimpleMessage::Field() {
    if (!textfield_) textfield_ = gameObject().GetComponent<engine::ui::Text>();
    return textfield_;
}

void SimpleMessage::Start() {
    // A message asked for before the first frame stays up.
    if (Field() && !shownBeforeStart_) textfield_->SetEnabled(false);
}

// Still true while Hide() is shrinking the text.
bool SimpleMessage::IsShown() const {
    return textfield_ && textfield_->Enabled();
}

void SimpleMessage::ApplyOptions(const ProtoUIFontOptions& options) {
    if (!Field()) return;
    textfield_->fontSize = options.size;
    textfield_->color = options.color;
}

void SimpleMessage::Show(const std::string& message, float duration, float verticalAlignment,
                         const ProtoUIFontOptions& options) {
    ApplyOptions(options);
    Show(message, duration, verticalAlignment);
}

void SimpleMessage::Show(const std::string& message, float duration, float verticalAlignment) {
    if (!Field()) return;
    shownBeforeStart_ = true;
    textfield_->SetEnabled(true);
    textfield_->text = message;
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
        rect->SetPivot({0.5f, 1.f - verticalAlignment});
    // The largest float serves as endless: taking a frame's time from it rounds back to the same
    // value.
    elapsedTime_ = duration > 0 ? duration : std::numeric_limits<float>::max();
    engine::Tweens::KillTarget(&transform());
    transform().SetLocalScale(glm::vec3(0.3f));
    engine::Tweens::Scale(transform(), glm::vec3(1.f), kPopSeconds).SetEase(engine::Ease::OutBack);
}

void SimpleMessage::Hide() {
    engine::Tweens::KillTarget(&transform());
    engine::Tweens::Scale(transform(), glm::vec3(0.f), kPopSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([text = engine::Ref<engine::ui::Text>(Field())] {
            if (text) text->SetEnabled(false);
        });
}

void SimpleMessage::Update() {
    if (elapsedTime_ > 0) {
        elapsedTime_ -= engine::Time::DeltaTime();
    } else if (elapsedTime_ < 0) {
        // Reset first, so that Hide() is not started again on the next frame.
        elapsedTime_ = 0;
        Hide();
    }
}

} // namespace TamselProtoUI::Core
