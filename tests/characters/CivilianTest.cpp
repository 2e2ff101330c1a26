/*
 * Plays small scenes with civilians in a GuardYard and checks how they walk, take fright, pray,
 * escape, die and cheer. A test describes its objects as JSON, lets the yard build them, then
 * advances it by frames or seconds and reads the components' fields, clips and positions. Events
 * are brought about by moving the player, opening a door, dropping a weapon or writing to
 * GameConstants, whose values are shared by the whole program and not held by the yard. Since some
 * civilians are removed from the scene during a run, a component pointer may be used only while
 * its object still exists.
 */
#include <gtest/gtest.h>

#include <set>

#include "GuardYard.h"
#include "characters/ChangeCivillionAnimations.h"
#include "characters/CivillionAI.h"
#include "gameflow/Door.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace guardtest;
using game::CivillionAI;
using game::GameConstants;
using game::GameState;

namespace {

// Corners in walking order, 12 m apart. A man starting at (-5, 0, 5) is about 1.4 m from corner 0,
// so that is the first within reach.
const std::vector<Vec3> kSquare = {{-6, 0, 6}, {6, 0, 6}, {6, 0, -6}, {-6, 0, -6}};

// Looks the object up by name on each call and gives null once it is gone or if it has no
// CivillionAI.
CivillionAI* civilian(GuardYard& yard, const std::string& name) {
    yk::SceneObject* o = yard.engine.find(name);
    return o ? o->getComponent<CivillionAI>() : nullptr;
}

// The reference is by name, so a scene using these fields must call its way-point group "Walk".
const json kGroup = {{"patrolWayPoints", {{"ref", "Walk"}}}};

}  // namespace

// The first way-point in child order within 10 m; farther from all, any but the last.
TEST(Civilians, StartsAtTheNearestWayPointOrAnyButTheLast) {
    {
        // The distances from the man are about 19.8 m, 4 m and 1 m: point 0 is out of reach, and
        // point 1 is taken although point 2 is nearer.
        GuardYard yard(
            std::vector<json>{wayPointGroup("Walk", {{-14, 0, 14}, {-4, 0, 0}, {0, 0, 1}}),
                              civilianObject("Man", {0, 0, 0}, kGroup)});
        ASSERT_TRUE(yard.ok()) << yard.error;
        yard.frames(1);
        EXPECT_EQ(civilian(yard, "Man")->wayPointIndex, 1) << "first within reach, not nearest";
        const float wait = civilian(yard, "Man")->atTargetWaitTime;
        EXPECT_GE(wait, 1.0f);
        EXPECT_LE(wait, 10.0f);
    }
    std::set<int> picked;
    // All three points lie about 19.8 m away, so the start is left to chance. Eight seeds are
    // tried because one run shows only one pick; the set must end up holding both allowed indices.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        GuardYard yard(
            std::vector<json>{wayPointGroup("Walk", {{-14, 0, 14}, {14, 0, 14}, {14, 0, -14}}),
                              civilianObject("Man", {0, 0, 0}, kGroup)});
        ASSERT_TRUE(yard.ok()) << yard.error;
        // Must come before the first frame, as that is when the starting way-point is drawn.
        yard.engine.random().seed(seed);
        yard.frames(1);
        picked.insert(civilian(yard, "Man")->wayPointIndex);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1})) << "never the last of three";
}

// Wandering from way-point to way-point never picks the last one by chance.
TEST(Civilians, WanderingNeverPicksTheLastWayPoint) {
    GuardYard yard(std::vector<json>{wayPointGroup("Walk", {{-3, 0, 0}, {3, 0, 0}, {0, 0, 12}}),
                                     civilianObject("Man", {-3, 0, 1}, kGroup)});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    CivillionAI* man = civilian(yard, "Man");
    std::set<int> visited;
    for (int i = 0; i < int(15 / GuardYard::kFrame); ++i) {
        // Holds the wait at 0.1 s in place of the 1 to 10 s drawn at the start, so that many more
        // choices fit into the 15 s.
        man->atTargetWaitTime = 0.1f;
        yard.frames(1);
        visited.insert(man->wayPointIndex);
    }
    EXPECT_EQ(visited, (std::set<int>{0, 1}));
}

// Terror: 2 s of "terrified", then a run to the next way-point; a later approach may
// terrify again.
TEST(Civilians, TerrifiedThenRunsToTheNextWayPoint) {
    GuardYard yard(std::vector<json>{wayPointGroup("Walk", kSquare),
                                     civilianObject("Man", {-5, 0, 5}, kGroup)});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.seconds(0.5);
    CivillionAI* man = civilian(yard, "Man");
    // Read before the fright, because the run afterwards goes to the way-point following this one.
    const int index = man->wayPointIndex;
    yard.placePlayer(man->transform().position() + Vec3(1, 0, 0));
    yard.frames(3);
    ASSERT_TRUE(man->isTerrified);
    EXPECT_TRUE(yard.engine.find("Man")->getComponent<yk::ClipPlayer>()->isPlaying("terrified"));
    EXPECT_FLOAT_EQ(man->nav->speed, 0.0f);
    // With the three frames already run this is just past the 2 s of terror, so the run has begun
    // but is still on its first leg.
    yard.seconds(2.0);
    EXPECT_FALSE(man->isTerrified);
    // The index wraps round, so after corner 3 comes corner 0.
    EXPECT_EQ(man->wayPointIndex, (index + 1) % 4);
    EXPECT_FLOAT_EQ(man->nav->speed, 2.0f) << "runs off";
}

// A priest prays and gives the shield, then is gone; with the shield up he only pauses.
TEST(Civilians, PriestPraysUnlessTheShieldIsUp) {
    for (const bool shieldUp : {false, true}) {
        json fields = kGroup;
        fields["isPriest"] = true;
        GuardYard yard(
            std::vector<json>{wayPointGroup("Walk", kSquare),
                              civilianObject("Priest", {-5, 0, 5}, fields, "models/priest.glb")});
        ASSERT_TRUE(yard.ok()) << yard.error;
        yard.seconds(0.5);
        // Set before the player comes near, since the choice between praying and pausing is made
        // when the priest is terrified.
        GameConstants::isShieldVisible = shieldUp;
        CivillionAI* priest = civilian(yard, "Priest");
        yard.placePlayer(priest->transform().position() + Vec3(1, 0, 0));
        yard.frames(3);
        ASSERT_TRUE(priest->isTerrified);
        EXPECT_EQ(yard.engine.find("Priest")->getComponent<yk::ClipPlayer>()->isPlaying("dua"),
                  !shieldUp);
        // Long enough for either outcome: the prayer has ended and removed him, or the pause is
        // over.
        yard.seconds(4.1);
        if (shieldUp) {
            ASSERT_NE(yard.engine.find("Priest"), nullptr);
            EXPECT_FALSE(priest->isTerrified);
        } else {
            // The priest pointer must not be used here, because its object has been destroyed.
            EXPECT_EQ(yard.engine.find("Priest"), nullptr) << "gone after praying";
        }
    }
}

// A prisoner stands until his door opens, then walks out and is gone at the exit.
TEST(Civilians, PrisonerLeavesOnceHisDoorOpens) {
    json door = {{"name", "LockupGate"}, {"components", {{{"type", "Door"}}}}};
    json exit = wayPoint("Exit", {0, 0, 8});
    json fields = {{"isPrisoner", true},
                   {"mDoor", {{"ref", "LockupGate"}}},
                   {"mExitPoint", {{"ref", "Exit"}}}};
    GuardYard yard(std::vector<json>{
        door, exit, civilianObject("Prisoner", {0, 0, 0}, fields, "models/prisoner.glb")});
    ASSERT_TRUE(yard.ok()) << yard.error;
    // With the door shut he must stay within 0.1 m of his place for these two seconds.
    yard.seconds(2);
    CivillionAI* prisoner = civilian(yard, "Prisoner");
    EXPECT_LT(GuardYard::flatDistance(prisoner->transform().position(), {0, 0, 0}), 0.1f);
    yard.engine.find("LockupGate")->getComponent<game::Door>()->isGateOpen = true;
    yard.seconds(1);
    // Checked before the pointer is used again. One second is too short to cover the 8 m to the
    // exit, so being gone already would mean that he had not walked there.
    ASSERT_NE(yard.engine.find("Prisoner"), nullptr) << "walks out, is not placed there";
    EXPECT_TRUE(prisoner->isTrackOnExitPoint);
    EXPECT_GT(prisoner->transform().position().z, 0.5f);
    EXPECT_TRUE(yard.runUntil(8, [&] { return yard.engine.find("Prisoner") == nullptr; }));
}

// A prisoner terrified in his cell stands again; terrified on his way out, he runs on to
// his exit once the terror is over (he has no way-point group to run along instead).
TEST(Civilians, ATerrifiedPrisonerGoesOnToHisExit) {
    json door = {{"name", "LockupGate"}, {"components", {{{"type", "Door"}}}}};
    // The exit is 12 m off, which leaves him room to be frightened on the way before he reaches
    // it.
    json exit = wayPoint("Exit", {0, 0, 12});
    json fields = {{"isPrisoner", true},
                   {"mDoor", {{"ref", "LockupGate"}}},
                   {"mExitPoint", {{"ref", "Exit"}}}};
    GuardYard yard(std::vector<json>{
        door, exit, civilianObject("Prisoner", {0, 0, 0}, fields, "models/prisoner.glb")});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.seconds(1);
    CivillionAI* prisoner = civilian(yard, "Prisoner");
    const yk::ClipPlayer& clips = *yard.engine.find("Prisoner")->getComponent<yk::ClipPlayer>();

    yard.placePlayer({1, 0, 0});
    yard.frames(3);
    ASSERT_TRUE(prisoner->isTerrified);
    // The player is taken about 11 m away, so that he does not terrify the prisoner again as soon
    // as the first fright ends.
    yard.placePlayer({-8, 0, -8});
    yard.seconds(2.2);
    EXPECT_FALSE(prisoner->isTerrified);
    EXPECT_TRUE(clips.isPlaying("idle")) << "stands in his cell again";

    yard.engine.find("LockupGate")->getComponent<game::Door>()->isGateOpen = true;
    yard.seconds(1.5);
    ASSERT_TRUE(prisoner->isTrackOnExitPoint);
    yard.placePlayer(prisoner->transform().position() + Vec3(1, 0, 0));
    yard.frames(3);
    ASSERT_TRUE(prisoner->isTerrified) << "terrified again on his way out";
    EXPECT_FLOAT_EQ(prisoner->nav->speed, 0.0f);
    yard.placePlayer({-8, 0, -8});
    yard.seconds(2.2);
    // The exit flag has to outlast the fright: with it he takes up his run again, whereas in the
    // closed cell he went back to "idle".
    EXPECT_FALSE(prisoner->isTerrified);
    EXPECT_FLOAT_EQ(prisoner->nav->speed, 2.0f) << "runs on";
    EXPECT_TRUE(clips.isPlaying("run"));
    EXPECT_TRUE(yard.runUntil(10, [&] { return yard.engine.find("Prisoner") == nullptr; }))
        << "gone at his exit";
}

// Death is counted once, logged, and nothing moves the body afterwards.
TEST(Civilians, DiesOnceAndStaysDown) {
    int logged = 0;
    const int listener = yk::Log::addListener([&](yk::Log::Level, std::string_view line) {
        // The whole line is compared, so only this man's death is counted and other log output is
        // ignored.
        if (line == "Died:Man") ++logged;
    });
    GuardYard yard(std::vector<json>{wayPointGroup("Walk", kSquare),
                                     civilianObject("Man", {-5, 0, 5}, kGroup)});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.seconds(1);
    CivillionAI* man = civilian(yard, "Man");
    man->showDiedCivilion();
    // The second call must change nothing: both the counter and the log stay at one.
    man->showDiedCivilion();
    EXPECT_EQ(GameConstants::CivillionDiedCounter, 1);
    EXPECT_EQ(logged, 1);
    yk::SceneObject& o = man->sceneObject();
    // With both colliders off and the body kinematic, neither contacts nor gravity can shift him
    // where he lies.
    EXPECT_FALSE(o.getComponent<yk::BoxCollider>()->enabled());
    EXPECT_FALSE(o.getComponent<yk::SphereCollider>()->enabled());
    EXPECT_TRUE(man->reg->isKinematic());
    const Vec3 at = o.transform().position();
    yard.seconds(21);  // past the 20 s advance
    EXPECT_LT(GuardYard::flatDistance(o.transform().position(), at), 0.05f);
    yk::Log::removeListener(listener);
}

// A thrown weapon hitting a civilian kills him and is destroyed.
TEST(Civilians, AThrownWeaponKills) {
    // The weapon starts 3 m straight above the man, who has no way-points to walk to and so stays
    // beneath it.
    json weapon = {{"name", "Shuriken"},
                   {"tag", "Weapon"},
                   {"position", {0, 3, 0}},
                   {"components",
                    {{{"type", "Rigidbody"}, {"mass", 0.2}},
                     {{"type", "BoxCollider"}, {"size", {0.3, 0.1, 0.3}}},
                     {{"type", "PlayerWeapon"}, {"currentWeapon", "Surriken"}}}}};
    GuardYard yard(std::vector<json>{civilianObject("Man", {0, 0, 0}, {}), weapon});
    ASSERT_TRUE(yard.ok()) << yard.error;
    ASSERT_TRUE(yard.runUntil(2, [&] { return civilian(yard, "Man")->isDied; }));
    // One more frame lets the weapon's destruction take effect before it is looked up.
    yard.frames(1);
    EXPECT_EQ(yard.engine.find("Shuriken"), nullptr);
    EXPECT_EQ(GameConstants::CivillionDiedCounter, 1);
}

// Cheering bystanders alternate their clips, and only cheer "Victory" once the level is won.
TEST(Civilians, BystandersCheerVictoryOnceTheLevelIsWon) {
    json bystander = {{"name", "Fan"},
                      {"position", {3, 0, 3}},
                      {"components",
                       {{{"type", "ClipPlayer"}, {"model", "models/civilian_woman.glb"}},
                        {{"type", "ChangeCivillionAnimations"}, {"pPlayer", {{"ref", "Ninja"}}}}}}};
    GuardYard yard(std::vector<json>{bystander});
    ASSERT_TRUE(yard.ok()) << yard.error;
    yard.frames(1);
    auto* clips = yard.engine.find("Fan")->getComponent<yk::ClipPlayer>();
    auto* fan = yard.engine.find("Fan")->getComponent<game::ChangeCivillionAnimations>();
    // Either clip may come first, so the test accepts both and only asks that the clip agrees with
    // isVictory.
    EXPECT_EQ(clips->isPlaying("Victory"), fan->isVictory);
    EXPECT_NE(clips->isPlaying("Clapping"), fan->isVictory);
    // Faces the player at (0, 0, -12).
    const Vec3 toPlayer = glm::normalize(Vec3(0, 0, -12) - Vec3(3, 0, 3));
    // A dot product above 0.99 means that he faces within about 8 degrees of the player.
    EXPECT_GT(glm::dot(yard.engine.find("Fan")->transform().forward(), toPlayer), 0.99f);

    GameConstants::currentGameState = GameState::LevelCompleted;
    // Samples at 3.4, 6.8, 10.2 and 13.6 s after the win. A bystander still alternating could pass
    // a single look, so several are taken.
    for (int cycle = 0; cycle < 4; ++cycle) {
        yard.seconds(3);
        yard.seconds(0.4);  // past the cross-fade
        EXPECT_TRUE(clips->isPlaying("Victory"));
        EXPECT_FALSE(clips->isPlaying("Clapping"));
    }
}
