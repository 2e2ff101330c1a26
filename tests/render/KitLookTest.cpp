// A kit piece that wears a model (assets/templates/kit/*.json, written by tools/levels) keeps
// its colliders where they were: every solid box the player bumps into must lie within what
// he sees of the piece, or he would stand on thin air or be stopped by nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Bounds.h"
#include "platform/render/Frustum.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTypes.h"

namespace yk::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kAssets = fs::path(YK_SOURCE_DIR) / "assets";

Vec3 vec(const json& o, const char* key, Vec3 fallback) {
    if (!o.contains(key)) return fallback;
    const json& v = o[key];
    return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

Bounds merged(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

struct PieceParts {
    std::vector<std::pair<std::string, Bounds>> solids;  // collider name, world box
    std::vector<Bounds> looks;
    std::vector<std::string> models;
};

// Walks a template's objects (not the kit pieces it places: they have looks of their own).
void walk(const json& o, const Mat4& parent, Engine& engine, PieceParts& out, std::string& error) {
    if (o.contains("template")) return;
    const Mat4 local = glm::translate(Mat4(1), vec(o, "position", Vec3(0))) *
                       glm::mat4_cast(math::euler(vec(o, "rotation", Vec3(0)))) *
                       glm::scale(Mat4(1), vec(o, "scale", Vec3(1)));
    const Mat4 world = parent * local;
    for (const json& c : o.value("components", json::array())) {
        const std::string type = c.value("type", "");
        if (type == "BoxCollider" && !c.value("isTrigger", false)) {
            const Vec3 centre = vec(c, "center", Vec3(0)), half = vec(c, "size", Vec3(1)) * 0.5f;
            out.solids.push_back({o.value("name", "?"),
                                  Frustum::transformBounds({centre - half, centre + half}, world)});
        }
        if (type == "MeshRenderer" && c.contains("mesh")) {
            const std::string path = c["mesh"].get<std::string>();
            if (path.rfind("models/kit/", 0) != 0) continue;
            auto mesh = engine.assets().load<Mesh>(path, error);
            if (!mesh) return;
            out.looks.push_back(Frustum::transformBounds(mesh->bounds(), world));
            out.models.push_back(path);
        }
    }
    for (const json& child : o.value("children", json::array()))
        walk(child, world, engine, out, error);
}

TEST(KitLooks, EverySolidColliderOfAModelledPieceLiesWithinItsModel) {
    Engine engine{{.headless = true,
                   .dataDir = kAssets.string(),
                   .saveDir = ::testing::TempDir() + "/kit-looks-" + std::to_string(::getpid())}};
    setUpRender(engine, false);
    const float slack = 0.1f;  // bevels and worn edges may fall short of the box a little
    int modelled = 0;
    for (const auto& entry : fs::directory_iterator(kAssets / "templates/kit")) {
        std::ifstream in(entry.path());
        const json doc = json::parse(in);
        PieceParts parts;
        std::string error;
        walk(doc["object"], Mat4(1), engine, parts, error);
        ASSERT_TRUE(error.empty()) << entry.path().filename() << ": " << error;
        if (parts.looks.empty()) continue;
        ++modelled;
        Bounds look = parts.looks[0];
        for (const Bounds& b : parts.looks) look = merged(look, b);
        for (const auto& [name, box] : parts.solids)
            for (int a = 0; a < 3; ++a) {
                EXPECT_GE(box.min[a], look.min[a] - slack)
                    << entry.path().filename() << " " << name << " axis " << a;
                EXPECT_LE(box.max[a], look.max[a] + slack)
                    << entry.path().filename() << " " << name << " axis " << a;
            }
    }
    // Most of the kit is modelled; a look lost from the level data would show here.
    EXPECT_GE(modelled, 30);
}

}  // namespace
}  // namespace yk::test
