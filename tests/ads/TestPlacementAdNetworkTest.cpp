/*
 * Plays ad settings through the placement network and compares the text lines a recorder collects
 * from its listener callbacks, in exact order. Requests go out through initialize, load and show,
 * and answers arrive while the world's clock is run forward, so a test runs the world before it
 * reads the lines. A load needs a finished initialisation, and a show needs a loaded placement.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"

using adstest::AdsWorld;
using adstest::PlacementRecorder;
using Lines = std::vector<std::string>;

namespace {
// A world whose placement network has initialised, with one recorder as every listener.
struct Placement {
    explicit Placement(yk::TestAdSettings s = adstest::placementSettings()) : world(s) {
        // The recorder's default member initialiser has already run when this body starts, so one
        // object hears initialisation, loads and shows. Running 0.6 s lets the answer arrive, and
        // clearing afterwards keeps "init complete" out of each test's expected lines.
        world.ads().placement().initialize("1234", true, true, recorder);
        world.run(0.6);
        recorder->lines.clear();
    }
    void load(const std::string& id) { world.ads().placement().load(id, recorder); }
    void show(const std::string& id) { world.ads().placement().show(id, recorder); }

    AdsWorld world;
    std::shared_ptr<PlacementRecorder> recorder = std::make_shared<PlacementRecorder>();
};
}  // namespace

TEST(TestPlacementAdNetwork, InitialisationOutcomes) {
    struct Case {
        const char* initialize;
        const char* gameId;
        Lines lines;
    };
    const Case cases[] = {
        {"ok", "1234", {"init complete"}},
        {"ok", "", {"init failed INVALID_ARGUMENT The game id is empty."}},
        {"fail", "1234", {"init failed INTERNAL_ERROR The ad service cannot be reached."}},
        {"never", "1234", {}},
    };
    for (const Case& c : cases) {
        yk::TestAdSettings s = adstest::placementSettings();
        s.initializePlacement = c.initialize;
        AdsWorld w(s);
        auto recorder = std::make_shared<PlacementRecorder>();
        w.ads().placement().initialize(c.gameId, false, true, recorder);
        // Two seconds is well past the 0.6 s other tests allow for an answer, so the empty list of
        // the "never" case means silence and not a late report.
        w.run(2);
        EXPECT_EQ(recorder->lines, c.lines) << c.initialize << " " << c.gameId;
        EXPECT_EQ(w.ads().placement().isInitialized(), c.lines == Lines{"init complete"});
    }
}

TEST(TestPlacementAdNetwork, LoadsFailBeforeInitialisationAndForUnknownPlacements) {
    AdsWorld w;
    auto recorder = std::make_shared<PlacementRecorder>();
    w.ads().placement().load("Inter", recorder);
    w.run(0.6);
    w.ads().placement().initialize("1234", false, true, recorder);
    w.run(0.6);
    w.ads().placement().load("Nowhere", recorder);
    w.ads().placement().load("Inter", recorder);
    w.run(0.6);
    // The first load fails for good: initialising later does not revive it, and the single "loaded
    // Inter" belongs to the request made afterwards.
    EXPECT_EQ(recorder->lines, (Lines{"load failed Inter INITIALIZE_FAILED", "init complete",
                                      "load failed Nowhere INVALID_ARGUMENT", "loaded Inter"}));
}

TEST(TestPlacementAdNetwork, ScriptedLoadOutcomesPerPlacement) {
    yk::TestAdSettings s = adstest::placementSettings();
    // Each load uses up one scripted outcome. Four loads meet three entries, so the third stays
    // silent and the fourth, past the end of the script, fills: three lines in all.
    s.loads["placement.Inter"] = {{"nofill"}, {"error"}, {"never"}};
    Placement p(s);
    for (int i = 0; i < 4; ++i) {
        p.load("Inter");
        p.world.run(0.6);
    }
    EXPECT_EQ(p.recorder->lines, (Lines{"load failed Inter NO_FILL",
                                        "load failed Inter INTERNAL_ERROR", "loaded Inter"}));
}

TEST(TestPlacementAdNetwork, AShowNeedsALoadedPlacementAndAFreeScreen) {
    Placement p;
    p.show("Inter");
    p.load("Inter");
    p.load("Reward");
    p.world.run(0.6);
    p.show("Inter");
    p.show("Reward");  // the interstitial is on screen
    p.world.run(2.1);
    EXPECT_EQ(p.recorder->lines,
              (Lines{"show failed Inter NOT_READY", "loaded Inter", "loaded Reward", "start Inter",
                     "show failed Reward ALREADY_SHOWING", "complete Inter COMPLETED"}));
    p.recorder->lines.clear();
    p.show("Inter");  // a shown placement must load again
    p.world.run(0.1);
    EXPECT_EQ(p.recorder->lines, (Lines{"show failed Inter NOT_READY"}));
}

TEST(TestPlacementAdNetwork, RewardedEndingsReportTheirCompletionState) {
    struct Case {
        const char* ending;
        Lines lines;
    };
    // A click adds a line without replacing the completion, and a failed show never reports a
    // start.
    const Case cases[] = {
        {"complete", {"start Reward", "complete Reward COMPLETED"}},
        {"skip", {"start Reward", "complete Reward SKIPPED"}},
        {"click", {"start Reward", "click Reward", "complete Reward COMPLETED"}},
        {"fail", {"show failed Reward VIDEO_PLAYER_ERROR"}},
    };
    for (const Case& c : cases) {
        yk::TestAdSettings s = adstest::placementSettings();
        s.shows["placement.Reward"] = {{c.ending}};
        Placement p(s);
        p.load("Reward");
        p.world.run(0.6);
        p.recorder->lines.clear();
        p.show("Reward");
        p.world.run(1.0);
        // A skip ends early; a finished video runs its whole countdown.
        const bool early = std::string(c.ending) == "fail" || std::string(c.ending) == "skip";
        if (!early) {
            EXPECT_TRUE(p.world.server().isShowing()) << c.ending;
        }
        p.world.run(5);
        EXPECT_EQ(p.recorder->lines, c.lines) << c.ending;
        EXPECT_FALSE(p.world.server().isShowing());
    }
}

TEST(TestPlacementAdNetwork, ABannerPlacementTakesTheStripAndStaysLoaded) {
    Placement p;
    p.load("Strip");
    p.world.run(0.6);
    p.show("Strip");
    p.world.run(0.1);
    ASSERT_NE(p.world.server().currentBanner(), nullptr);
    EXPECT_EQ(p.world.server().currentBanner()->network, "placement");
    // A banner does not occupy the full-screen slot, so isShowing stays false while the strip is
    // up.
    EXPECT_FALSE(p.world.server().isShowing());
    EXPECT_TRUE(p.world.server().clickBanner());
    // No load comes before this second show, yet it starts again, unlike an interstitial, which
    // one showing uses up.
    p.show("Strip");
    p.world.run(0.1);
    EXPECT_EQ(p.recorder->lines,
              (Lines{"loaded Strip", "start Strip", "click Strip", "start Strip"}));
}

TEST(TestPlacementAdNetwork, AListenerGoneBeforeItsReportIsSkipped) {
    Placement p;
    p.load("Inter");
    // The fixture lets go of its recorder while the load is pending. The event counted below comes
    // from the world, so it shows the load finishing without a listener.
    p.recorder.reset();
    p.world.run(0.6);  // nothing to call, nothing to crash
    EXPECT_EQ(p.world.countAdEvents("placement loaded interstitial Inter"), 1);
}

TEST(TestPlacementAdNetwork, FlakyFillIsTheSameForTheSameSeed) {
    auto outcomes = [](uint32_t seed) {
        yk::TestAdSettings s = adstest::placementSettings();
        s.policy = yk::AdFillPolicy::Flaky;
        s.seed = seed;
        Placement p(s);
        for (int i = 0; i < 24; ++i) p.load("Inter");
        p.world.run(0.6);
        return p.recorder->lines;
    };
    const Lines a = outcomes(5);
    EXPECT_EQ(a, outcomes(5));
    const auto fills = std::count(a.begin(), a.end(), "loaded Inter");
    // Comparing two runs would also pass if every load filled or every load failed. These bounds
    // require a mix: 1 to 23 of the 24 loads must fill.
    EXPECT_GT(fills, 0);
    EXPECT_LT(fills, 24);
}
