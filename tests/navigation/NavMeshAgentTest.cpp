/*
 * Runs navigation agents through real engine frames on a baked L-shaped floor and checks what game
 * code can observe: route, remaining distance, velocity and position. The fixture adds the
 * navigation world, lays the level and runs one frame, so a mesh is there before a test spawns its
 * agent. Tests then set a destination and advance simulated time themselves, in steps of one fixed
 * frame. Two tests build their own engine instead: one needs requests made before there is a mesh,
 * the other loads the same level twice from one save folder. The closing tests turn the roles
 * round: without a destination, the object leads and the agent follows.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "TestLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/NavigationWorld.h"

using namespace yk;
using namespace navtest;

namespace {

// A fixed step makes simulated time independent of how fast the machine runs the test.
constexpr double kFrame = 1.0 / 60;

// The engine owns the world module and the scene, so `world` and `scene` are borrowed pointers
// that live as long as the fixture. Each test gets a fresh fixture and with it an empty scene.
struct AgentLevel : ::testing::Test {
    Engine engine{{.headless = true, .saveDir = ::testing::TempDir() + "/navagent"}};
    NavigationWorld* world = nullptr;
    Scene* scene = nullptr;

    // The surface has its geometry before the frame runs, and one frame has to be enough to give
    // the world its mesh. If it is not, the failed ASSERT here keeps the test body from running.
    void SetUp() override {
        registerNavigationTypes(engine.types());
        world = &engine.addModule(std::make_unique<NavigationWorld>());
        scene = &engine.persistentScene();
        SceneObject& level = scene->createObject("Level");
        level.addComponent<NavMeshSurface>()->addGeometry(lCorridor());
        engine.runFrame(kFrame);
        ASSERT_TRUE(world->navMesh());
    }

    // The object is placed before the agent is added, so the component starts out at `at` and not
    // at the origin. The scene keeps ownership; the reference is only for the test's use.
    NavMeshAgent& spawn(const Vec3& at, const std::string& name = "Guard") {
        SceneObject& o = scene->createObject(name);
        o.transform().setPosition(at);
        return *o.addComponent<NavMeshAgent>();
    }
    // The frame count is cut to a whole number: run(0.5) gives 30 frames, and anything shorter
    // than a frame gives none.
    void run(double seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) engine.runFrame(kFrame);
    }
    // Runs until `done` holds or the time is up; false on time-out.
    template <class F>
    bool runUntil(double seconds, F done) {
        // The condition is tested after each frame, so one that already holds still costs a frame.
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            engine.runFrame(kFrame);
            if (done()) return true;
        }
        return false;
    }
    static Vec3 pos(const NavMeshAgent& a) { return a.transform().position(); }
};

TEST_F(AgentLevel, ReachesTheDestinationAndStopsAtItsStoppingDistance) {
    NavMeshAgent& a = spawn({2, 0, 2});
    a.stoppingDistance = 1.5f;
    const Vec3 goal(18, 0, 18);
    ASSERT_TRUE(a.setDestination(goal));
    // hasPath() has to be part of the condition: an agent without a route reports a remaining
    // distance of 0, which would pass the bound at once.
    ASSERT_TRUE(runUntil(20, [&] { return a.hasPath() && a.remainingDistance() <= 1.5f; }));
    run(1.0);
    EXPECT_LE(a.remainingDistance(), 1.5f);
    // Stopping begins at 1.5 m; the bound of 1.0 m leaves half a metre for braking.
    EXPECT_GT(glm::distance(pos(a), goal), 1.0f) << "went on past the stopping distance";
    EXPECT_LT(glm::length(a.velocity()), 0.01f);
    // A second look after another second tells a real rest from slow creeping. The route is kept
    // on arrival, so hasPath() does not mean that the agent is still walking.
    const Vec3 rest = pos(a);
    run(1.0);
    EXPECT_LT(glm::distance(pos(a), rest), 0.01f);
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(pos(a).y, 0.0f, 0.2f);
}

TEST_F(AgentLevel, RemainingDistanceMeasuresTheRouteNotTheStraightLine) {
    NavMeshAgent& a = spawn({2, 0, 2});
    const Vec3 goal(18, 0, 18);
    a.setDestination(goal);
    ASSERT_TRUE(runUntil(1, [&] { return a.hasPath(); }));
    const float expected = *world->navMesh()->pathLength(pos(a), goal);
    EXPECT_NEAR(a.remainingDistance(), expected, 0.5f);
    // The straight line is about 22.6 m, while going by the inner corner (16, 4) takes about 14.1
    // + 14.1 = 28.3 m, so a margin of 3 m separates the two measures clearly.
    EXPECT_GT(a.remainingDistance(), glm::distance(pos(a), goal) + 3.0f);
    // It shrinks as the agent walks.
    const float before = a.remainingDistance();
    run(1.0);
    // One second at full speed should take `speed` metres off the route; the tolerance of 1 m
    // absorbs the time spent speeding up.
    EXPECT_NEAR(a.remainingDistance(), before - a.speed * 1.0f, 1.0f);
}

// No frame is run in this test, so the route must come from setDestination itself and not from a
// later update. Before the call, the agent reports distance 0 and no path.
TEST_F(AgentLevel, ARouteIsThereAsSoonAsTheDestinationIsSet) {
    NavMeshAgent& a = spawn({2, 0, 2});
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    EXPECT_FALSE(a.hasPath());
    ASSERT_TRUE(a.setDestination({18, 0, 18}));
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(a.remainingDistance(), *world->navMesh()->pathLength({2, 0, 2}, {18, 0, 18}), 0.3f);
    EXPECT_FALSE(a.setDestination({60, 0, 60})) << "off the mesh";
}

TEST_F(AgentLevel, DisablingTheAgentFreezesIt) {
    NavMeshAgent& a = spawn({2, 0, 2});
    a.setDestination({18, 0, 18});
    run(0.5);
    // The agent must be moving first, or standing still afterwards would prove nothing.
    ASSERT_GT(glm::length(a.velocity()), 0.5f);
    a.setEnabled(false);
    const Vec3 frozen = pos(a);
    run(1.0);
    // The comparison is exact: a disabled agent must not write to its transform at all, not even a
    // small correction.
    EXPECT_EQ(pos(a), frozen);
    EXPECT_FALSE(a.hasPath());
    EXPECT_FALSE(a.pathPending());
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    EXPECT_EQ(a.velocity(), Vec3(0));
    // While disabled the agent refuses new requests, so a caller has to enable it before setting a
    // destination, as the end of this test does.
    EXPECT_FALSE(a.setDestination({18, 0, 2}));
    // Passing false leaves out the mesh triangles, and no lines means that the world holds no
    // route for the agent either.
    EXPECT_TRUE(world->debugGeometry(false).lines.empty());

    // Back on, it starts from where it was left.
    a.setEnabled(true);
    ASSERT_TRUE(a.setDestination({18, 0, 2}));
    run(0.5);
    EXPECT_GT(glm::distance(pos(a), frozen), 0.5f);
}

TEST_F(AgentLevel, WarpPlacesTheAgentOnTheMeshAndDropsItsRoute) {
    NavMeshAgent& a = spawn({2, 0, 2});
    a.setDestination({18, 0, 18});
    run(0.3);
    // The requested point hangs 1.5 m above the floor; the agent has to land at floor height with
    // x and z unchanged.
    ASSERT_TRUE(a.warp({18, 1.5f, 10}));
    EXPECT_NEAR(pos(a).x, 18.0f, 0.01f);
    EXPECT_NEAR(pos(a).y, 0.0f, 0.2f);
    EXPECT_FALSE(a.hasPath());
    // Running on shows that the old route is really gone: an agent that still had it would walk
    // off toward (18, 18).
    run(0.5);
    EXPECT_NEAR(pos(a).x, 18.0f, 0.05f);
    EXPECT_NEAR(pos(a).z, 10.0f, 0.05f);

    // A refused warp must leave the agent exactly where it was, not at some nearest point.
    const Vec3 before = pos(a);
    EXPECT_FALSE(a.warp({60, 0, 60}));
    EXPECT_EQ(pos(a), before);
}

TEST_F(AgentLevel, TurnsTowardItsHeadingAtItsAngularSpeed) {
    NavMeshAgent& a = spawn({2, 0, 2});
    // The way to (14, 0, 3) leads almost along +x, so facing -z starts the agent about 90 degrees
    // off its heading.
    a.transform().setRotation(math::lookRotation({0, 0, -1}));  // facing away
    a.angularSpeed = 90;
    a.setDestination({14, 0, 3});
    run(0.5);
    // Half a second at 90 degrees a second turns at most 45 degrees.
    EXPECT_GT(math::angle(a.transform().forward(), Vec3(1, 0, 0)), 40.0f);
    run(2.0);
    // After 2.5 s in all, 90 degrees a second is ample for the turn, so the agent should face the
    // way it walks; 0.9 allows about 26 degrees between the two.
    EXPECT_GT(glm::dot(a.transform().forward(), glm::normalize(a.velocity())), 0.9f);
}

TEST_F(AgentLevel, StopHaltsAndResumeGoesOn) {
    NavMeshAgent& a = spawn({2, 0, 2});
    a.setDestination({14, 0, 3});
    run(0.5);
    // The halt may take a few centimetres, hence the 0.05 m below. resume() is then called without
    // a new destination, so the route has to outlast the stop.
    a.stop();
    EXPECT_TRUE(a.isStopped());
    const Vec3 halted = pos(a);
    run(0.5);
    EXPECT_LT(glm::distance(pos(a), halted), 0.05f);
    a.resume();
    run(0.5);
    EXPECT_GT(glm::distance(pos(a), halted), 0.5f);
}

TEST_F(AgentLevel, SpeedZeroHoldsTheAgentWithItsRoute) {
    NavMeshAgent& a = spawn({2, 0, 2});
    a.setDestination({14, 0, 3});
    run(0.5);
    // A speed of zero is not the same as disabling: the agent brakes to a halt but keeps its route
    // and its remaining distance. The second that follows gives it time to brake before the
    // position is taken.
    a.speed = 0;
    run(1.0);
    const Vec3 held = pos(a);
    run(0.5);
    EXPECT_LT(glm::distance(pos(a), held), 0.01f);
    EXPECT_TRUE(a.hasPath());
    EXPECT_GT(a.remainingDistance(), 1.0f);
}

TEST_F(AgentLevel, GuardsAroundOneTargetDoNotStackUp) {
    std::vector<NavMeshAgent*> guards;
    for (int i = 0; i < 6; ++i) {
        // The starts are spread out, x from 1 to 5.5 in steps of 0.9 and z cycling through 1, 2
        // and 3, so no two guards begin on top of each other.
        NavMeshAgent& g = spawn({1.0f + float(i) * 0.9f, 0, 1.0f + float(i % 3)}, "G");
        g.stoppingDistance = 1.5f;
        guards.push_back(&g);
    }
    for (NavMeshAgent* g : guards) g->setDestination({18, 0, 16});
    run(15);
    // Starting j at i + 1 checks each pair once, 15 pairs for six guards.
    for (size_t i = 0; i < guards.size(); ++i)
        for (size_t j = i + 1; j < guards.size(); ++j)
            EXPECT_GT(glm::distance(pos(*guards[i]), pos(*guards[j])), 0.7f) << i << "," << j;
    // The bound is three times the stopping distance, because late guards have to stand outside
    // those that got there first.
    for (NavMeshAgent* g : guards) EXPECT_LT(glm::distance(pos(*g), Vec3(18, 0, 16)), 4.5f);
}

TEST_F(AgentLevel, ChasingAMovingTargetKeepsARouteEveryFrame) {
    NavMeshAgent& a = spawn({2, 0, 2});
    a.stoppingDistance = 1.5f;
    int framesWithoutRoute = 0;
    for (int i = 0; i < 600; ++i) {
        const float t = float(i) / 600.0f;
        // The target walks the L in ten seconds: x from 6 to 18 along z = 3 in the first half,
        // then z from 3 to nearly 16 along x = 18. That is about 2.5 m/s, with a new destination
        // set every frame.
        const Vec3 target = t < 0.5f ? Vec3(6 + 24 * t, 0, 3) : Vec3(18, 0, 3 + 26 * (t - 0.5f));
        a.setDestination(target);
        // The check sits between the request and the frame, where a request that threw the old
        // route away before having a new one would show. The first eleven frames are not counted.
        if (i > 10 && !a.hasPath()) ++framesWithoutRoute;
        engine.runFrame(kFrame);
    }
    EXPECT_LT(framesWithoutRoute, 10);
    // The stopping distance of 1.5 m plus 1 m for trailing behind the target.
    EXPECT_LT(glm::distance(pos(a), Vec3(18, 0, 16)), 2.5f);
}

TEST_F(AgentLevel, MovingTheObjectFromGameCodeMovesTheAgent) {
    NavMeshAgent& a = spawn({2, 0, 2});
    run(0.1);
    // The object jumps and the destination is set with no frame in between, so the route has to
    // start from the object's new place. An agent that put its object back near z = 2 would fail
    // the check on z.
    a.transform().setPosition({18, 0, 12});
    a.setDestination({18, 0, 16});
    run(0.1);
    EXPECT_GT(pos(a).z, 11.5f);
    EXPECT_NEAR(pos(a).x, 18.0f, 0.3f);
}

TEST(AgentBeforeMesh, ARequestMadeBeforeTheMeshExistsIsSentOnceItDoes) {
    Engine engine{{.headless = true, .saveDir = ::testing::TempDir() + "/navagent2"}};
    registerNavigationTypes(engine.types());
    NavigationWorld& world = engine.addModule(std::make_unique<NavigationWorld>());
    SceneObject& guard = engine.persistentScene().createObject("Guard");
    guard.transform().setPosition({2, 0, 2});
    auto* agent = guard.addComponent<NavMeshAgent>();
    engine.runFrame(kFrame);
    // With no mesh to test the point against, the request is accepted and held as pending, where a
    // fixture agent would have its route at once.
    ASSERT_TRUE(agent->setDestination({14, 0, 3}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(agent->hasPath());
    // Until there is a route, the remaining distance is the straight line: 12 m in x and 1 m in z
    // make about 12.04.
    EXPECT_NEAR(agent->remainingDistance(), 12.0f, 0.5f);
    EXPECT_FALSE(world.navMesh());

    SceneObject& idle = engine.persistentScene().createObject("Idle");
    idle.transform().setPosition({5, 0, 3});
    auto* idleAgent = idle.addComponent<NavMeshAgent>();
    engine.runFrame(kFrame);
    // Its destination is its own position, so the distance is 0 although the request is still
    // pending. A zero alone therefore does not tell whether a route was found.
    ASSERT_TRUE(idleAgent->setDestination({5, 0, 3}));
    EXPECT_TRUE(idleAgent->pathPending());
    EXPECT_EQ(idleAgent->remainingDistance(), 0.0f) << "already there";

    // The level arrives only now and setDestination is not called again: the held request must go
    // out by itself. The 120 frames are two seconds of walking, and x must grow from 2 to beyond
    // 4.
    SceneObject& level = engine.persistentScene().createObject("Level");
    level.addComponent<NavMeshSurface>()->addGeometry(lCorridor());
    for (int i = 0; i < 120; ++i) engine.runFrame(kFrame);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_GT(guard.transform().position().x, 4.0f);

    // Turning the level off takes its mesh away; agents stay put.
    level.setActive(false);
    // No frame runs before this check, so the mesh has to go with the deactivation itself. The
    // agent then loses its route too.
    EXPECT_FALSE(world.navMesh());
    const Vec3 held = guard.transform().position();
    for (int i = 0; i < 30; ++i) engine.runFrame(kFrame);
    EXPECT_EQ(guard.transform().position(), held);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(AgentLevel, DebugGeometryShowsTheMeshAndRoutes) {
    NavMeshAgent& a = spawn({2, 0, 2});
    a.setDestination({18, 0, 18});
    run(0.1);
    const NavDebugGeometry withMesh = world->debugGeometry();
    EXPECT_GT(withMesh.triangles.size(), 4u);
    const NavDebugGeometry routes = world->debugGeometry(false);
    EXPECT_TRUE(routes.triangles.empty());
    // The lines form a chain from the agent to the destination. The route has to turn at least
    // once on the L, so it needs two or more. With only one agent in the scene, the first and last
    // line both belong to its route.
    ASSERT_GE(routes.lines.size(), 2u);
    EXPECT_LT(glm::distance(routes.lines.front().from, pos(a)), 0.01f);
    EXPECT_LT(glm::distance(routes.lines.back().to, Vec3(18, 0, 18)), 0.3f);
}

TEST_F(AgentLevel, FieldsAndOperationsAreReachableByName) {
    const TypeInfo* type = engine.types().find("NavMeshAgent");
    ASSERT_TRUE(type);
    for (const char* field :
         {"enabled", "speed", "acceleration", "angularSpeed", "stoppingDistance"})
        EXPECT_TRUE(type->findField(field)) << field;
    NavMeshAgent& a = spawn({2, 0, 2});
    // Setting a field needs a LoadContext, but these values are plain numbers and arrays. The stub
    // therefore refuses every object reference, and a field or operation that asked for one would
    // fail with this message.
    struct NoRefs : LoadContext {
        Assets& assets() override { return Engine::current().assets(); }
        bool bindObject(const Json&, Assign, std::string& error) override {
            // The comma operator stores the message first, then returns false.
            return error = "no references here", false;
        }
    } ctx;
    void* self = type->self(&a);
    std::string err;
    ASSERT_TRUE(type->findField("stoppingDistance")->set(self, Json(2.5), ctx, err)) << err;
    EXPECT_EQ(a.stoppingDistance, 2.5f);
    Json result;
    // The outer array is the argument list and the inner one is a single vector argument. Without
    // the nesting, the call would carry three separate numbers.
    const Json args = Json::array({Json::array({14, 0, 3})});
    ASSERT_TRUE(type->findOperation("setDestination")->invoke(self, args, ctx, result, err)) << err;
    EXPECT_EQ(result, true);
    ASSERT_TRUE(type->findOperation("hasPath")->invoke(self, Json::array(), ctx, result, err));
    EXPECT_EQ(result, true);
}

}  // namespace

// The process id keeps test runs at the same time out of each other's folder, and clearing it
// first makes sure that the first load finds no cache.
TEST(SurfaceCache, ASecondLoadOfTheLevelReadsTheCacheInTheSaveFolder) {
    const std::string saveDir = ::testing::TempDir() + "/navsurface-" + std::to_string(::getpid());
    std::filesystem::remove_all(saveDir);
    NavMeshCache::Origin origins[2] = {};
    // The engine lives inside the loop body, so the first one is destroyed before the second
    // starts. Only the save folder carries over, and the second mesh can be Cached only through
    // the file.
    for (auto& origin : origins) {
        Engine engine({.headless = true, .saveDir = saveDir});
        registerNavigationTypes(engine.types());
        engine.addModule(std::make_unique<NavigationWorld>());
        SceneObject& level = engine.persistentScene().createObject("Level");
        NavMeshSurface* surface = level.addComponent<NavMeshSurface>();
        // A relative name, resolved below navcache in the save folder. It is set before the frame
        // in which the mesh is expected.
        surface->cacheFile = "levels/Corridor.navmesh";
        surface->addGeometry(lCorridor());
        engine.runFrame(kFrame);
        ASSERT_TRUE(surface->navMesh());
        EXPECT_EQ(surface->cachePath(), saveDir + "/navcache/levels/Corridor.navmesh");
        origin = surface->lastOrigin();
    }
    EXPECT_EQ(origins[0], NavMeshCache::Origin::Baked);
    EXPECT_EQ(origins[1], NavMeshCache::Origin::Cached);
    EXPECT_TRUE(std::filesystem::exists(saveDir + "/navcache/levels/Corridor.navmesh"));
}

// Without a destination (the player's agent) the object leads, moved by game code or physics:
// the agent follows it and neither snaps it to the mesh nor lifts it to the mesh's height,
// however far it goes in small steps, up in the air included.
TEST_F(AgentLevel, AnAgentWithoutADestinationFollowsItsObject) {
    NavMeshAgent& a = spawn({1, 0.3f, 3.2f}, "Ninja");
    run(0.1);
    Vec3 at(1, 0.3f, 3.2f);
    for (int i = 0; i < 130; ++i) {
        // 130 steps of 0.1 m at 60 frames a second make 13 m at 6 m/s, ending near (14, 0.3, 3.46)
        // and still 0.3 m above the floor.
        at += Vec3(0.1f, 0, 0.002f);
        a.transform().setPosition(at);
        engine.runFrame(kFrame);
        // Exact equality catches even a slight pull toward the mesh, in any frame.
        ASSERT_EQ(pos(a), at) << "frame " << i;
    }
    // Others steer round where it now stands.
    NavMeshAgent& guard = spawn({at.x - 4, 0, at.z}, "Guard");
    // The guard starts 4 m behind the agent and heads 4 m beyond it on the same z, so the straight
    // line runs right through the agent.
    guard.setDestination({at.x + 4, 0, at.z});
    float nearest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        engine.runFrame(kFrame);
        // Measured on the ground plane, since the agent's height of 0.3 m would add to the
        // distance and hide a near miss.
        nearest = std::min(
            nearest, glm::distance(Vec2(pos(guard).x, pos(guard).z), Vec2(pos(a).x, pos(a).z)));
    }
    EXPECT_GT(nearest, 0.5f);
    EXPECT_GT(pos(guard).x, at.x + 2) << "got past";
}

// A guard that starts overlapping a standing agent without a destination, and walks on
// past it, shoves it aside on the ground plane only: its height stays its own.
TEST_F(AgentLevel, AnAgentWithoutADestinationIsPushedAsideOnlySideways) {
    NavMeshAgent& a = spawn({18, 0.25f, 10}, "Ninja");
    run(0.1);
    const Vec3 start = pos(a);
    // It starts 0.2 m and 0.4 m off in x and z, about 0.45 m in all, and its way to z = 16 leads
    // past the standing agent.
    NavMeshAgent& guard = spawn({18.2f, 0, 9.6f}, "Guard");
    guard.setDestination({18.2f, 0, 16});
    run(6);
    EXPECT_GT(glm::distance(Vec2(pos(a).x, pos(a).z), Vec2(start.x, start.z)), 0.1f)
        << "not pushed";
    // Exact on purpose: the push may change x and z but must not write the height.
    EXPECT_EQ(pos(a).y, start.y);
    EXPECT_GT(pos(guard).z, 14) << "got past";
}
