/*
 * Decides how test ad requests are answered and holds what is on screen. A request takes its next
 * scripted outcome, or one from the fill policy when the script has none. beginShowing stores the
 * panel with its handler, and actions from the presenter or a direct caller reach that handler
 * through act. The handler has to call endShowing, since an action does not free the screen by
 * itself.
 */
#include "TestAdServer.h"

#include "platform/core/EventRecorder.h"

namespace yk {

// The random engine is seeded from the member settings_, which must therefore stay declared before
// draws_.
TestAdServer::TestAdServer(TestAdSettings settings, AdReportQueue& reports, EventRecorder& events,
                           std::unique_ptr<AdPresenter> presenter)
    : settings_(std::move(settings)),
      reports_(reports),
      events_(events),
      presenter_(std::move(presenter)),
      draws_(settings_.seed) {}

// A new presenter is handed the current banner and showing. The panel reopens at now_, so a
// presenter that times from opening starts its countdown again.
void TestAdServer::setPresenter(std::unique_ptr<AdPresenter> presenter) {
    presenter_ = std::move(presenter);
    if (!presenter_) return;
    if (banner_) presenter_->showBanner(banner_->panel);
    if (showing_) presenter_->openPanel(showing_->panel, now_);
}

ScriptedOutcome TestAdServer::fromPolicy(bool isLoad) {
    if (!isLoad) return {settings_.policy == AdFillPolicy::Off ? "fail" : "complete"};
    switch (settings_.policy) {
        case AdFillPolicy::NoFill:
            return {"nofill"};
        case AdFillPolicy::Flaky:
            // Only flaky loads that reach the policy consume a draw, so adding a scripted load
            // shifts the results of later ones.
            return {std::bernoulli_distribution(0.5)(draws_) ? "fill" : "nofill"};
        case AdFillPolicy::Off:
            return {"error"};
        case AdFillPolicy::Fill:
            break;
    }
    return {"fill"};
}

// Outcomes are used up front to back. With the script ["nofill"] and the Fill policy, the first
// load gives nofill and the next gives fill.
ScriptedOutcome TestAdServer::nextLoad(const std::string& key) {
    auto it = settings_.loads.find(key);
    if (it == settings_.loads.end() || it->second.empty()) return fromPolicy(true);
    ScriptedOutcome o = it->second.front();
    it->second.pop_front();
    return o;
}

ScriptedOutcome TestAdServer::nextShow(const std::string& key) {
    auto it = settings_.shows.find(key);
    if (it == settings_.shows.end() || it->second.empty()) return fromPolicy(false);
    ScriptedOutcome o = it->second.front();
    it->second.pop_front();
    return o;
}

// At now_ 10 with a settings latency of 0.5, an outcome latency of -1 is due at 10.5, and one of 0
// is due at 10.
double TestAdServer::dueAfter(const ScriptedOutcome& outcome) const {
    return now_ + (outcome.latency >= 0 ? outcome.latency : settings_.latency);
}

bool TestAdServer::fullInitializes() const {
    return settings_.policy != AdFillPolicy::Off && settings_.initializeFull == "ok";
}

std::string TestAdServer::placementInitialization() const {
    if (settings_.policy == AdFillPolicy::Off) return "fail";
    return settings_.initializePlacement;
}

void TestAdServer::record(const std::string& network, const std::string& action,
                          const std::string& format, const std::string& placement) {
    events_.record(
        "ad",
        {{"network", network}, {"action", action}, {"format", format}, {"placement", placement}});
}

bool TestAdServer::beginShowing(const AdPanel& panel, ActionHandler onAction) {
    if (showing_) return false;
    showing_ = Showing{panel, std::move(onAction)};
    if (presenter_) presenter_->openPanel(panel, now_);
    return true;
}

void TestAdServer::endShowing() {
    showing_.reset();
    if (presenter_) presenter_->closePanel();
}

bool TestAdServer::act(AdPanelAction action) {
    if (!showing_) return false;
    // The handler may end the showing, which destroys it: keep a copy.
    ActionHandler handler = showing_->onAction;
    handler(action);
    return true;
}

void TestAdServer::showBanner(const AdPanel& banner, std::function<void()> onClick) {
    banner_ = Banner{banner, std::move(onClick)};
    if (presenter_) presenter_->showBanner(banner);
}

bool TestAdServer::clickBanner() {
    if (!banner_ || !banner_->onClick) return false;
    // Copied because the callback may call showBanner, which replaces banner_ and would destroy
    // the function while it runs.
    auto onClick = banner_->onClick;
    onClick();
    return true;
}

void TestAdServer::update() {
    if (!presenter_) return;
    if (presenter_->pollBannerClick()) clickBanner();
    // A banner click is handled first, and its callback may change showing_, so the showing is
    // checked only afterwards.
    if (!showing_) return;
    if (std::optional<AdPanelAction> action = presenter_->poll(now_)) act(*action);
}

}  // namespace yk
