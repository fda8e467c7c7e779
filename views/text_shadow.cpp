/*
 * Copies the source's text and font size in LateUpdate, so changes made in the same frame's
 * updates are picked up.
 */
#include "views/text_shadow.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace Views {

void TextShadow::Awake() {
    shadow_ = gameObject().GetComponent<engine::ui::Text>();
}

void TextShadow::LateUpdate() {
    const engine::ui::Text* from = source.Get();
    if (!from || !shadow_) return;
    // Compared first, so unchanged text is not assigned again every frame.
    if (shadow_->text != from->text) shadow_->text = from->text;
    shadow_->fontSize = from->fontSize;
}

} // namespace Views
