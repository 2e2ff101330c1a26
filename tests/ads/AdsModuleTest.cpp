/*
 * Checks how the ads module is put together: from a settings file plus a mode for the test
 * network, or from factories for real adapters. The file tests write their own data folder, create
 * the module and inspect the resulting settings or the log. The last test drives a showing through
 * member names, the way a scenario does, and follows it from load to reward.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AdsFixture.h"
#include "platform/ads/AdsTypes.h"
#include "platform/core/Log.h"
#include "platform/scenario/MemberAccess.h"

namespace {
// Collects log lines for as long as it lives. The listener captures this, so the object must stay
// where it was created.
struct LogLines {
    std::vector<std::string> lines;
    // Declared after lines because members are initialised in that order: the vector exists before
    // the first line can arrive.
    int id = yk::Log::addListener(
        [this](yk::Log::Level, std::string_view line) { lines.emplace_back(line); });
    // Runs before lines is destroyed, so the listener is gone by the time its target is.
    ~LogLines() { yk::Log::removeListener(id); }
    bool has(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// Uses dir as the data folder, which is where the relative path "settings/ads.json" is looked up.
std::unique_ptr<yk::Engine> engineWithData(const std::string& dir) {
    return std::make_unique<yk::Engine>(
        yk::EngineConfig{.headless = true, .dataDir = dir, .saveDir = dir + "/save"});
}
}  // namespace

TEST(AdsModule, TheTestNetworkReadsItsSectionOfTheSettingsFileAndTheMode) {
    const std::string dir = adstest::uniqueDir("module");
    std::filesystem::create_directories(dir + "/settings");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // module reads it.
    std::ofstream(dir + "/settings/ads.json")
        << R"({"gameId": "1", "testNetwork": {"latency": 1.5, "placements": {"P": "banner"}}})";
    auto engine = engineWithData(dir);
    // The file gives the latency and placements but no policy; the policy comes from the mode, so
    // the checks below cover both sources.
    auto module = yk::AdsModule::createTestNetwork(*engine, "nofill", "settings/ads.json");
    ASSERT_TRUE(module->testServer());
    const yk::TestAdSettings& s = module->testServer()->settings();
    EXPECT_DOUBLE_EQ(s.latency, 1.5);
    EXPECT_EQ(s.placements.at("P"), "banner");
    EXPECT_EQ(s.policy, yk::AdFillPolicy::NoFill);
}

TEST(AdsModule, ABadSettingsFileOrModeIsLoggedAndTheDefaultsServe) {
    struct Case {
        const char* file;  // null: no file
        const char* mode;
        const char* logged;
    };
    // Each row has one fault. The first three spoil the file and leave the mode empty; the last
    // has a valid empty object and an unknown mode.
    const Case cases[] = {
        {nullptr, "", "cannot open"},
        {"[1, 2]", "", "is not a JSON object"},
        {R"({"testNetwork": {"latency": "slow"}})", "", "testNetwork.latency"},
        {R"({})", "sometimes", "ads mode \"sometimes\""},
    };
    for (const Case& c : cases) {
        const std::string dir = adstest::uniqueDir("bad");
        // Without a file the settings folder is not created either, so opening it fails.
        if (c.file) {
            std::filesystem::create_directories(dir + "/settings");
            std::ofstream(dir + "/settings/ads.json") << c.file;
        }
        // Must be listening before the module is created, since the complaint is logged during
        // that call.
        LogLines log;
        auto engine = engineWithData(dir);
        auto module = yk::AdsModule::createTestNetwork(*engine, c.mode, "settings/ads.json");
        EXPECT_TRUE(log.has(c.logged)) << c.logged;
        // Fill and 0.5 s are the defaults; the rejected "slow" must not have changed the latency.
        EXPECT_EQ(module->testServer()->settings().policy, yk::AdFillPolicy::Fill);
        EXPECT_DOUBLE_EQ(module->testServer()->settings().latency, 0.5);
    }
}

TEST(AdsModule, RealAdaptersAreMadeWithTheQueueTheyReportThrough) {
    // Holds the address of the queue handed to the factory, to compare with the module's own. The
    // two adapters below are empty stubs that merely satisfy the interfaces.
    yk::AdReportQueue* seen = nullptr;
    struct NoFull : yk::FullAdNetwork {
        const char* name() const override { return "none"; }
        void initialize(std::function<void()>) override {}
        std::shared_ptr<yk::BannerView> createBanner(const std::string&, yk::AdSize,
                                                     yk::AdPosition) override {
            return nullptr;
        }
        std::shared_ptr<yk::InterstitialAd> createInterstitial(const std::string&) override {
            return nullptr;
        }
        std::shared_ptr<yk::RewardedAd> createRewarded(const std::string&) override {
            return nullptr;
        }
        void loadAppOpen(const std::string&, yk::ScreenOrientation, const yk::AdRequest&,
                         AppOpenLoaded) override {}
    };
    struct NoPlacement : yk::PlacementAdNetwork {
        const char* name() const override { return "none"; }
        void initialize(const std::string&, bool, bool,
                        std::weak_ptr<yk::PlacementInitializationListener>) override {}
        bool isInitialized() const override { return false; }
        void load(const std::string&, std::weak_ptr<yk::PlacementLoadListener>) override {}
        void show(const std::string&, std::weak_ptr<yk::PlacementShowListener>) override {}
    };
    // Both factories run inside the constructor, which is why seen can be checked straight
    // afterwards.
    yk::AdsModule module(
        [&](yk::AdReportQueue& q) {
            seen = &q;
            return std::make_unique<NoFull>();
        },
        [](yk::AdReportQueue&) { return std::make_unique<NoPlacement>(); });
    EXPECT_EQ(seen, &module.reports());
    EXPECT_EQ(module.testServer(), nullptr);
}

TEST(TestAds, ScenariosReadAndEndTheShowingByName) {
    yk::TestAdSettings s = adstest::placementSettings();
    // "stay" keeps the ad on screen until it is ended by a call, so the timing of the frames
    // cannot end it early.
    s.shows["full.rewarded"] = {{"stay"}};
    adstest::AdsWorld w(s);
    // Registers the ad types with this engine before anything is looked up by name.
    yk::registerAdsTypes(w.engine().types());
    yk::MemberAccess access(w.engine());
    auto ad = w.ads().full().createRewarded("R");
    bool earned = false;
    ad->onUserEarnedReward.subscribe([&](const yk::Reward&) { earned = true; });
    ad->load({});
    auto banner = w.ads().full().createBanner("B", yk::AdSize::banner(), yk::AdPosition::Top);
    banner->load({});
    // 36 frames, or 0.6 s, outlast the default latency of 0.5 s, so both ads are loaded before
    // they are shown.
    w.run(0.6);
    banner->show();
    ad->show();
    w.run(0.1);
    nlohmann::json value, result;
    std::string error;
    ASSERT_TRUE(access.get("TestAds.showing", value, error)) << error;
    EXPECT_EQ(value, "rewarded");
    ASSERT_TRUE(access.get("TestAds.banner", value, error)) << error;
    // The banner is named as network, colon, ad id.
    EXPECT_EQ(value, "full:B");
    ASSERT_TRUE(access.call("TestAds.finish", nlohmann::json::array(), result, error)) << error;
    EXPECT_EQ(result, true);
    // Gives the reward and closing reports some frames to arrive before they are checked.
    w.run(0.1);
    EXPECT_TRUE(earned);
    ASSERT_TRUE(access.get("TestAds.showing", value, error));
    EXPECT_EQ(value, "");
    LogLines log;
    // The call itself succeeds, hence ASSERT_TRUE; that there was nothing to close shows in the
    // false result and the log line.
    ASSERT_TRUE(access.call("TestAds.close", nlohmann::json::array(), result, error));
    EXPECT_EQ(result, false);
    EXPECT_TRUE(log.has("no test ad is showing"));
}
