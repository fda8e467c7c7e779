// Marks the price on a rewarded button: whether it is the price after the video's discount. It has
// no behaviour of its own.
#pragma once

#include "engine/core/behaviour.h"

namespace Views {

class RewardedButtonPriceTag : public engine::Behaviour {
public:
    bool IsDiscount = false;
};

} // namespace Views
