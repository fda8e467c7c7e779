// The autoplay bot's trips to the shop in the whole game: with the coins for a rope it opens the shop
// from the start screen, buys one with the coin button and plays on; without them it never goes in.
#include "app/autoplay_bot.h"
#include "controllers/shop_controller.h"
#include "core/game_model.h"
#include "engine/core/engine.h"
#include "support/headless_game.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class BotShopVisitTest : public testing::TestWithParam<int> {
protected:
    BotShopVisitTest() : game(1, 7, 40.f), bot(game.Engine(), game.Finger()) {
        game.Engine().AddSystem(&bot);
        game.Model().StateChangedEvent.Subscribe([this] { states.push_back(game.Model().State); });
    }
    ~BotShopVisitTest() override { game.Engine().RemoveSystem(&bot); }

    int RopesOwned() {
        auto* shop = game.Engine().FindObjectOfType<Controllers::ShopController>();
        int n = 0;
        for (Models::ItemModel* rope : shop->Select(Models::ItemType::Rope))
            n += rope->IsPurchased;
        return n;
    }

    support::HeadlessGame game;
    App::AutoplayBot bot;
    std::vector<Models::GameState> states;
};

TEST_P(BotShopVisitTest, BuysARopeWhenItCanAffordOneAndPlaysOn) {
    ASSERT_EQ(game.Error(), "");
    const int money = GetParam();
    game.Model().Money = money; // the save is loaded: these are the coins of this run
    const bool playing =
        game.RunUntil([this] { return game.Model().State == Models::GameState::Game; }, 60 * 60);
    ASSERT_TRUE(playing) << "the bot got stuck before the level began";
    const bool affordable = money >= 500;
    EXPECT_EQ(RopesOwned(), affordable ? 2 : 1);
    EXPECT_EQ(game.Model().Money, affordable ? money - 500 : money);
    using S = Models::GameState;
    const std::vector<S> expected =
        affordable ? std::vector<S>{S::Loading, S::StartMenu, S::Shop, S::StartMenu, S::Game}
                   : std::vector<S>{S::Loading, S::StartMenu, S::Game};
    EXPECT_EQ(states, expected);
}

INSTANTIATE_TEST_SUITE_P(Coins, BotShopVisitTest, testing::Values(2000, 499));

} // namespace
