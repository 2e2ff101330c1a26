/*
 * Builds the scene data for a ninja carrying weapons and wraps it in a test yard that can be
 * queried. One helper makes the child objects, another the hero fields that refer to them by path,
 * and a third the root objects that projectiles are copied from. The constructor hands all of
 * these to the base fixture, so the names and paths in the helpers must agree. The queries then
 * read the live hero and scene.
 */
#pragma once

#include <set>
#include <string>

#include "HeroFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace herotest {

// The ninja with every weapon object on its body except those named in `missing`: hand and
// holster objects of the four weapons (the sword's holster inside its scabbard), quiver and
// nocked arrow, the bow's arrow position with its arrow as child 0, the hand position of the
// shuriken, and plain templates for the flying arrow and the shuriken.
inline json armedHeroFields(const std::set<std::string>& missing, json fields = json::object()) {
    json weapons = json::object();
    for (const char* w :
         {"sword_Hand", "sword_Holster", "bow_Hand", "bow_Holster", "bow_Quiver", "bow_Arrow",
          "rifle_Hand", "rifle_Holster", "pistol_Hand", "pistol_Holster"})
        if (!missing.count(w)) {
            // The path must follow the tree built by armoury(), where this holster hangs under the
            // scabbard and the other weapon objects sit directly under the ninja.
            const std::string path = std::string(w) == "sword_Holster"
                                         ? "Ninja/scabbard/sword_Holster"
                                         : "Ninja/" + std::string(w);
            weapons[w] = {{"ref", path}};
        }
    weapons["surrikens"] = {{"ref", "StarModel"}};
    // This and the assignments below replace entries of the same name that the caller passed in
    // `fields`; its other entries are kept.
    fields["weapons"] = weapons;
    fields["Arrow"] = {{"ref", "ArrowModel"}};
    fields["ArrowPosition"] = {{"ref", "Ninja/ArrowPosition"}};
    fields["surrikenHandPosition"] = {{"ref", "Ninja/HandPosition"}};
    return fields;
}

// Builds every object whatever `missing` says: a weapon named there loses only its reference in
// the hero's fields.
inline json armoury() {
    auto shown = [](const char* name) {
        return json{{"name", name}, {"components", {{{"type", "MeshRenderer"}}}}};
    };
    json sword = shown("sword_Hand");
    sword["tag"] = "Weapon";
    sword["components"].push_back({{"type", "BoxCollider"}, {"size", {0.1, 0.1, 1}}});
    sword["components"].push_back({{"type", "PlayerWeapon"}, {"currentWeapon", "Sword"}});
    sword["children"] = {{{"name", "Trail"}, {"components", {{{"type", "TrailRenderer"}}}}}};
    json scabbard = shown("scabbard");
    scabbard["children"] = {shown("sword_Holster")};
    json children = {sword, scabbard};
    for (const char* w : {"bow_Hand", "bow_Holster", "bow_Quiver", "bow_Arrow", "rifle_Hand",
                          "rifle_Holster", "pistol_Hand", "pistol_Holster"})
        children.push_back(shown(w));
    // The inactive arrow has to stay the first child, since it is looked up as child 0.
    children.push_back({{"name", "ArrowPosition"},
                        {"position", {0, 1.5, 0.5}},
                        {"children", {{{"name", "NockedArrow"}, {"active", false}}}}});
    children.push_back({{"name", "HandPosition"}, {"position", {0.3, 1.4, 0.3}}});
    return children;
}

inline json projectileTemplates() {
    return json::array({{{"name", "ArrowModel"}, {"position", {0, -40, 0}}},
                        {{"name", "StarModel"}, {"position", {0, -40, 0}}}});
}

struct ArmedYard : HeroYard {
    explicit ArmedYard(const std::set<std::string>& missing = {}, json fields = json::object(),
                       json extraObjects = json::array())
        : HeroYard(armedHeroFields(missing, std::move(fields)), true, json::array(), armoury(),
                   withTemplates(std::move(extraObjects))) {}

    // Appends the templates after the caller's own objects, so those keep their order.
    static json withTemplates(json extra) {
        for (const json& o : projectileTemplates()) extra.push_back(o);
        return extra;
    }

    // False also when the path finds no object or the object has no renderer, so a mistyped path
    // reads as hidden.
    bool shown(const std::string& path) const {
        yk::SceneObject* o = object(path);
        auto* r = o ? o->getComponent<yk::MeshRenderer>() : nullptr;
        return r && r->enabled();
    }
    game::WeaponState weapon() const { return hero->weaponState; }
    game::BaseState mode() const { return hero->baseState; }
    bool canDrawHolster() { return field("canDrawHolster").get<bool>(); }

    // Live copies of a template, counted among the scene's roots (the template included).
    int copiesOf(const std::string& name) {
        int n = 0;
        for (const auto& root : engine.scenes().activeScene()->roots())
            if (root->name() == name && !root->pendingDestroy()) ++n;
        return n;
    }
    // The last match in root order; with no copy made yet this is the template itself, and null
    // only if that is gone too.
    yk::SceneObject* lastCopyOf(const std::string& name) {
        yk::SceneObject* last = nullptr;
        for (const auto& root : engine.scenes().activeScene()->roots())
            if (root->name() == name && !root->pendingDestroy()) last = root.get();
        return last;
    }
    // Adding a half rounds to the nearest whole step: with 0.02 s steps, a quotient of 14.9999 for
    // 0.3 s still gives 15, not 14.
    void seconds(float s) { step(int(s / yk::Time::kFixedStep + 0.5f)); }
};

}  // namespace herotest
