// The victory counter's file: only a count above zero is written, and a load starts from zero.
#include "models/victory_model.h"

#include "core/save_me_ex.h"
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>

namespace {

TEST(VictoryModelTest, KeepsTheCoinsEarnedInItsOwnFile) {
    testing_support::TempDataDir dir;
    Models::VictoryModel model;
    Kernel::SaveMeEx::SaveMe(model);
    EXPECT_EQ(dir.Read("VictoryModel.save"), "{}") << "the default is left out";
    model.MoneyEarned = 120;
    Kernel::SaveMeEx::SaveMe(model);
    EXPECT_EQ(dir.Read("VictoryModel.save"), R"({"MoneyEarned":120})");
    Models::VictoryModel again;
    again.MoneyEarned = 7;
    Kernel::SaveMeEx::LoadMe(again);
    EXPECT_EQ(again.MoneyEarned, 120);
    dir.Write("VictoryModel.save", "{}");
    Kernel::SaveMeEx::LoadMe(again);
    EXPECT_EQ(again.MoneyEarned, 0) << "a load starts from the reset";
}

} // namespace
