/*
 * Searches ten loaded levels for the mechanics play relies on, and compares the layouts of nine of
 * them as raw JSON. For the first job each level is flattened into a LevelView, and a list of
 * named predicates runs over it, filling one column of a table per level. The predicates judge by
 * geometry, navigation mesh and component fields, so moving or rescaling a piece can change a
 * result. The view's object list, mesh, physics and start point must all be set before the
 * predicates run. The table is printed, and a mechanic found in no level fails the test.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../common/RealGamePlay.h"
#include "LevelReach.h"
#include "characters/ChangeCivillionAnimations.h"
#include "characters/CivillionAI.h"
#include "characters/EnemyAI.h"
#include "gameflow/Door.h"
#include "gameflow/Ring.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

// The mechanics the levels are made for, found in the shipped level data as the game loads
// it: a table of which level holds which, and every mechanic in some level where play can
// use it.

namespace {

// Sets both the table's width and the number of levels loaded, numbered from 0.
constexpr int kLevels = 10;

// One loaded level, and what is in it.
struct LevelView {
    int index = 0;
    // These pointers are borrowed from the running engine, so a new view is built after each level
    // load instead of being kept.
    yk::SceneObject* root = nullptr;
    const yk::NavigationWorld* nav = nullptr;
    const yk::PhysicsWorld* physics = nullptr;
    yk::Vec3 start{0};
    std::vector<yk::SceneObject*> objects;  // everything below the root

    // An object adds at most one entry, even if it carries several components of the type.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (yk::SceneObject* o : objects)
            if (T* c = o->getComponent<T>()) out.push_back(c);
        return out;
    }
    // The name must match exactly; a negative layer accepts objects on any layer.
    std::vector<yk::SceneObject*> named(const std::string& name, int layer = -1) const {
        std::vector<yk::SceneObject*> out;
        for (yk::SceneObject* o : objects)
            if (o->name() == name && (layer < 0 || o->layer() == layer)) out.push_back(o);
        return out;
    }
    // The distance is measured in three dimensions, so a point well above or below the mesh fails
    // even when there is ground straight under it.
    bool onMesh(const yk::Vec3& p, float within) const {
        const auto near = nav->nearestPoint(p);
        return near && glm::length(*near - p) <= within;
    }
};

// Walks depth first and adds the object itself before its children, so the root is in the list
// too. Active state is not looked at.
void gather(yk::SceneObject& o, std::vector<yk::SceneObject*>& out) {
    out.push_back(&o);
    for (size_t i = 0; i < o.transform().childCount(); ++i)
        gather(o.transform().childObject(i), out);
}

// Whether a world point lies inside a box collider (its size and centre are its own object's
// units, so the object's scale applies).
bool inside(const yk::BoxCollider& box, const yk::Vec3& world) {
    // The point is moved into the box's own units, so scale and rotation need no further handling.
    // With size 2, centre 0 and scale 3, a point 3 m away along x becomes 1, which equals half the
    // size and still counts as inside.
    const yk::Vec3 p = box.transform().inverseTransformPoint(world) - box.center();
    return std::abs(p.x) <= box.size().x / 2 && std::abs(p.y) <= box.size().y / 2 &&
           std::abs(p.z) <= box.size().z / 2;
}

// The edge of a ledge: its pivot and half its width along its right axis.
struct Edge {
    yk::Vec3 a, b;
};
Edge edgeOf(const yk::SceneObject& ledge) {
    const yk::Transform& t = ledge.transform();
    // The ends lie at half a local unit on either side of the pivot, and the object's scale turns
    // that into metres: a ledge scaled to 4 along x reaches 2 m each way.
    return {t.transformPoint(yk::Vec3(-0.5f, 0, 0)), t.transformPoint(yk::Vec3(0.5f, 0, 0))};
}
float distanceToSegment(const yk::Vec3& p, const Edge& e) {
    const yk::Vec3 d = e.b - e.a;
    // The clamp keeps the nearest point on the edge. For an edge from x = 0 to x = 4 and a point
    // at x = 5, the factor 1.25 becomes 1 and the distance is 1. The edge must have some length,
    // because its squared length is the divisor.
    const float f = std::clamp(glm::dot(p - e.a, d) / glm::dot(d, d), 0.0f, 1.0f);
    return glm::length(p - (e.a + d * f));
}

const std::array<const char*, 4> kLedges = {"climbObject", "climbObjectOh", "climbObjectTop",
                                            "climbObjectTopOh"};

std::vector<yk::SceneObject*> climbables(const LevelView& v) {
    std::vector<yk::SceneObject*> out;
    // Both tests are needed: the name says what kind of piece it is, and layer 9 marks it as one
    // to climb.
    for (yk::SceneObject* o : v.objects)
        if (o->layer() == 9 && levelreach::isClimbable(o->name())) out.push_back(o);
    return out;
}

// Two ledges turning a corner: one's end meets the other's edge at the same height, square.
bool hasCorner(const LevelView& v) {
    std::vector<yk::SceneObject*> ledges;
    for (const char* kind : kLedges)
        for (yk::SceneObject* o : v.named(kind, 9)) ledges.push_back(o);
    for (yk::SceneObject* a : ledges)
        for (yk::SceneObject* b : ledges) {
            if (a == b) continue;
            // The absolute value makes ledges facing opposite ways count alike.
            const float square =
                std::abs(glm::dot(a->transform().right(), glm::normalize(b->transform().right())));
            // Scaling the limit by the length of a's axis makes this a test of the cosine alone:
            // 0.2 allows angles down to about 78 degrees.
            if (square > 0.2f * glm::length(a->transform().right())) continue;
            const Edge ea = edgeOf(*a), eb = edgeOf(*b);
            // Only a's ends are tried against b's edge. The loops visit each pair in both orders,
            // so b's ends get their turn. The distance includes height, which rejects ledges that
            // merely cross far above one another.
            if (distanceToSegment(ea.b, eb) < 0.5f || distanceToSegment(ea.a, eb) < 0.5f)
                return true;
        }
    return false;
}

// A climb that tops out more than 3 m up onto ground the ninja can stand on.
bool hasPullUpOntoARoof(const LevelView& v) {
    for (yk::SceneObject* o : climbables(v)) {
        // The height is the world y of the pivot, not the climb from the ground beneath it;
        // exactly 3 passes.
        if (!levelreach::isClimbOver(o->name()) || o->transform().position().y < 3) continue;
        // Probes 0.8 m past the edge, where he would stand after climbing over, and accepts mesh
        // within 0.5 m of that spot.
        if (v.onMesh(o->transform().position() + levelreach::flatForward(*o) * 0.8f, 0.5f))
            return true;
    }
    return false;
}

// A beam at least 3 m long and at most 0.6 m wide.
bool hasBeam(const LevelView& v) {
    for (yk::SceneObject* o : v.objects) {
        if (!levelreach::isBeam(*o)) continue;
        // The scale alone is taken as the size, and either horizontal axis may be the long one:
        // 0.4 by 5 passes just as 5 by 0.4 does.
        const yk::Vec3 s = o->transform().lossyScale();
        if (std::max(s.x, s.z) >= 3 && std::min(s.x, s.z) <= 0.6f) return true;
    }
    return false;
}

// A smooth wall at least 10 m long and 3 m high, with ground to run on beside its face.
bool hasRunWall(const LevelView& v) {
    for (yk::SceneObject* o : v.objects) {
        auto* box = o->getComponent<yk::BoxCollider>();
        // Triggers do not block movement, and layer 9 holds the climbing pieces, so neither counts
        // as a plain wall.
        if (!box || box->isTrigger() || o->layer() == 9) continue;
        const yk::Vec3 s = o->transform().lossyScale() * box->size();
        const bool alongZ = s.z >= s.x;
        const float length = std::max(s.x, s.z), thickness = std::min(s.x, s.z);
        if (length < 10 || s.y < 3 || thickness > 1) continue;
        // The direction across the wall is the thin axis, so it is right when the length runs
        // along z and forward otherwise.
        const yk::Vec3 side = alongZ ? o->transform().right() : o->transform().forward();
        // The height is set to 0 because the ground beside the wall is looked for at that level,
        // whatever the pivot's own height.
        const yk::Vec3 foot(o->transform().position().x, 0, o->transform().position().z);
        // Ground beside either face is enough. A wall 0.4 m thick is probed 1 m from its middle
        // line: 0.2 m to the face and 0.8 m beyond.
        for (const float sign : {-1.0f, 1.0f})
            if (v.onMesh(foot + glm::normalize(side) * sign * (thickness / 2 + 0.8f), 0.4f))
                return true;
    }
    return false;
}

// Water at least 2.4 m deep whose floor leads, on the mesh, out onto dry ground.
bool hasWaterWithAWayOut(const LevelView& v) {
    for (yk::SceneObject* o : v.named("WaterTrigger")) {
        auto* box = o->getComponent<yk::BoxCollider>();
        if (!box || !box->isTrigger()) continue;
        const yk::Vec3 s = o->transform().lossyScale() * box->size();
        if (s.y < 2.4f) continue;
        const yk::Vec3 c = o->transform().transformPoint(box->center());
        // Looks for the floor from 0.2 m above the bottom of the box. In water 3 m deep that is
        // 1.3 m below the centre.
        const auto floor = v.nav->nearestPoint(c - yk::Vec3(0, s.y / 2 - 0.2f, 0));
        // A nearest mesh point above the centre belongs to a bank or something higher, not to the
        // floor of this water.
        if (!floor || floor->y > c.y) continue;
        // Somewhere past the water's end on either long side, on the ground.
        for (const float sign : {-1.0f, 1.0f}) {
            // The probe sits at surface height, 2 m beyond the end along world z: for water 10 m
            // long, 7 m from the centre.
            const yk::Vec3 dry = c + yk::Vec3(0, s.y / 2, sign * (s.z / 2 + 2));
            const auto land = v.nav->nearestPoint(dry);
            // The nearest mesh to the dry spot can still be the floor under the water, so land
            // inside the box is refused. A partial path is not a way out; only a complete one
            // counts.
            if (land && !inside(*box, *land) &&
                v.nav->findPath(*floor, *land).status == yk::NavPath::Status::Complete)
                return true;
        }
    }
    return false;
}

bool guardWith(const LevelView& v, const std::function<bool(const game::EnemyAI&)>& test) {
    for (game::EnemyAI* g : v.all<game::EnemyAI>())
        if (test(*g)) return true;
    return false;
}

// Two different talking guards less than 3 m apart. The way-point limit is tested on a alone, and
// since both orders are tried, a pair counts as soon as one of the two has fewer than two
// way-points.
bool talkingPair(const LevelView& v) {
    const auto guards = v.all<game::EnemyAI>();
    for (game::EnemyAI* a : guards)
        for (game::EnemyAI* b : guards)
            if (a != b && a->isTalking && b->isTalking && a->patrolWayPoints.size() < 2 &&
                glm::distance(a->transform().position(), b->transform().position()) < 3)
                return true;
    return false;
}

// The way-points are the children of one object; a civilian without that object has none, which
// keeps callers free of null checks.
int wayPointsOf(const game::CivillionAI& c) {
    return c.patrolWayPoints ? int(c.patrolWayPoints->transform().childCount()) : 0;
}

// Civilians of the group the game finds by name, wandering their way-points.
bool wanderingGroup(const LevelView& v) {
    // Counted over all the groups in the level, so two groups with one wanderer each are enough.
    int wanderers = 0;
    for (yk::SceneObject* group : v.named("Civillions")) {
        std::vector<game::CivillionAI*> folk;
        group->getComponentsInChildren<game::CivillionAI>(folk);
        for (game::CivillionAI* c : folk)
            if (!c->isPriest && !c->isPrisoner && wayPointsOf(*c) >= 2) ++wanderers;
    }
    return wanderers >= 2;
}

bool walkingPriest(const LevelView& v) {
    // A priest counts only if he has both a route of two or more way-points and a shield effect
    // assigned.
    for (game::CivillionAI* c : v.all<game::CivillionAI>())
        if (c->isPriest && wayPointsOf(*c) >= 2 && c->shieldParticleEffect) return true;
    return false;
}

bool prisonerBehindAnOpeningGate(const LevelView& v) {
    // All the links have to be there: a door that is set, that door's key flag, and an exit point
    // to go to.
    for (game::CivillionAI* c : v.all<game::CivillionAI>())
        if (c->isPrisoner && c->mDoor && c->mDoor->isKeyExist && c->mExitPoint) return true;
    return false;
}

// Some ring that the mesh alone does not lead to from the start, or whose only way on foot
// runs through water.
bool routeOnlyByTraversal(const LevelView& v) {
    std::vector<levelreach::Crossing> crossings;
    levelreach::collectCrossings(*v.root, *v.physics, crossings);
    // The crossings are gathered first because this step extends the places reachable from the
    // start by way of them. The result serves as a set of starting points for the walking test
    // below.
    const std::vector<yk::Vec3> reached = levelreach::reachedFrom(*v.nav, v.start, crossings);
    for (game::Ring* ring : v.all<game::Ring>()) {
        const yk::Vec3 goal = ring->transform().position();
        if (!levelreach::walkable(*v.nav, {v.start}, goal)) {
            // The mesh alone does not lead to this ring. It counts if walking from some place
            // reached by crossings does; a ring that stays out of reach either way proves nothing,
            // and the next one is tried.
            if (levelreach::walkable(*v.nav, reached, goal)) return true;
            continue;
        }
        // On foot, along the route a metre at a time: does it go under water?
        const yk::NavPath path = v.nav->findPath(v.start, goal);
        // This ring can be walked to, so what matters is whether the route the mesh gives passes
        // through water. Any box on an object of this name is tested, at any depth.
        for (yk::SceneObject* water : v.named("WaterTrigger")) {
            auto* box = water->getComponent<yk::BoxCollider>();
            if (!box) continue;
            for (size_t i = 1; i < path.corners.size(); ++i) {
                const yk::Vec3 a = path.corners[i - 1], b = path.corners[i];
                // A stretch of 5.7 m gets 5 steps, hence 6 samples with both ends. The minimum of
                // 1 keeps the division below valid for stretches shorter than a metre.
                const int steps = std::max(1, int(glm::length(b - a)));
                for (int k = 0; k <= steps; ++k) {
                    // The route's corners are joined straight; the ground under them is not.
                    const auto ground = v.nav->nearestPoint(a + (b - a) * (float(k) / steps));
                    // Testing half a metre above the ground leaves out water too shallow to reach
                    // that height.
                    if (ground && inside(*box, *ground + yk::Vec3(0, 0.5f, 0))) return true;
                }
            }
        }
    }
    return false;
}

struct Mechanic {
    // Serves as the table's key as well as the printed label, so two mechanics must not share a
    // name.
    const char* name;
    std::function<bool(const LevelView&)> found;
};

// Built on the first call and shared afterwards. The order here is the order of the printed rows.
// The level test looks some rows up by name, so renaming one of those here means changing it there
// too; otherwise its checks see an empty row and fail.
const std::vector<Mechanic>& mechanics() {
    static const std::vector<Mechanic> list = {
        {"ledge to hang from",
         [](const LevelView& v) { return !v.named("climbObject", 9).empty(); }},
        {"ledge to climb over",
         [](const LevelView& v) { return !v.named("climbObjectTop", 9).empty(); }},
        {"overhang", [](const LevelView& v) { return !v.named("climbObjectOh", 9).empty(); }},
        {"overhang to climb over",
         [](const LevelView& v) { return !v.named("climbObjectTopOh", 9).empty(); }},
        {"corner between ledges", hasCorner},
        {"climbing wall", [](const LevelView& v) { return !v.named("climbWall", 9).empty(); }},
        {"climbing area", [](const LevelView& v) { return !v.named("climbArea", 9).empty(); }},
        {"Climb volume", [](const LevelView& v) { return !v.named("Climb").empty(); }},
        {"pull-up onto a roof", hasPullUpOntoARoof},
        {"beam to balance on", hasBeam},
        {"wall to run along", hasRunWall},
        {"water to swim, with a way out", hasWaterWithAWayOut},
        {"patrol with a wait",
         [](const LevelView& v) {
             return guardWith(v, [](const auto& g) {
                 // Two way-points are the least that make a patrol. This entry and the next split
                 // patrolling guards by the wait flag, so one guard can satisfy only one of them.
                 return g.patrolWayPoints.size() >= 2 && g.isDelayedRequired;
             });
         }},
        {"patrol without a wait",
         [](const LevelView& v) {
             return guardWith(v, [](const auto& g) {
                 return g.patrolWayPoints.size() >= 2 && !g.isDelayedRequired;
             });
         }},
        {"talking pair", talkingPair},
        {"sitting guard",
         [](const LevelView& v) {
             return guardWith(v, [](const auto& g) {
                 // Talking and patrolling guards are left out, so a seated member of a talking
                 // pair does not satisfy this entry.
                 return g.isSitting && !g.isTalking && g.patrolWayPoints.size() < 2;
             });
         }},
        {"always tracking",
         [](const LevelView& v) {
             return guardWith(v, [](const auto& g) { return g.isAlwaysTracking; });
         }},
        {"sentry",
         [](const LevelView& v) {
             return guardWith(v, [](const auto& g) { return g.isLevelFailWhenCaught; });
         }},
        {"shielded guard",
         [](const LevelView& v) {
             return guardWith(v, [](const auto& g) { return g.isArrowAndSurrikenAccepted; });
         }},
        {"wandering civilians", wanderingGroup},
        {"cheering bystanders",
         [](const LevelView& v) { return !v.all<game::ChangeCivillionAnimations>().empty(); }},
        {"walking priest", walkingPriest},
        {"prisoner, gate that opens", prisonerBehindAnOpeningGate},
        {"route only by traversal", routeOnlyByTraversal},
    };
    return list;
}

using LevelMechanics = RealGamePlay;

// Fills the table one level at a time, checking climb volumes while that level is loaded, then
// prints and judges the rows once all levels are in.
TEST_F(LevelMechanics, EveryMechanicIsInSomeLevelAndTheTableShowsWhere) {
    std::map<std::string, std::array<bool, kLevels>> table;
    for (const Mechanic& m : mechanics()) table[m.name].fill(false);
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        loadLevel(level);
        LevelView v;
        v.index = level;
        v.root = engine->find("Level" + std::to_string(level));
        v.nav = engine->module<yk::NavigationWorld>();
        v.physics = engine->module<yk::PhysicsWorld>();
        // These stop the test at once, because the predicates use the root, the mesh and the
        // physics world without checking them.
        ASSERT_NE(v.root, nullptr);
        ASSERT_TRUE(v.nav && v.nav->navMesh() && v.physics);
        // Taken right after loading, before any frame is run here, so routes are measured from
        // where the level places him.
        v.start = engine->find("Ninja")->transform().position();
        gather(*v.root, v.objects);
        for (const Mechanic& m : mechanics()) table[m.name][size_t(level)] = m.found(v);

        // Wherever there is something to climb, the climb button shows: a "Climb" volume
        // holds the spot where the ninja hangs from it.
        const auto volumes = v.named("Climb");
        for (yk::SceneObject* c : climbables(v)) {
            // The hanging spot is taken as 0.2 m back from the piece and 1.2 m below its pivot. A
            // ledge at height 4 therefore needs a volume that covers height 2.8.
            const yk::Vec3 hang = c->transform().position() - levelreach::flatForward(*c) * 0.2f -
                                  yk::Vec3(0, 1.2f, 0);
            bool shown = false;
            for (yk::SceneObject* vol : volumes)
                if (auto* box = vol->getComponent<yk::BoxCollider>(); box && inside(*box, hang))
                    shown = true;
            // Does not stop the test, so one run names every uncovered piece in every level.
            EXPECT_TRUE(shown) << c->path() << ": no \"Climb\" volume where he hangs from it";
        }
    }

    std::ostringstream out;
    out << std::left << std::setw(32) << "mechanic";
    for (int level = 0; level < kLevels; ++level) out << std::setw(3) << level;
    out << "\n";
    int traversalLevels = 0;
    for (const Mechanic& m : mechanics()) {
        const auto& row = table[m.name];
        out << std::setw(32) << m.name;
        int count = 0;
        for (bool in : row) {
            out << std::setw(3) << (in ? "x" : ".");
            // Adds 1 for a level that has the mechanic and 0 otherwise.
            count += in;
        }
        out << "\n";
        EXPECT_GT(count, 0) << m.name << " is in no level";
        if (std::string(m.name) == "route only by traversal") traversalLevels = count;
    }
    std::cout << out.str();
    // One level is enough for the other mechanics, but this one has to appear in at least three.
    EXPECT_GE(traversalLevels, 3) << "levels with a route only by climbing, swimming or balancing";
    EXPECT_TRUE(table["cheering bystanders"][9]) << "the final arena has its crowd";
    EXPECT_TRUE(table["prisoner, gate that opens"][4]);
    EXPECT_TRUE(table["prisoner, gate that opens"][8]);
}

// No two campaign levels are the same place: at most half of the pieces either places stand
// where the other has the same piece.
TEST(LevelPlaces, NoTwoCampaignLevelsShareMoreThanHalfTheirPieces) {
    namespace fs = std::filesystem;
    // Multisets, because a level may hold the same piece at the same spot more than once, and each
    // copy counts.
    std::vector<std::multiset<std::string>> placed;
    // Covers levels 0 to 8; the last one, the final arena, is not compared.
    for (int level = 0; level < 9; ++level) {
        std::ifstream in(fs::path(YK_SOURCE_DIR) / "assets/templates/levels" /
                         ("Level" + std::to_string(level) + ".json"));
        // Parsing without exceptions turns a missing or broken file into a value that is not an
        // object, which the next line reports with the level's number.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "level " << level;
        std::multiset<std::string> pieces;
        for (const nlohmann::json& o : doc["object"]["children"]) {
            // Only direct children made from a template count as pieces.
            if (!o.contains("template")) continue;
            std::ostringstream key;
            // The key is the template's name followed by its numbers to one decimal, so tiny
            // shifts do not make a piece look different: 2.52 and 2.48 both become 2.5. A field
            // that is left out adds nothing, so a piece without a rotation does not match one that
            // spells out zeros.
            key << o["template"].get<std::string>() << std::fixed << std::setprecision(1);
            for (const char* field : {"position", "rotation"})
                if (o.contains(field))
                    for (const auto& f : o[field]) key << " " << f.get<double>();
            pieces.insert(key.str());
        }
        // An empty level would share nothing with any other and pass the comparison without having
        // been tested.
        ASSERT_FALSE(pieces.empty()) << "level " << level;
        placed.push_back(pieces);
    }
    for (size_t a = 0; a < placed.size(); ++a)
        for (size_t b = a + 1; b < placed.size(); ++b) {
            std::vector<std::string> shared;
            // Needs sorted input, which multisets give. A key held three times in one level and
            // twice in the other is shared twice.
            std::set_intersection(placed[a].begin(), placed[a].end(), placed[b].begin(),
                                  placed[b].end(), std::back_inserter(shared));
            // Measured against the smaller level, so a small level cannot hide as a copied part of
            // a large one.
            const size_t fewer = std::min(placed[a].size(), placed[b].size());
            // Doubling the shared count avoids rounding a half: with 41 pieces, 20 shared pass
            // (40) and 21 fail (42).
            EXPECT_LE(2 * shared.size(), fewer) << "levels " << a << " and " << b << " share "
                                                << shared.size() << " of " << fewer << " pieces";
        }
}

}  // namespace
