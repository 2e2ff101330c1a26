// Which interface object carries which animation in the shipped scenes and templates: the list
// is written to the test's output, every one of the six (and the logo's flip-book) must be
// placed somewhere, and each placement must be one that can play.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Component types that count as an animation. The list is used both to collect placements and to
// demand at least one of each, so a new type is covered only once it is added here.
const std::set<std::string> kAnimations = {"LevelAnimation",  "ArrowAnimations", "ButtonAnimation",
                                           "DialogAnimation", "DisableMe",       "BrightUp",
                                           "AnimatedLogo"};

// One animation component found on one object. An object with two of them gives two placements.
struct Placement {
    std::string file;  // below assets/
    std::string path;  // object names from the file's root
    std::string type;
    // A full copy with components and children, so a check can look at what sits beside and below
    // the animation.
    json object;  // the object that carries it
};

// Every object of the shipped data, with its path, in file order.
struct ShippedData {
    std::vector<Placement> placements;
    // file -> path -> object, to follow references.
    std::map<std::string, std::map<std::string, json>> objects;
    // Button calls: (file, calling object's path, call).
    std::vector<std::tuple<std::string, std::string, json>> calls;

    // Walks the object and then its children, building each path from the parent's. A missing
    // name, component list or child list falls back to an empty value and is no error.
    void visit(const std::string& file, const json& o, const std::string& parent) {
        const std::string name = o.value("name", std::string());
        const std::string path = parent.empty() ? name : parent + "/" + name;
        // Siblings with the same name share a path, and the later one in the file replaces the
        // earlier in this map. Placements and calls keep both.
        objects[file][path] = o;
        for (const json& c : o.value("components", json::array())) {
            const std::string type = c.value("type", std::string());
            if (kAnimations.count(type)) placements.push_back({file, path, type, o});
            if (type == "Button")
                for (const json& call : c.value("onClick", json::array()))
                    calls.emplace_back(file, path, call);
        }
        for (const json& child : o.value("children", json::array())) visit(file, child, path);
    }

    static ShippedData read() {
        ShippedData data;
        const fs::path assets = fs::path(YK_SOURCE_DIR) / "assets";
        std::vector<fs::path> files;
        for (const char* folder : {"scenes", "templates"})
            for (const auto& e : fs::recursive_directory_iterator(assets / folder))
                if (e.path().extension() == ".json") files.push_back(e.path());
        // The order of a directory walk is unspecified; sorting keeps the printed list the same
        // from run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& p : files) {
            std::ifstream in(p);
            // Parsing without exceptions: malformed text yields a discarded value, which contains
            // neither key below and so adds no objects.
            const json doc = json::parse(in, nullptr, false);
            const std::string file = fs::relative(p, assets).string();
            // A file has either a list of root objects or a single one. Paths start at the root's
            // name in both forms.
            if (doc.contains("objects"))
                for (const json& o : doc["objects"]) data.visit(file, o, "");
            else if (doc.contains("object"))
                data.visit(file, doc["object"], "");
        }
        return data;
    }

    // Looks up an object by its exact path, or gives null for an unknown file or path. The pointer
    // leads into the map and is good as long as the data lives.
    const json* find(const std::string& file, const std::string& path) const {
        auto f = objects.find(file);
        if (f == objects.end()) return nullptr;
        auto o = f->second.find(path);
        return o == f->second.end() ? nullptr : &o->second;
    }
};

// First component of that type, or null. The result points into the object passed in, so that
// object must outlive it.
const json* componentOf(const json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const json& c : object["components"])
        if (c.value("type", std::string()) == type) return &c;
    return nullptr;
}

// Sprite paths are relative to assets/. A null or any other value that is not a string counts as
// missing.
bool pictureExists(const json& sprite) {
    return sprite.is_string() &&
           fs::exists(fs::path(YK_SOURCE_DIR) / "assets" / sprite.get<std::string>());
}

// Reads the files on the first call and keeps the result for all tests, which also keeps pointers
// from find() valid to the end.
const ShippedData& shipped() {
    static const ShippedData data = ShippedData::read();
    return data;
}

TEST(InterfaceAnimationPlacement, EveryAnimationIsPlacedSomewhere) {
    std::map<std::string, int> count;
    for (const Placement& p : shipped().placements) {
        std::cout << "  " << p.file << "  " << p.path << "  " << p.type << "\n";
        ++count[p.type];
    }
    // Indexing the map with a type that was not met inserts it with 0, so an animation placed
    // nowhere fails here.
    for (const std::string& type : kAnimations) EXPECT_GT(count[type], 0) << type << " is nowhere";
}

// Each placement is on an interface object that has what its animation works on.
TEST(InterfaceAnimationPlacement, EachPlacementCanPlay) {
    for (const Placement& p : shipped().placements) {
        SCOPED_TRACE(p.file + ": " + p.path + " " + p.type);
        // A canvas may stand in for the RectTransform.
        const bool onCanvas = componentOf(p.object, "Canvas") != nullptr;
        EXPECT_TRUE(componentOf(p.object, "RectTransform") || onCanvas)
            << "not an interface object";
        const json* image = componentOf(p.object, "Image");
        // Dereferenced without a check because visit() records a placement only after finding this
        // very component on the object.
        const json& self = *componentOf(p.object, p.type);
        if (p.type == "LevelAnimation" || p.type == "BrightUp" || p.type == "AnimatedLogo") {
            EXPECT_NE(image, nullptr) << "no image to show";
        }
        if (p.type == "LevelAnimation") {
            const json pictures = self.value("animations", json::array());
            // Stops the whole test at the first placement with too few pictures; the checks around
            // it let the loop go on.
            ASSERT_GE(pictures.size(), 3u);
            for (const json& s : pictures) EXPECT_TRUE(pictureExists(s)) << s;
        }
        if (p.type == "AnimatedLogo") {
            const json frames = self.value("ninjaFrames", json::array());
            EXPECT_GE(frames.size(), 2u);
            for (const json& s : frames) EXPECT_TRUE(pictureExists(s)) << s;
        }
        if (p.type == "ArrowAnimations") {
            const json children = p.object.value("children", json::array());
            ASSERT_FALSE(children.empty()) << "no children to light";
            // A child without an active key counts as active, so each one has to be switched off
            // explicitly in the data.
            for (const json& c : children)
                EXPECT_FALSE(c.value("active", true)) << "starts lit: " << c.value("name", "");
        }
        if (p.type == "BrightUp") {
            EXPECT_TRUE(onCanvas) << "a fade belongs on a canvas of its own, over the rest";
            EXPECT_FALSE((*image).value("raycastTarget", true)) << "the fade must let touches by";
        }
    }
}

// Every button call of exitAnimation reaches an object that carries DialogAnimation.
TEST(InterfaceAnimationPlacement, ExitCallsReachADialogAnimation) {
    // Counts the matching calls, so the test cannot pass by finding none.
    int exits = 0;
    for (const auto& [file, from, call] : shipped().calls) {
        if (call.value("operation", std::string()) != "exitAnimation") continue;
        ++exits;
        SCOPED_TRACE(file + ": " + from);
        EXPECT_EQ(call.value("component", std::string()), "DialogAnimation");
        // The reference is a path from the root, looked up in the same file as the button that
        // makes the call.
        const std::string target = call["target"].value("ref", std::string());
        const json* o = shipped().find(file, target);
        ASSERT_NE(o, nullptr) << "no object " << target;
        EXPECT_NE(componentOf(*o, "DialogAnimation"), nullptr) << target;
    }
    EXPECT_GT(exits, 0) << "no button slides a panel out";
}

// Where a player looks for them: each dialog of the level's HUD slides in, the level opens
// from black, the title's logo moves.
TEST(InterfaceAnimationPlacement, TheExpectedPlacesCarryThem) {
    const json* dialogs = shipped().find("templates/HUD.json", "HUD/Dialogs");
    ASSERT_NE(dialogs, nullptr);
    int panels = 0;
    for (const json& d : (*dialogs)["children"]) {
        const json* panel =
            shipped().find("templates/HUD.json", "HUD/Dialogs/" + d.value("name", "") + "/Panel");
        // A dialog with no child named Panel is passed over; the minimum of 6 below keeps that
        // from emptying the check.
        if (!panel) continue;
        ++panels;
        EXPECT_NE(componentOf(*panel, "DialogAnimation"), nullptr) << d.value("name", "");
    }
    EXPECT_GE(panels, 6);
    struct Expected {
        const char* file;
        const char* path;
        const char* type;
    };
    // Fixed spots, each tied to the one animation it must carry. Moving or renaming one of these
    // objects in the data means changing its path here.
    for (const Expected& e : {
             Expected{"templates/HUD.json", "HUD/FadeIn", "BrightUp"},
             Expected{"templates/HUD.json", "HUD/Controls/HealthPackButton", "ButtonAnimation"},
             Expected{"templates/HUD.json", "HUD/Dialogs/LevelCompleteDialog/Panel/NextLevel",
                      "ButtonAnimation"},
             Expected{"scenes/MainMenu.json", "MainMenus/Canvas/Title/Logo", "AnimatedLogo"},
             Expected{"scenes/Loading.json", "Canvas/Spinner", "LevelAnimation"},
         }) {
        SCOPED_TRACE(std::string(e.file) + ": " + e.path);
        const json* o = shipped().find(e.file, e.path);
        ASSERT_NE(o, nullptr);
        EXPECT_NE(componentOf(*o, e.type), nullptr) << e.type;
    }
}

}  // namespace
