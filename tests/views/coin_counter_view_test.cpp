// The coin counter: banked plus level coins, in the short money format, while playing and shopping.
#include "core/game_model.h"
#include "engine/ui/text.h"
#include "tests/views/views_fixture.h"
#include "views/coin_counter_view.h"

#include <gtest/gtest.h>

namespace {

// Boots a scene with one counter view on top of a given save, so each test begins from a known
// bank balance and compares the text after model changes.
class CoinCounterViewTest : public views_testing::ViewsFixture {
protected:
    void BuildCounter(const char* save) {
        // The save must be on disk before Build, or the boot would not find the balance.
        dir.Write("GameModel.save", save);
        Build(1, [this] {
            view = AddView<Views::CoinCounterView>("CoinCounterView");
            view->Text = Add<engine::ui::Text>(AddRect("Amount", ViewRoot(*view)));
        });
        ASSERT_TRUE(ReachStartMenu());
    }

    Views::CoinCounterView* view = nullptr;
};

TEST_F(CoinCounterViewTest, ShowsBankedAndLevelCoinsInKiloFormat) {
    BuildCounter(R"({"Money":12500})");
    controller->BeginGame();
    EXPECT_EQ(view->Text->text, "12.5K");
    Model().AddLevelMoney(300);
    EXPECT_EQ(view->Text->text, "12.8K");
}

// The balance is the largest 32-bit signed int, so adding 5 in that type would overflow. The
// expected text also shows that 2,147.48 million is cut to 2,147M.
TEST_F(CoinCounterViewTest, TheLargestBalanceWithLevelCoinsDoesNotWrap) {
    BuildCounter(R"({"Money":2147483647})");
    controller->BeginGame();
    Model().AddLevelMoney(5);
    EXPECT_EQ(view->Text->text, "2,147M");
}

// 950 + 40 + 9100 = 10,090 reads "10.1K"; taking 200 away gives 9,890, which is written out in
// full.
TEST_F(CoinCounterViewTest, BankedCoinsChangeTheTextToo) {
    BuildCounter(R"({"Money":950})");
    controller->BeginGame();
    Model().AddLevelMoney(40);
    Model().AddMoney(9100);
    EXPECT_EQ(view->Text->text, "10.1K");
    Model().RemoveMoney(200);
    EXPECT_EQ(view->Text->text, "9,890");
}

TEST_F(CoinCounterViewTest, EveryStateChangeThatKeepsItShownRewritesTheText) {
    BuildCounter(R"({"Money":5})");
    controller->BeginGame();
    // The text is still "5" after this line; the state change to the shop is what brings in 77.
    Model().Money = 77; // written without an event
    controller->Shop();
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(view->Text->text, "77");
}

// A view that printed the event's amount would show 30 here instead of 100 + 30.
TEST_F(CoinCounterViewTest, TheEventAmountIsIgnoredForTheModelsTotal) {
    BuildCounter(R"({"Money":100})");
    controller->BeginGame();
    Model().AddLevelMoney(30);
    Model().TransferLevelMoney(); // raises the level money's change with 0, then the bank's with 30
    EXPECT_EQ(view->Text->text, "130");
}

} // namespace
