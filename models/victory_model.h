// A saved counter of the coins the victories earned. The level-end screens neither read nor write it.
#pragma once

#include "core/hyper_model.h"

#include <cstdint>

namespace Models {

class VictoryModel : public Kernel::HyperModel {
public:
    VictoryModel() : HyperModel("VictoryModel") {}

    int32_t MoneyEarned = 0; // saved

    void Reset() override { MoneyEarned = 0; }
    std::vector<Kernel::SavedMember> SavedMembers() override { return {{"MoneyEarned", &MoneyEarned}}; }
};

} // namespace Models
