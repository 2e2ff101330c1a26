/*
 * Checks how JSON text becomes test network settings, and that faulty text is refused with a
 * message naming the faulty key. apply() takes a parsed document, while applyMode() takes a short
 * mode string that is empty, a policy name or the path of a script file. Both report failure by
 * returning false and filling error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AdsFixture.h"
#include "platform/ads/TestAdSettings.h"

using nlohmann::json;
using yk::AdFillPolicy;
using yk::TestAdSettings;

TEST(TestAdSettings, AScriptSetsEveryKey) {
    TestAdSettings s;
    std::string error;
    ASSERT_TRUE(TestAdSettings::apply(json::parse(R"({
        "policy": "flaky", "latency": 0.25, "autoCloseSeconds": 1, "rewardSeconds": 3, "seed": 9,
        "placements": { "P": "rewarded" },
        "initialize": { "full": "never", "placement": "fail" },
        "loads": { "full.banner": ["nofill", {"outcome": "fill", "latency": 2}] },
        "shows": { "placement.P": ["skip"] } })"),
                                      s, error))
        << error;
    EXPECT_EQ(s.policy, AdFillPolicy::Flaky);
    EXPECT_DOUBLE_EQ(s.latency, 0.25);
    EXPECT_DOUBLE_EQ(s.autoCloseSeconds, 1);
    EXPECT_DOUBLE_EQ(s.rewardSeconds, 3);
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.placements.at("P"), "rewarded");
    // The two networks accept different words: "never" is valid for full, but "fail" is refused
    // there, as the table in the next test shows.
    EXPECT_EQ(s.initializeFull, "never");
    EXPECT_EQ(s.initializePlacement, "fail");
    ASSERT_EQ(s.loads.at("full.banner").size(), 2u);
    // A bare string sets the outcome and leaves the latency negative, meaning not given; the
    // object form carries its own, here 2 s.
    EXPECT_EQ(s.loads.at("full.banner")[0].outcome, "nofill");
    EXPECT_LT(s.loads.at("full.banner")[0].latency, 0);  // the settings' latency
    EXPECT_DOUBLE_EQ(s.loads.at("full.banner")[1].latency, 2);
    EXPECT_EQ(s.shows.at("placement.P")[0].outcome, "skip");
}

TEST(TestAdSettings, BadValuesAreNamedAndLeaveTheSettingsAlone) {
    struct Case {
        const char* doc;
        const char* named;
    };
    // Covers wrong types, a negative number and unknown words. Script keys need both network and
    // format, so "banner" alone is refused; "complete" is no load outcome, and a show entry needs
    // an outcome beside its latency.
    const Case cases[] = {
        {R"([])", "expected an object"},
        {R"({"policy": "sometimes"})", "policy"},
        {R"({"latency": -1})", "latency"},
        {R"({"seed": "x"})", "seed"},
        {R"({"placements": {"P": "video"}})", "placements.P"},
        {R"({"initialize": {"full": "fail"}})", "initialize.full"},
        {R"({"loads": {"banner": ["fill"]}})", "loads.banner"},
        {R"({"loads": {"full.banner": "fill"}})", "loads.full.banner"},
        {R"({"loads": {"full.banner": ["complete"]}})", "unknown outcome \"complete\""},
        {R"({"shows": {"full.rewarded": [{"latency": 1}]}})", "shows.full.rewarded"},
    };
    for (const Case& c : cases) {
        TestAdSettings s;
        // Differs from the default of 0.5, so settings that were reset, not just overwritten,
        // would be noticed too.
        s.latency = 0.75;
        std::string error;
        EXPECT_FALSE(TestAdSettings::apply(json::parse(c.doc), s, error)) << c.doc;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.doc << " -> " << error;
        EXPECT_DOUBLE_EQ(s.latency, 0.75) << c.doc;
    }
}

TEST(TestAdSettings, ModesArePolicyNamesOrScriptFiles) {
    const std::string dir = adstest::uniqueDir("mode");
    std::ofstream(dir + "/script.json") << R"({"policy": "nofill", "latency": 3})";
    // Ends in the middle of the object, so it exists but cannot be parsed.
    std::ofstream(dir + "/broken.json") << R"({"policy": )";

    // The same settings pass through each mode in turn, so a later mode must replace the policy
    // set by the one before.
    TestAdSettings s;
    std::string error;
    EXPECT_TRUE(TestAdSettings::applyMode("", s, error));
    EXPECT_EQ(s.policy, AdFillPolicy::Fill);
    EXPECT_TRUE(TestAdSettings::applyMode("off", s, error));
    EXPECT_EQ(s.policy, AdFillPolicy::Off);
    EXPECT_TRUE(TestAdSettings::applyMode(dir + "/script.json", s, error)) << error;
    EXPECT_EQ(s.policy, AdFillPolicy::NoFill);
    EXPECT_DOUBLE_EQ(s.latency, 3);

    // A word that is no policy, a path without a file, and a file with broken JSON.
    for (const std::string& bad :
         {std::string("always"), dir + "/missing.json", dir + "/broken.json"}) {
        // Cleared each time so that a message left by the previous mode cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(TestAdSettings::applyMode(bad, s, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}
