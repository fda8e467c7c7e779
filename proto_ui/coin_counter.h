// The kit's coin counter: a number that can bump when it changes.
#pragma once

#include "proto_ui/bumpable.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace TamselProtoUI::Core {

class CoinCounter : public Bumpable {
public:
    engine::ui::Text* currencyText = nullptr;

    float Value() const { return value_; }
    void SetValue(float value) { SetValue(value, false); }
    void SetValue(float value, bool bump);

    // A float as the counter writes it: 12 as "12", 12.5 as "12.5".
    static std::string Format(float value);

private:
    float value_ = 0;
};

} // namespace TamselProtoUI::Core
