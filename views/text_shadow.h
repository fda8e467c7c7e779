// A darker copy of a text drawn just behind it, for a soft drop shadow. It follows the source text's
// content, so screens only ever write the text in front.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace Views {

class TextShadow : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> source;

    void Awake() override;
    void LateUpdate() override;

private:
    engine::ui::Text* shadow_ = nullptr;
};

} // namespace Views
