// Fonts by family through fontconfig: the one asked for when installed, the closest one with a warning
// otherwise, each loaded once.
#include "engine/ui/font_library.h"

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>
#include <strings.h>

namespace {

using engine::ui::FontLibrary;

using FontLibraryTest = testing_support::EngineFixture;

// Find answers with a substitute when the family is absent, so the returned name decides whether
// the test can run. The names are compared without regard to case. After SetPreferred the library
// must load the very file that Find named, return the same font object on repeated calls and log
// no warning.
TEST_F(FontLibraryTest, AnInstalledFamilyIsFoundByNameWithoutAWarning) {
    const FontLibrary::Match comfortaa = FontLibrary::Find("Comfortaa:bold");
    if (strcasecmp(comfortaa.family.c_str(), "Comfortaa") != 0)
        GTEST_SKIP() << "fonts-comfortaa is not installed";
    EXPECT_NE(comfortaa.file.find("Comfortaa-Bold"), std::string::npos) << comfortaa.file;

    engine::CaptureLogSink log;
    FontLibrary& fonts = Engine().Service<FontLibrary>();
    fonts.SetPreferred("Comfortaa:bold");
    ASSERT_NE(fonts.Default(), nullptr);
    EXPECT_EQ(fonts.Default()->Path(), comfortaa.file);
    EXPECT_EQ(fonts.Default(), fonts.Default()) << "loaded once";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// An unknown family still yields a font, with one warning that names the request. Asking again
// adds no second warning, as the substitute is already chosen.
TEST_F(FontLibraryTest, AMissingFamilyGivesTheClosestFontAndSaysSo) {
    engine::CaptureLogSink log;
    FontLibrary& fonts = Engine().Service<FontLibrary>();
    // Holds its own share of the earlier font, so switching the preferred family cannot free it.
    const std::shared_ptr<engine::ui::Font> before = fonts.Default();
    fonts.SetPreferred("No Such Family Anywhere:bold");
    ASSERT_NE(fonts.Default(), nullptr) << "some font always serves";
    EXPECT_TRUE(log.Contains("No Such Family Anywhere"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    fonts.Default();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "said once";
    EXPECT_NE(before, nullptr) << "the font loaded earlier is still there for whoever holds it";
}

} // namespace
