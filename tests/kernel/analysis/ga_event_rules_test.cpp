// The collector's rules for event ids and whole events, which the game checks before it queues an
// event and the local collector applies to what it receives.
#include "kernel/analysis/ga_event_builder.h"
#include "kernel/analysis/ga_event_rules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace Kernel::Analysis;

// Each row pairs a rule with an id and the verdict expected of it, and one loop runs them all. A
// new case needs only a new row.
TEST(GaEventRules, EventIds) {
    // The two lengths sit on either side of the limit for one part. The limit is not on the whole
    // id: two parts of 64 joined by a colon make 129 characters and pass, while a single part of
    // 65 fails.
    const std::string part64(64, 'a'), part65(65, 'a');
    struct Case {
        // A plain function pointer, so a rule must be a static or free function with exactly this
        // signature. The id beside it is an owning string because some rows build theirs from
        // temporaries, which a view would outlive.
        bool (*rule)(std::string_view);
        std::string id;
        bool valid;
    };
    // Most refused ids are one step from an accepted one. Five design parts pass and six fail; an
    // empty part fails in the middle or at the end. A progression id has a known status and one to
    // three parts after it, a resource id exactly four parts with no digit in the currency. The
    // last two session ids lose their validity through the version digit (1 for 4) and the missing
    // hyphens.
    const std::vector<Case> cases = {
        {GaEventRules::ValidDesignId, "GameLaunched", true},
        {GaEventRules::ValidDesignId, "Levels:12:Completed", true},
        {GaEventRules::ValidDesignId, "Rewarded:Extra Coins (x2)!?:Triggered", true},
        {GaEventRules::ValidDesignId, "a:b:c:d:e", true},
        {GaEventRules::ValidDesignId, "a:b:c:d:e:f", false},
        {GaEventRules::ValidDesignId, part64 + ":" + part64, true},
        {GaEventRules::ValidDesignId, "Levels:" + part65, false},
        {GaEventRules::ValidDesignId, "", false},
        {GaEventRules::ValidDesignId, "Levels::Started", false},
        {GaEventRules::ValidDesignId, "Levels:", false},
        {GaEventRules::ValidDesignId, "Tab\there", false},
        {GaEventRules::ValidDesignId, "semi;colon", false},
        {GaEventRules::ValidDesignId, "Caf\xc3\xa9", false},
        {GaEventRules::ValidProgressionId, "Start:Level 0", true},
        {GaEventRules::ValidProgressionId, "Fail:World 1:Level 3:Part 2", true},
        {GaEventRules::ValidProgressionId, "Complete:a:b:c:d", false},
        {GaEventRules::ValidProgressionId, "Begin:Level 0", false},
        {GaEventRules::ValidProgressionId, "Start", false},
        {GaEventRules::ValidProgressionId, "Start:", false},
        {GaEventRules::ValidResourceId, "Source:coins:level:end", true},
        {GaEventRules::ValidResourceId, "Sink:coins:shop:rope", true},
        {GaEventRules::ValidResourceId, "Source:coin5:level:end", false},
        {GaEventRules::ValidResourceId, "Gain:coins:level:end", false},
        {GaEventRules::ValidResourceId, "Source:coins:level", false},
        {GaEventRules::ValidResourceId, "Source:coins:level:end:more", false},
        {GaEventRules::ValidSessionId, "de305d54-75b4-431b-adb2-eb6b9e546014", true},
        {GaEventRules::ValidSessionId, "DE305D54-75B4-431B-ADB2-EB6B9E546014", false},
        {GaEventRules::ValidSessionId, "de305d54-75b4-131b-adb2-eb6b9e546014", false},
        {GaEventRules::ValidSessionId, "de305d5475b4431badb2eb6b9e546014", false},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].rule(cases[i].id), cases[i].valid) << "case " << i << ": " << cases[i].id;
    // Ties the builder to the rule. Twenty ids are drawn because a digit that is wrong only some
    // of the time could slip past a single draw.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(GaEventRules::ValidSessionId(GaEventBuilder::NewUuid()));
}

// Goes both ways: what the builder writes must pass as it is, and one changed field must be enough
// to fail it. An empty answer from Validate means the event is accepted.
TEST(GaEventRules, WholeEventsAsTheBuilderWritesThem) {
    GaEventBuilder builder("user-7", GaDevice::This());
    builder.StartSession(GaEventBuilder::NewUuid(), 3);
    // A body is stamped with client_ts separately from being built, and an event without it is
    // refused, so each body goes through this before it is validated.
    auto sent = [](const std::string& body) {
        return nlohmann::json::parse(GaEventBuilder::WithClientTs(body, 1'750'000'000));
    };
    // Optional fields are tried present and absent: a design event with and without a value, a
    // Start without an attempt. A Fail does need its attempt, as the table below shows.
    for (const std::string& body :
         {builder.User(), builder.SessionEnd(42), builder.Design("Levels:0:Completed", 12.5f),
          builder.Design("GameLaunched", std::nullopt), builder.Progression("Start:Level 0", std::nullopt),
          builder.Progression("Fail:Level 0", 2), builder.Resource("Sink:coins:shop:rope", -40)})
        EXPECT_EQ(GaEventRules::Validate(sent(body)), "") << body;

    struct Broken {
        std::string body;
        std::function<void(nlohmann::json&)> change;
        std::string fault;
    };
    // Every body starts out valid and has one field damaged, so the fault named can only come from
    // that field. The value "1" fails for being a string where a number belongs.
    const std::vector<Broken> broken = {
        {builder.User(), [](nlohmann::json& e) { e.erase("client_ts"); }, "/client_ts"},
        {builder.User(), [](nlohmann::json& e) { e["v"] = 3; }, "/v"},
        {builder.User(), [](nlohmann::json& e) { e["session_num"] = 0; }, "/session_num"},
        {builder.User(), [](nlohmann::json& e) { e["session_id"] = "not-a-uuid"; }, "/session_id"},
        {builder.User(), [](nlohmann::json& e) { e["user_id"] = std::string(65, 'u'); }, "/user_id"},
        {builder.Design("A:B", 1.f), [](nlohmann::json& e) { e["category"] = "purchase"; }, "/category"},
        {builder.SessionEnd(5), [](nlohmann::json& e) { e["length"] = -1; }, "/length"},
        {builder.Design("A:B", 1.f), [](nlohmann::json& e) { e["value"] = "1"; }, "/value"},
        {builder.Design("A:B", 1.f), [](nlohmann::json& e) { e["event_id"] = "A::B"; }, "/event_id"},
        {builder.Progression("Fail:Level 0", 1), [](nlohmann::json& e) { e.erase("attempt_num"); },
         "/attempt_num"},
        {builder.Resource("Source:coins:a:b", 3), [](nlohmann::json& e) { e.erase("amount"); }, "/amount"},
    };
    for (size_t i = 0; i < broken.size(); ++i) {
        nlohmann::json event = sent(broken[i].body);
        broken[i].change(event);
        // rfind at position 0 tests for a prefix: the answer must begin with the field's path, and
        // the wording after it is free. An accepted event gives an empty answer, which has no such
        // prefix and fails here too.
        EXPECT_EQ(GaEventRules::Validate(event).rfind(broken[i].fault, 0), 0u)
            << "case " << i << ": " << GaEventRules::Validate(event);
    }
}

} // namespace
