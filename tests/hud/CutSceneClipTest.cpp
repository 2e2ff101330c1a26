/*
 * Checks the timing of the cut-scene clips from their files alone, without running an engine. Each
 * test walks a clip's events in order and keeps freeAt, the earliest moment at which the next
 * event may come, worked out from the length of the text just shown. An event before freeAt would
 * cut a text off, and an end more than a second after it would leave an idle tail. Longer texts
 * therefore need later events in the clips.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gameflow/GameConstants.h"
#include "hud/CutSceneController.h"
#include "platform/animation/Model.h"

namespace {

using game::CutSceneController;
using game::GameConstants;

// Typing keeps its pace in game time; at four frames a second it ends two frames late at most.
constexpr double kLate = 0.5;

// A file that cannot be loaded marks the test as failed but still returns null, so callers assert
// on the result before using it.
std::shared_ptr<yk::Model> load(const std::string& file) {
    std::string error;
    auto model =
        yk::Model::loadFile(std::string(YK_SOURCE_DIR) + "/assets/templates/" + file, error);
    EXPECT_TRUE(model) << file << ": " << error;
    return model;
}

// Each level-start clip shows its level's texts in order, each typed and read before the next
// one comes, and ends the cut scene after the last has gone.
TEST(CutSceneClips, LevelStartClipsShowEveryTextInTimeAndEnd) {
    auto model = load("CutSceneFlights.json");
    ASSERT_TRUE(model);
    for (int level = 0; level < CutSceneController::kLevels; ++level) {
        SCOPED_TRACE(level);
        const yk::AnimationClip* clip = model->findClip("CutSceneLevel" + std::to_string(level));
        ASSERT_NE(clip, nullptr);
        const auto& texts = CutSceneController::openingTexts()[size_t(level)];
        size_t shown = 0;
        double freeAt = 0;
        for (const yk::ClipEvent& e : clip->events) {
            if (e.operation == "SkipCutScene") {
                EXPECT_GE(e.time, freeAt);
                // Compares addresses, which works because e refers to the element inside the
                // vector. It proves that the skip is the last event, not merely that one exists.
                EXPECT_EQ(&e, &clip->events.back());
                continue;
            }
            ASSERT_EQ(e.operation, "showNextCutSceneText");
            ASSERT_LT(shown, texts.size());
            EXPECT_GE(e.time, freeAt) << "text " << shown << " starts before the last has gone";
            const double hideDelay = e.argument.get<double>();
            // One second before the first letter, 0.05 s a letter, then the allowance for slow
            // frames. A text of 40 letters gives 1.0 + 2.0 + 0.5 = 3.5, so its dialog must stay
            // for at least 5.5 s.
            const double typing = 1.0 + double(texts[shown].size()) * 0.05 + kLate;
            EXPECT_GE(hideDelay, typing + 2.0) << "text " << shown << " hides before it is read";
            // The extra 0.1 s covers the dialog's second hiding. An event at 2.0 with a delay of
            // 5.5 keeps the next one back until 7.6.
            freeAt = e.time + hideDelay + 0.1;
            ++shown;
        }
        size_t nonEmpty = 0;
        // Empty entries need no event. As shown indexes the row from its start, they have to stand
        // after the real texts.
        for (const auto& t : texts) nonEmpty += !t.empty();
        EXPECT_EQ(shown, nonEmpty);
        ASSERT_FALSE(clip->events.empty());
        EXPECT_EQ(clip->events.back().operation, "SkipCutScene");
        EXPECT_LT(clip->events.back().time, freeAt + 1.0) << "no long tail after the texts";
    }
}

// The cut-scene camera of each level with texts types all of them and hands back at its end;
// its challenge flight types the challenge's one text.
TEST(CutSceneClips, CameraClipsTypeTheirTextsThenHandBack) {
    const int perLevel = GameConstants::cutSceneTextsPerLevel;
    for (int level : {0, 1, 2, 3, 4, 9}) {
        auto model = load("CutSceneCameraLevel" + std::to_string(level) + ".json");
        ASSERT_TRUE(model);
        for (const bool challenge : {false, true}) {
            SCOPED_TRACE(std::to_string(level) + (challenge ? " challenge" : ""));
            // The level texts lie in one flat table, perLevel entries to a level, so text 1 of
            // level 2 is entry 2 * perLevel + 1. The challenge has a table of its own, indexed
            // directly.
            auto text = [&](int id) -> const std::string& {
                return challenge ? GameConstants::cutSceneDungeonTexts[size_t(id)]
                                 : GameConstants::cutSceneTexts[size_t(level * perLevel + id)];
            };
            const int count =
                challenge ? int(GameConstants::cutSceneDungeonTexts.size()) : perLevel;
            const yk::AnimationClip* clip =
                model->findClip(challenge ? "CutSceneCameraChallenge" : "CutSceneCameraFlight");
            ASSERT_NE(clip, nullptr);
            std::vector<int> ids;
            double freeAt = 0;
            for (const yk::ClipEvent& e : clip->events) {
                EXPECT_GE(e.time, freeAt);
                if (e.operation == "BackToPlay") continue;
                ASSERT_EQ(e.operation, "showText");
                // Here the argument is the number of the text, not a hiding delay as in the
                // level-start clips.
                const int id = e.argument.get<int>();
                ASSERT_LT(id, count);
                ids.push_back(id);
                // These texts type at 0.1 s a letter and get 2.5 s of reading. For 30 letters from
                // time 0 that is 1.0 + 3.0 + 0.5 + 2.5 = 7.0.
                freeAt = e.time + 1.0 + double(text(id).size()) * 0.1 + kLate + 2.5;
            }
            // Numbers of the texts that are not empty, in rising order: if only text 1 were empty,
            // 0 and 2 would remain. Comparing whole lists catches a missing, repeated or swapped
            // text at once.
            std::vector<int> expected;
            for (int id = 0; id < count; ++id)
                if (!text(id).empty()) expected.push_back(id);
            EXPECT_EQ(ids, expected);
            ASSERT_FALSE(clip->events.empty());
            EXPECT_EQ(clip->events.back().operation, "BackToPlay");
            EXPECT_LT(clip->events.back().time, freeAt + 1.0) << "no long tail after the texts";
        }
    }
}

}  // namespace
