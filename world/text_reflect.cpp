/*
 * Resolves the path before looking for the text component, so a bad path is logged even on an
 * object without text.
 */
#include "world/text_reflect.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace World {

void TextReflect::Start() {
    const std::optional<Readable> value = ReadableMembers::Global().ReadPath(Object, Property);
    if (!value) {
        engine::Log::Error(std::string(kBadPath) + ": \"" + Property + "\" on " + gameObject().Name());
        return;
    }
    auto* text = gameObject().GetComponent<engine::ui::Text>();
    if (value->Empty() || !text || Tag.empty()) return;
    std::string& words = text->text;
    // The search resumes after the inserted value, so a value that contains the tag cannot loop
    // forever.
    for (size_t at = words.find(Tag); at != std::string::npos; at = words.find(Tag, at + value->text.size()))
        words.replace(at, Tag.size(), value->text);
}

} // namespace World
