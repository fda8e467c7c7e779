// The collector's settings: the file's keys checked one by one (type, length, characters, the
// address's form), the environment winning key by key, and no secret in any message.
#include "kernel/analysis/ga_settings.h"
#include "tests/support/temp_data_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using Kernel::Analysis::GaSettingsResult;
using Kernel::Analysis::ReadGaSettings;

constexpr const char* kVariables[] = {"RIDEHOP_ANALYTICS_GAME_KEY", "RIDEHOP_ANALYTICS_SECRET_KEY",
                                      "RIDEHOP_ANALYTICS_URL"};

class GaSettingsTest : public ::testing::Test {
protected:
    GaSettingsTest() { ClearEnvironment(); }
    ~GaSettingsTest() override { ClearEnvironment(); }
    static void ClearEnvironment() {
        for (const char* variable : kVariables)
            unsetenv(variable);
    }
    GaSettingsResult Read(const std::string& file) {
        dir.Write("AnalyticsSettings.json", file);
        return ReadGaSettings(dir.Path().string());
    }
    testing_support::TempDataDir dir;
};

TEST_F(GaSettingsTest, EachKeyOfTheFileIsCheckedAndNamed) {
    struct Case {
        std::string file;
        std::string gameKey, secretKey, url;
        std::string error; // a part of the message, empty when there is none
        std::string hidden = "";
    };
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    const std::vector<Case> cases = {
        {R"({"GameKey":"abc123","SecretKey":"s3cr3t!","Url":"https://collector.example/"})", "abc123",
         "s3cr3t!", "https://collector.example", ""},
        {R"({"GameKey":"abc123","SecretKey":"s3cr3t!"})", "abc123", "s3cr3t!",
         "https://api.gameanalytics.com", ""},
        {R"({"GameKey":"abc","SecretKey":"x","Url":"http://127.0.0.1:9000"})", "abc", "x",
         "http://127.0.0.1:9000", ""},
        {"not json", "", "", "https://api.gameanalytics.com", "are not a JSON object"},
        {"[1, 2]", "", "", "https://api.gameanalytics.com", "are not a JSON object"},
        {deep, "", "", "https://api.gameanalytics.com", "are not a JSON object"},
        {R"({"GameKey":7,"SecretKey":"x"})", "", "x", "https://api.gameanalytics.com",
         "\"GameKey\" must be a string"},
        {R"({"GameKey":"ab/../c"})", "", "", "https://api.gameanalytics.com",
         "\"GameKey\" must hold only letters and digits"},
        {R"({"GameKey":""})", "", "", "https://api.gameanalytics.com",
         "\"GameKey\" must be 1 to 128 characters"},
        {R"({"GameKey":")" + std::string(129, 'a') + R"("})", "", "", "https://api.gameanalytics.com",
         "\"GameKey\" must be 1 to 128 characters"},
        {R"({"SecretKey":"has space"})", "", "", "https://api.gameanalytics.com",
         "\"SecretKey\" must hold no spaces or control characters", "has space"},
        {R"({"SecretKey":{"nested":"deep"}})", "", "", "https://api.gameanalytics.com",
         "\"SecretKey\" must be a string", "deep"},
        // A refused address leaves the collector off instead of falling back to the default one.
        {R"({"GameKey":"abc","SecretKey":"x","Url":"http://collector.example"})", "abc", "x", "",
         "\"Url\" must be an https:// address"},
        {R"({"GameKey":"abc","SecretKey":"x","Url":"http://localhost.collector.example"})", "abc", "x", "",
         "\"Url\" must be an https:// address"},
        // libcurl would read these otherwise than they are written: scheme and host must be spelled out.
        {R"({"GameKey":"abc","SecretKey":"x","Url":"https:/collector.example"})", "abc", "x", "",
         "\"Url\" must be an https:// address"},
        {R"({"GameKey":"abc","SecretKey":"x","Url":"HTTPS://collector.example"})", "abc", "x", "",
         "\"Url\" must be an https:// address"},
        {R"({"GameKey":"abc","SecretKey":"x","Url":"http:///127.0.0.1:8080/"})", "abc", "x", "",
         "\"Url\" must be an https:// address"},
        {R"({"GameKey":"abc","SecretKey":"x","Url":"https://user:pa55@collector.example"})", "abc", "x", "",
         "\"Url\" must be a plain address", "pa55"},
        {R"({"GameKey":"abc","SecretKey":"x","Url":"https://collector.example/?k=1"})", "abc", "x", "",
         "\"Url\" must be a plain address"},
        {R"({"GameKey":"abc","SecretKey":"x","Url":"https://)" + std::string(600, 'a') + R"("})", "abc", "x",
         "", "\"Url\" is longer than 512 characters"},
        {R"({"GameKey":"abc","Secretkey":"s3cr3t"})", "abc", "", "https://api.gameanalytics.com",
         "\"Secretkey\" is not a known key", "s3cr3t"},
        {R"({"GameKey":"abc", "SecretKey":")" + std::string(20000, 'x') + R"("})", "", "",
         "https://api.gameanalytics.com", "are larger than 16384 bytes"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const GaSettingsResult result = Read(c.file);
        EXPECT_EQ(result.settings.gameKey, c.gameKey) << "case " << i;
        EXPECT_EQ(result.settings.secretKey, c.secretKey) << "case " << i;
        EXPECT_EQ(result.settings.url, c.url) << "case " << i;
        if (c.error.empty()) {
            EXPECT_EQ(result.error, "") << "case " << i;
        } else {
            EXPECT_NE(result.error.find("AnalyticsSettings.json"), std::string::npos) << "case " << i;
            EXPECT_NE(result.error.find(c.error), std::string::npos) << "case " << i << ": " << result.error;
        }
        if (!c.hidden.empty()) {
            EXPECT_EQ(result.error.find(c.hidden), std::string::npos) << "case " << i << ": " << result.error;
        }
        EXPECT_EQ(result.error.find("s3cr3t"), std::string::npos) << "case " << i << ": " << result.error;
    }
}

TEST_F(GaSettingsTest, TheEnvironmentWinsKeyByKeyAndIsCheckedAlike) {
    const std::string file =
        R"({"GameKey":"fromfile","SecretKey":"filesecret","Url":"https://file.example"})";
    setenv("RIDEHOP_ANALYTICS_GAME_KEY", "fromenv", 1);
    GaSettingsResult result = Read(file);
    EXPECT_EQ(result.settings.gameKey, "fromenv");
    EXPECT_EQ(result.settings.secretKey, "filesecret");
    EXPECT_EQ(result.settings.url, "https://file.example");
    EXPECT_EQ(result.error, "");

    setenv("RIDEHOP_ANALYTICS_URL", "http://env.example", 1);
    setenv("RIDEHOP_ANALYTICS_SECRET_KEY", "env secret", 1);
    result = Read(file);
    EXPECT_EQ(result.settings.url, "");
    EXPECT_EQ(result.settings.secretKey, "");
    EXPECT_FALSE(result.settings.Configured());
    EXPECT_NE(result.error.find("RIDEHOP_ANALYTICS_URL must be an https:// address"), std::string::npos);
    EXPECT_NE(result.error.find("RIDEHOP_ANALYTICS_SECRET_KEY must hold no spaces"), std::string::npos);
    EXPECT_EQ(result.error.find("env secret"), std::string::npos);
    EXPECT_EQ(result.settings.Missing(), "SecretKey, Url");
}

TEST_F(GaSettingsTest, WithoutAFileOnlyTheEnvironmentCounts) {
    EXPECT_FALSE(ReadGaSettings(dir.Path().string()).settings.Configured());
    setenv("RIDEHOP_ANALYTICS_GAME_KEY", "abc", 1);
    setenv("RIDEHOP_ANALYTICS_SECRET_KEY", "xyz", 1);
    const GaSettingsResult result = ReadGaSettings(dir.Path().string());
    EXPECT_TRUE(result.settings.Configured());
    EXPECT_EQ(result.settings.url, "https://api.gameanalytics.com");
    EXPECT_EQ(result.error, "");
}

} // namespace
