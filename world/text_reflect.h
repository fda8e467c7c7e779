// Fills a text from a member of the game at its first frame: every occurrence of Tag in the text on its
// object becomes the value found at the dotted path Property, starting from Object. A path that names
// no member is the error "Properties path is not correct"; an empty value leaves the text as it is.
#pragma once

#include "engine/core/behaviour.h"
#include "world/readable_members.h"

#include <string>

namespace World {

class TextReflect : public engine::Behaviour {
public:
    static constexpr const char* kBadPath = "Properties path is not correct";

    std::string Tag;
    Readable Object;
    std::string Property;

    void Start() override;
};

} // namespace World
