// Marks a component as something a rider can sit on.
#pragma once

namespace Gameplay {

class IRideable {
public:
    virtual ~IRideable() = default;
};

} // namespace Gameplay
