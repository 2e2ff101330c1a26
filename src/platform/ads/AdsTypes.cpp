/*
 * Exposes the test ad server to callers by name as the static type TestAds: operations act as the
 * player would on the ad showing, and two read-only properties tell what is on screen. Each call
 * looks the server up afresh through the current engine, so no pointer is held from one call to
 * the next.
 */
#include "AdsTypes.h"

#include "AdsModule.h"
#include "TestAdServer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace yk {
namespace {

// Null without a current engine, without an ads module, or when the networks are not the test
// ones.
TestAdServer* server() {
    if (!Engine::hasCurrent()) return nullptr;
    AdsModule* ads = Engine::current().module<AdsModule>();
    return ads ? ads->testServer() : nullptr;
}

bool act(AdPanelAction action) {
    TestAdServer* s = server();
    // A request with no ad showing is logged and answered with false; clickBanner answers false
    // without a log line.
    if (!s || !s->isShowing()) {
        Log::warning("TestAds: no test ad is showing");
        return false;
    }
    return s->act(action);
}

std::string kindName(AdPanelKind kind) {
    switch (kind) {
        case AdPanelKind::Banner:
            return "banner";
        case AdPanelKind::Interstitial:
            return "interstitial";
        case AdPanelKind::AppOpen:
            return "appopen";
        case AdPanelKind::Rewarded:
            return "rewarded";
    }
    return "";
}

bool closeAd() {
    return act(AdPanelAction::Close);
}
bool finishAd() {
    return act(AdPanelAction::Finish);
}
bool clickAd() {
    return act(AdPanelAction::Click);
}
bool clickBanner() {
    TestAdServer* s = server();
    return s && s->clickBanner();
}

}  // namespace

void registerAdsTypes(TypeRegistry& types) {
    types.addStatic("TestAds", [](FieldList<StaticMembers>& f) {
        f.staticOperation("close", &closeAd);
        // Same function as close; whether it counts as a skip depends on the ad.
        f.staticOperation("skip", &closeAd);
        f.staticOperation("finish", &finishAd);
        f.staticOperation("click", &clickAd);
        f.staticOperation("clickBanner", &clickBanner);
        f.staticProperty<std::string>(
            "showing",
            [] {
                TestAdServer* s = server();
                const AdPanel* p = s ? s->currentPanel() : nullptr;
                // Empty when no panel is open; the empty setter below ignores writes.
                return p ? kindName(p->kind) : std::string();
            },
            [](const std::string&) {});
        // "<network>:<ad-unit or placement id>" of the banner strip, empty when none.
        f.staticProperty<std::string>(
            "banner",
            [] {
                TestAdServer* s = server();
                const AdPanel* p = s ? s->currentBanner() : nullptr;
                return p ? p->network + ":" + p->label : std::string();
            },
            [](const std::string&) {});
    });
}

}  // namespace yk
