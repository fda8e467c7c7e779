// Who this installation is to the collector: a user id made once and kept, and how many sessions it
// has started ("GaUserModel.save").
#pragma once

#include "core/hyper_model.h"

namespace Kernel::Analysis {

class GaUserModel : public Kernel::HyperModel {
public:
    GaUserModel() : HyperModel("GaUserModel") {}

    std::optional<std::string> UserId;
    int32_t SessionNum = 0;

    void Reset() override {
        UserId.reset();
        SessionNum = 0;
    }
    std::vector<Kernel::SavedMember> SavedMembers() override {
        return {{"SessionNum", &SessionNum}, {"UserId", &UserId}};
    }
};

} // namespace Kernel::Analysis
