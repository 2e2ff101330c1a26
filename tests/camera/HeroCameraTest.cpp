#include <cmath>

#include "CameraFixture.h"

namespace game::test {
namespace {

using State = HeroCamera::CameraState;
using yk::Key;
using yk::Vec3;

constexpr float kEps = 1e-3f;

// --- ClampAngle -------------------------------------------------------------------------------

TEST(HeroCameraClampAngle, FoldsOneTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {10, -50, 60, 10},         {100, -50, 60, 60},      {-100, -50, 60, -50},
        {-400, -50, 60, -40},      {370, -50, 60, 10},      {720, -1000, 1000, 360},
        {-720, -1000, 1000, -360}, {360, -1000, 1000, 360}, {-360, -1000, 1000, -360},
        {10, 60, -50, 60},  // limits swapped by bad level data: min wins, no fault
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HeroCamera::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

// --- First activation ---------------------------------------------------------------------------

TEST_F(CameraFixture, FirstActivationStartsFromTheCamerasPoseAndFindsItsParts) {
    camObject->transform().setRotation(yk::math::euler(20, 30, 0));
    yk::SceneObject& armature = object("Armature", Vec3(0), ninja);
    object("head", Vec3(0, 1.6f, 0), &armature);
    yk::SceneObject& inner = object("Neck", Vec3(0), &armature);
    yk::SceneObject& lastHead = object("head", Vec3(0, 1.7f, 0), &inner);
    heroCam->heroDistance = 7;
    GameConstants::currentGameState = GameState::LevelObjective;  // set-up only, no step
    frame();

    EXPECT_EQ(heroCam->hero.get(), ninja);
    EXPECT_EQ(heroCam->hCtrl.get(), player);
    EXPECT_EQ(heroCam->cam.get(), camObject);
    EXPECT_NEAR(heroCam->xAngl, 30, kEps);  // the yaw from the camera's yaw
    EXPECT_NEAR(heroCam->yAngl, 20, kEps);  // and the pitch from its pitch
    // The near plane lies within the lens's clearance, so a wall at that clearance is not cut.
    EXPECT_LE(lens->nearClipPlane, heroCam->lensRadius);
    EXPECT_FLOAT_EQ(heroCam->curDist, 7);
    EXPECT_FLOAT_EQ(heroCam->desDist, 7);
    EXPECT_FLOAT_EQ(heroCam->finalDist, 7);
    EXPECT_EQ(heroCam->headBone.get(), &lastHead);
    EXPECT_FALSE(engine.app().cursorVisible());
}

TEST_F(CameraFixture, HeadBoneAndCameraFromTheLevelDataAreKept) {
    yk::SceneObject& other = object("Other Camera", Vec3(0));
    yk::SceneObject& chosen = object("Skull", Vec3(0, 1.5f, 0), ninja);
    object("head", Vec3(0, 1.7f, 0), ninja);
    heroCam->cam = &other;
    heroCam->headBone = &chosen;
    frame();
    EXPECT_EQ(heroCam->cam.get(), &other);
    EXPECT_EQ(heroCam->headBone.get(), &chosen);
}

// --- Modes --------------------------------------------------------------------------------------

TEST_F(CameraFixture, StandingStillOrbitsFromTheNextStepEvenAfterFirstPerson) {
    moving(true);
    frame();
    ASSERT_EQ(heroCam->camState, State::ThirdPerson);

    moving(false);
    heroCam->ChangeGameControls(State::FirstPerson);
    EXPECT_EQ(heroCam->camState, State::FirstPerson);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 80);
    frame();
    EXPECT_EQ(heroCam->camState, State::Orbit);
    EXPECT_FALSE(player->canRotate);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 80) << "the idle switch leaves the field of view alone";
}

TEST_F(CameraFixture, MovingOffLeavesOrbitForThirdPerson) {
    frame();
    ASSERT_EQ(heroCam->camState, State::Orbit);
    ASSERT_FALSE(player->canRotate);
    moving(true);
    frame();
    EXPECT_EQ(heroCam->camState, State::ThirdPerson);
    EXPECT_TRUE(player->canRotate);
}

TEST_F(CameraFixture, LeavingOrbitTurnsThePlayerTowardTheCameraHeading) {
    scripted->drag = {10, 0};  // 20 degrees a frame
    frame(3);
    scripted->drag = {0, 0};
    ASSERT_EQ(heroCam->camState, State::Orbit);
    ASSERT_NEAR(camObject->transform().eulerAngles().y, 60, 0.01f);
    ASSERT_NEAR(heroYaw(), 0, 0.01f);
    // The blend alone (a whole frame's third-person step would then set the heading outright).
    moving(true);
    heroCam->IdleOrbit();
    const float t = float(kFrame) * 35;
    const yk::Quat expected =
        glm::normalize(glm::lerp(yk::Quat(1, 0, 0, 0), yk::math::euler(0, 60, 0), t));
    EXPECT_NEAR(heroYaw(), yk::math::eulerAngles(expected).y, 0.05f);
    EXPECT_GT(heroYaw(), 30);
    EXPECT_LT(heroYaw(), 60);
    EXPECT_EQ(heroCam->camState, State::ThirdPerson);
    EXPECT_TRUE(player->canRotate);
}

TEST_F(CameraFixture, WithoutIdleOrbitAStandingPlayerKeepsThirdPerson) {
    heroCam->useIdleOrbit = false;
    frame(3);
    EXPECT_EQ(heroCam->camState, State::ThirdPerson);
    EXPECT_TRUE(player->canRotate);
}

TEST_F(CameraFixture, ModeKeysSetModeAndFieldOfView) {
    struct Case {
        std::vector<Key> keys;
        State state;
        float fov;
    };
    const Case cases[] = {
        {{Key::Digit1}, State::FirstPerson, 80},
        {{Key::Digit2}, State::Orbit, 70},
        {{Key::Digit3}, State::ThirdPerson, 70},
        {{Key::Digit3, Key::Digit1}, State::FirstPerson, 80},  // first match wins
        {{Key::Digit2, Key::Digit3}, State::Orbit, 70},
    };
    moving(true);
    frame();
    for (const Case& c : cases) {
        lens->fieldOfView = 10;
        heroCam->camState = c.state == State::ThirdPerson ? State::Orbit : State::ThirdPerson;
        scripted->press = c.keys;
        frame();
        EXPECT_EQ(heroCam->camState, c.state) << int(c.state);
        EXPECT_FLOAT_EQ(lens->fieldOfView, c.fov) << int(c.state);
    }
}

TEST_F(CameraFixture, ChangeGameControlsSetsFieldOfViewAndStepsAtOnce) {
    object("head", Vec3(0, 1.7f, 0), ninja);
    moving(true);
    frame();
    heroCam->ChangeGameControls(State::FirstPerson);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 80);
    // The first-person step has already put the lens at the head.
    EXPECT_NEAR(glm::distance(camPosition(), Vec3(0, 2.2f, 0.15f)), 0, kEps);
    heroCam->ChangeGameControls(State::ThirdPerson);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 70);
    EXPECT_LT(camPosition().z, -1) << "behind the player again";
    heroCam->ChangeGameControls(State::Orbit);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 70);
    EXPECT_EQ(heroCam->camState, State::Orbit);
}

TEST_F(CameraFixture, FirstPersonSitsAtTheHeadWithLastFramesAxes) {
    object("head", Vec3(0.2f, 1.7f, 0.1f), ninja);
    moving(true);
    frame();
    const yk::Transform& t = camObject->transform();
    scripted->drag = {10, 0};
    scripted->press = {Key::Digit1};
    const Vec3 forward = t.forward();
    const Vec3 up = t.up();
    frame();
    ASSERT_EQ(heroCam->camState, State::FirstPerson);
    const Vec3 expected = Vec3(0.2f, 1.7f, 0.1f) - forward * -0.15f + up * 0.5f;
    EXPECT_NEAR(glm::distance(camPosition(), expected), 0, kEps);
    EXPECT_FLOAT_EQ(heroCam->desDist, -0.15f);
    EXPECT_NEAR(t.eulerAngles().y, 20, 0.01f);
    EXPECT_NEAR(heroYaw(), 20, 0.01f) << "the player faces the camera's yaw";
}

// --- Angles -------------------------------------------------------------------------------------

struct PitchCase {
    State mode;
    float units;  // pitch input a frame, in touchpad units (pointer input is converted)
    float limit;
};

class PitchLimits : public CameraFixture, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchLimits, PitchStaysWithinTheModesLimitsFromClampBeforeUse) {
    const PitchCase c = GetParam();
    object("head", Vec3(0, 1.7f, 0), ninja);
    moving(c.mode != State::Orbit);
    frame();
    if (c.mode == State::FirstPerson) heroCam->ChangeGameControls(State::FirstPerson);
    if (c.mode == State::Orbit)
        scripted->mouseY = c.units * 10;  // 0.1 unit a pixel on the default 720-pixel screen
    else
        scripted->drag = {0, c.units};
    float reached = 0;
    for (int i = 0; i < 40; ++i) {
        frame();
        ASSERT_EQ(heroCam->camState, c.mode);
        const float pitch = camPitch();
        ASSERT_LE(std::abs(pitch), std::abs(c.limit) + 0.01f) << "frame " << i;
        reached = pitch;
    }
    EXPECT_NEAR(reached, c.limit, 0.01f);
    // The new input lands after the clamp, so the stored pitch sits one input past the limit.
    EXPECT_NEAR(heroCam->yAngl, c.limit - c.units * 2, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Modes, PitchLimits,
                         ::testing::Values(PitchCase{State::ThirdPerson, 5, -50},
                                           PitchCase{State::ThirdPerson, -5, 60},
                                           PitchCase{State::Orbit, 5, -50},
                                           PitchCase{State::Orbit, -5, 60},
                                           PitchCase{State::FirstPerson, 5, -50 / 1.5f},
                                           PitchCase{State::FirstPerson, -5, 60 / 1.1f}));

TEST_F(CameraFixture, InvertedPitchInputTurnsTheOtherWay) {
    moving(true);
    heroCam->invertMouseY = true;
    scripted->drag = {0, 5};
    frame(40);
    EXPECT_NEAR(camPitch(), 60, 0.01f);
}

TEST_F(CameraFixture, YawIsNeverWrapped) {
    moving(true);
    scripted->drag = {10, 0};  // 20 degrees a frame
    frame(40);
    // The first frame's input lands in its own step: 40 inputs in all.
    EXPECT_NEAR(heroCam->xAngl, 800, 0.01f);
    EXPECT_NEAR(camObject->transform().eulerAngles().y, 80, 0.01f);
    EXPECT_NEAR(heroYaw(), 80, 0.01f);
}

TEST_F(CameraFixture, LeftShiftFreezesPitchExceptInFirstPerson) {
    const struct {
        State mode;
        bool frozen;
    } cases[] = {{State::ThirdPerson, true}, {State::Orbit, true}, {State::FirstPerson, false}};
    frame();
    for (const auto& c : cases) {
        moving(c.mode != State::Orbit);
        heroCam->yAngl = 10;
        if (c.mode == State::FirstPerson) heroCam->ChangeGameControls(State::FirstPerson);
        if (c.mode == State::ThirdPerson) heroCam->ChangeGameControls(State::ThirdPerson);
        scripted->shift = true;
        scripted->drag = {0, 2};
        scripted->mouseY = 20;
        frame(3);
        ASSERT_EQ(heroCam->camState, c.mode);
        if (c.frozen)
            EXPECT_NEAR(heroCam->yAngl, 10, kEps) << int(c.mode);
        else
            EXPECT_NEAR(heroCam->yAngl, 10 - 3 * 4, kEps) << int(c.mode);
        scripted->shift = false;
        scripted->drag = {0, 0};
        scripted->mouseY = 0;
        frame();
    }
}

TEST_F(CameraFixture, OrbitPitchFollowsThePointerScaledToTheScreenHeight) {
    engine.input().setScreenSize({2560, 1440});
    frame();
    ASSERT_EQ(heroCam->camState, State::Orbit);
    heroCam->yAngl = 0;
    scripted->mouseY = 50;      // half the units of 50 pixels on a 720-pixel screen
    scripted->drag = {0, 100};  // the touchpad's vertical drag does not pitch the orbit
    frame();
    EXPECT_NEAR(heroCam->yAngl, -50 * 0.1f * 0.5f * 2, kEps);
}

// --- The player's heading
// -------------------------------------------------------------------------

TEST_F(CameraFixture, ThirdPersonFacesTheTargetGuardOrElseTheCameraYaw) {
    moving(true);
    ninja->transform().setRotation(yk::math::euler(0, 0, 10));  // a lean that must survive
    scripted->drag = {5, 0};
    frame(3);
    EXPECT_NEAR(heroYaw(), 30, 0.01f);
    EXPECT_NEAR(ninja->transform().eulerAngles().z, 10, 0.01f);

    yk::SceneObject& guard = object("Guard", Vec3(5, 3, 0));
    player->ememyForTarget = &guard;
    frame(2);
    EXPECT_NEAR(heroYaw(), 90, 0.01f) << "turns to the guard, upright";
    EXPECT_NEAR(heroCam->xAngl, 50, 0.01f) << "while the camera keeps its own yaw";

    engine.destroy(guard);
    frame(2);
    EXPECT_NEAR(heroYaw(), 70, 0.01f) << "a destroyed guard is no target";
}

TEST_F(CameraFixture, OrbitLeavesThePlayersHeadingAlone) {
    ninja->transform().setRotation(yk::math::euler(0, 45, 0));
    scripted->drag = {10, 0};
    frame(5);
    ASSERT_EQ(heroCam->camState, State::Orbit);
    EXPECT_NEAR(heroYaw(), 45, 0.01f);
    EXPECT_NEAR(camObject->transform().eulerAngles().y, 100, 0.01f);
}

// --- Distance and walls
// ----------------------------------------------------------------------------

TEST_F(CameraFixture, DistanceStartsAtHeroDistanceAndIsClampedToItsRange) {
    heroCam->heroDistance = 15;
    frame();
    EXPECT_FLOAT_EQ(heroCam->desDist, 10);
    // No wall: the distance eases from 15 toward 10.
    EXPECT_NEAR(heroCam->curDist, 15 + (10 - 15) * 0.1f, kEps);
    EXPECT_NEAR(glm::distance(camPosition(), pivot()), heroCam->curDist, kEps);
}

TEST_F(CameraFixture, AWallPullsTheCameraInAtOnceAndItEasesOutWhenTheWallRecedes) {
    frame();
    ASSERT_EQ(heroCam->camState, State::Orbit);
    ASSERT_NEAR(heroCam->curDist, 5, kEps);
    // The lens, a ball of lensRadius, stops where it touches a wall the sight line meets,
    // less the gap kept from walls.
    const float clearance = heroCam->lensRadius + heroCam->offsetFromWall;

    // The wall's face is 3 m behind the pivot, across the level sight line.
    yk::SceneObject& wall = box("Wall", Vec3(0, 2, -3.5f), Vec3(10, 6, 1));
    frame();
    EXPECT_NEAR(heroCam->curDist, 3 - clearance, kEps) << "pulled in the same frame";
    EXPECT_NEAR(camPosition().z, -3 + clearance, kEps);

    // Receding to 4 m: the camera eases out at zoomDampening per second.
    wall.transform().setPosition(Vec3(0, 2, -4.5f));
    const float near = 3 - clearance, far = 4 - clearance;
    frame();
    EXPECT_NEAR(heroCam->curDist, near + (far - near) * 0.1f, kEps);
    const float once = near + (far - near) * 0.1f;
    frame();
    EXPECT_NEAR(heroCam->curDist, once + (far - once) * 0.1f, kEps);

    // Gone: it eases toward the desired distance and gets there.
    wall.setActive(false);
    float last = heroCam->curDist;
    for (int i = 0; i < 100; ++i) {
        frame();
        ASSERT_GT(heroCam->curDist, last);
        ASSERT_LT(heroCam->curDist, 5);
        EXPECT_NEAR(5 - heroCam->curDist, (5 - last) * 0.9f, kEps);
        last = heroCam->curDist;
    }
    EXPECT_NEAR(heroCam->curDist, 5, 0.01f);
}

// Both modes test the lens's own way back: low cover the ball of the lens clears leaves the
// camera out, cover that reaches into it pulls it in, in third person as in orbit.
TEST_F(CameraFixture, CoverPullsTheCameraInOnlyWhereTheLensWouldTouchIt) {
    struct Case {
        float coverTop;  // the pivot, the level sight line's height, is at 1.67
        bool pulledIn;
    };
    for (const Case c : {Case{1.3f, false}, Case{1.5f, true}}) {
        for (State mode : {State::Orbit, State::ThirdPerson}) {
            yk::SceneObject& crate =
                box("Crate", Vec3(0, c.coverTop / 2, -3.5f), Vec3(4, c.coverTop, 1));
            heroCam->xAngl = 0;
            heroCam->yAngl = 0;
            moving(mode == State::ThirdPerson);
            frame(3);
            ASSERT_EQ(heroCam->camState, mode);
            if (c.pulledIn)
                EXPECT_LT(heroCam->curDist, 3.0f) << c.coverTop << " in mode " << int(mode);
            else
                EXPECT_NEAR(heroCam->curDist, 5, 0.01f) << c.coverTop << " in mode " << int(mode);
            engine.destroy(crate);
            moving(false);
            frame();
            heroCam->curDist = heroCam->finalDist = 5;
        }
    }
}

TEST_F(CameraFixture, ThirdPersonWallTestHoldsOnEveryHeading) {
    // A wall 4.5 m behind the player, whichever way he faces: the lens stays in front of it.
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f}) {
        const Vec3 back = -(yk::math::euler(0, yaw, 0) * yk::axis::kForward);
        yk::SceneObject& wall = box("Wall", back * 5.0f + Vec3(0, 2, 0), Vec3(12, 8, 1));
        wall.transform().setRotation(yk::math::euler(0, yaw, 0));
        heroCam->xAngl = yaw;
        heroCam->yAngl = 0;
        moving(true);
        frame(2);
        ASSERT_EQ(heroCam->camState, State::ThirdPerson);
        const float behind = glm::dot(camPosition() - ninja->transform().position(), back);
        EXPECT_LT(behind, 4.5f) << "yaw " << yaw;
        EXPECT_GT(behind, 3.5f) << "yaw " << yaw;
        EXPECT_FALSE(physics->linecast(lookPoint(), camPosition())) << "yaw " << yaw;
        engine.destroy(wall);
        frame();
    }
}

TEST_F(CameraFixture, ABeamAboveTheThirdPersonTestLineStillPullsTheCameraIn) {
    // The lowered third-person test passes under this beam; the lens's line goes through it.
    box("Beam", Vec3(0, 4.43f, -3.3f), Vec3(6, 0.4f, 0.4f));
    moving(true);
    frame();
    heroCam->yAngl = 40;
    frame(2);
    ASSERT_EQ(heroCam->camState, State::ThirdPerson);
    ASSERT_NEAR(camPitch(), 40, 0.01f);
    EXPECT_LT(heroCam->curDist, 4.5f);
    EXPECT_FALSE(physics->linecast(lookPoint(), camPosition()));
}

TEST_F(CameraFixture, ALowCameraStaysAboveTheFloor) {
    // Pitched fully up, the lens sinks behind the player toward the floor: in orbit (test line
    // from the look point, above the lens's own line) and in third person alike.
    box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    frame();
    for (State mode : {State::Orbit, State::ThirdPerson}) {
        moving(mode == State::ThirdPerson);
        for (float distance : {3.0f, 5.0f, 10.0f}) {
            heroCam->minDistance = heroCam->maxDistance = distance;
            heroCam->yAngl = -50;
            frame(3);
            ASSERT_EQ(heroCam->camState, mode);
            ASSERT_NEAR(camPitch(), -50, 0.01f);
            EXPECT_GT(camPosition().y, 0) << int(mode) << " at " << distance;
            EXPECT_FALSE(physics->linecast(lookPoint(), camPosition()))
                << int(mode) << " at " << distance;
        }
    }
}

TEST_F(CameraFixture, TheWallTestSeesOnlyItsLayers) {
    yk::SceneObject& wall = box("Wall", Vec3(0, 2, -3.5f), Vec3(10, 6, 1));
    wall.setLayer(5);
    heroCam->collisionLayers = ~(1u << 5);
    frame(2);
    EXPECT_NEAR(heroCam->curDist, 5, kEps);
    heroCam->collisionLayers = 1u << 5;
    frame();
    EXPECT_NEAR(heroCam->curDist, 3 - heroCam->lensRadius - heroCam->offsetFromWall, kEps);
}

// Backed up against a wall, the lens would sit in the ninja's head: it rises over him instead,
// as far as a ceiling lets it.
TEST_F(CameraFixture, BackedUpToAWallTheLensRisesOverTheNinjaUpToTheCeiling) {
    box("Wall", Vec3(0, 2, -0.8f), Vec3(10, 6, 1));  // face 0.3 m behind the ninja
    frame(2);
    ASSERT_LT(heroCam->curDist, 0.1f);
    EXPECT_GT(camPosition().y, pivot().y + 0.5f);
    EXPECT_GT(glm::distance(camPosition(), pivot()), 0.5f) << "out of his head";

    box("Ceiling", Vec3(0, pivot().y + 0.5f + 0.5f, 0), Vec3(10, 1, 10));  // 0.5 m over him
    frame(2);
    EXPECT_LT(camPosition().y, pivot().y + 0.5f - heroCam->lensRadius + kEps);
    EXPECT_GT(camPosition().y, pivot().y);
}

// The ninja's own body, where the physics still has it from the last step (root motion has
// carried him on since), is no wall.
TEST_F(CameraFixture, TheNinjasOwnBodyLeftBehindIsPassed) {
    yk::SceneObject& body = object("Body", Vec3(0, 1, -0.6f), ninja);
    body.addComponent<yk::BoxCollider>()->setSize(Vec3(0.6f, 1.8f, 0.6f));
    frame(2);
    EXPECT_NEAR(heroCam->curDist, 5, kEps);
    box("Wall", Vec3(0, 2, -3.5f), Vec3(10, 6, 1));
    frame();
    EXPECT_NEAR(heroCam->curDist, 3 - heroCam->lensRadius - heroCam->offsetFromWall, kEps)
        << "the wall past it still counts";
}

// Handing back (after a cut-scene flight or a shot's own camera) puts the view behind the
// ninja, at the level's starting pitch and the normal distance, at once.
TEST_F(CameraFixture, AHandBackPutsTheViewBehindTheNinjaAtItsNormalDistance) {
    camObject->transform().setRotation(yk::math::euler(12, 0, 0));
    frame();
    heroCam->xAngl = 200;
    heroCam->yAngl = -40;
    heroCam->curDist = heroCam->finalDist = 0.5f;
    ninja->transform().setRotation(yk::math::euler(0, 70, 0));
    heroCam->HandBack();
    EXPECT_NEAR(heroCam->xAngl, 70, kEps);
    EXPECT_NEAR(heroCam->yAngl, 12, kEps);
    EXPECT_NEAR(heroCam->curDist, heroCam->heroDistance, kEps);
    const Vec3 toLens = camPosition() - pivot();
    EXPECT_NEAR(glm::length(toLens), heroCam->heroDistance, kEps);
    EXPECT_LT(glm::dot(toLens, ninja->transform().forward()), -4) << "behind him";
}

// Facing a guard, the ninja may be turned toward the camera; the view swings round behind him
// on its own, unless the player is looking round himself.
TEST_F(CameraFixture, FacingAGuardTheViewSwingsRoundBehindTheNinja) {
    yk::SceneObject& guard = object("Guard", Vec3(0, 0, -3));  // behind, toward the camera
    player->ememyForTarget = &guard;
    heroCam->xAngl = 0;
    moving(true);
    frame(2);
    ASSERT_EQ(heroCam->camState, State::ThirdPerson);
    EXPECT_NEAR(std::abs(heroYaw() - 180), 0, 1) << "turned to the guard";
    frame(100);  // 2 s
    const float off = std::fmod(std::abs(heroCam->xAngl - 180), 360.0f);
    EXPECT_LT(std::min(off, 360 - off), 5) << "the view followed round behind him";

    // Looking round wins.
    const float before = heroCam->xAngl;
    scripted->drag = {2, 0};
    frame(10);
    scripted->drag = {0, 0};
    EXPECT_NEAR(heroCam->xAngl, before + 10 * 2 * heroCam->xSpeed * 0.02f, 0.5f);
}

// --- Game state --------------------------------------------------------------------------------

TEST_F(CameraFixture, OutsideGamePlayTheCameraDoesNotMove) {
    moving(true);
    frame(2);
    const yk::Vec3 position = camPosition();
    const yk::Quat rotation = camObject->transform().rotation();
    const float yaw = heroCam->xAngl;
    for (GameState s : {GameState::LevelCompleted, GameState::LevelFailed, GameState::LevelPaused,
                        GameState::LevelObjective}) {
        GameConstants::currentGameState = s;
        scripted->drag = {10, 10};
        scripted->press = {Key::Digit1};
        moving(false);
        frame(3);
        heroCam->ChangeGameControls(State::Orbit);
        heroCam->ChangeGameControls(State::ThirdPerson);
        EXPECT_EQ(camPosition(), position) << int(s);
        EXPECT_EQ(camObject->transform().rotation(), rotation) << int(s);
        EXPECT_EQ(heroCam->xAngl, yaw) << int(s);
        EXPECT_EQ(heroCam->camState, State::ThirdPerson) << int(s);
        EXPECT_TRUE(player->canRotate) << int(s);
    }
    GameConstants::currentGameState = GameState::GamePlay;
    frame();
    EXPECT_NE(heroCam->xAngl, yaw);
}

TEST_F(CameraFixture, WithoutACameraOrPlayerControllerNothingBreaks) {
    camObject->setActive(false);
    heroCam->cam = nullptr;
    yk::SceneObject& loner = object("Loner", Vec3(0));
    HeroCamera* alone = loner.addComponent<HeroCamera>();
    scripted->drag = {3, 3};
    frame(3);
    heroCam->ChangeGameControls(State::FirstPerson);
    alone->ChangeGameControls(State::FirstPerson);
    frame(3);
    EXPECT_FALSE(heroCam->cam);
    EXPECT_EQ(alone->camState, State::FirstPerson) << "no controller: no idle orbit";
}

}  // namespace
}  // namespace game::test
