// Every button of the game, on its screens, the console and the UI kit, grows while it is pressed.
#include "console/ua_console.h"
#include "engine/ui/button.h"
#include "tests/content/boot_ui_fixture.h"
#include "tests/support/engine_fixture.h"
#include "views/bump_on_click.h"

#include <gtest/gtest.h>

namespace {

class ButtonsTest : public boot_ui_testing::BootUiFixture<testing_support::EngineFixture> {};

TEST_F(ButtonsTest, EveryButtonBumpsWhenPressed) {
    assets.console = true;
    Boot(1);
    ASSERT_TRUE(ReachStartMenu());
    // The console's buttons are made when it first opens.
    auto* console = engine::FindObjectOfType<Console::UAConsole>();
    ASSERT_NE(console, nullptr);
    console->Show();
    Step();
    const auto buttons = engine::FindObjectsOfType<engine::ui::Button>(true);
    ASSERT_GE(buttons.size(), 3u) << "the shop, the console's toggle and its command";
    for (engine::ui::Button* button : buttons)
        EXPECT_NE(button->gameObject().GetComponent<Views::BumpOnClick>(), nullptr)
            << button->gameObject().Name();
}

} // namespace
