#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "AdPanel.h"
#include "AdPresenter.h"
#include "AdReportQueue.h"
#include "TestAdSettings.h"

namespace yk {

class EventRecorder;

// The shared back end of both test networks: answers requests by the settings and the script,
// keeps the one full-screen showing and the banner strip, and writes the "ad" events of the
// report.
class TestAdServer {
public:
    using ActionHandler = std::function<void(AdPanelAction)>;

    TestAdServer(TestAdSettings settings, AdReportQueue& reports, EventRecorder& events,
                 std::unique_ptr<AdPresenter> presenter);

    const TestAdSettings& settings() const { return settings_; }
    AdReportQueue& reports() { return reports_; }
    void setPresenter(std::unique_ptr<AdPresenter> presenter);
    AdPresenter* presenter() { return presenter_.get(); }

    // The ads clock (unscaled seconds), set by the module each frame.
    double now() const { return now_; }
    void setNow(double now) { now_ = now; }

    // Outcome of the next load or show of `key` ("full.banner", "placement.<id>") and the
    // time its answer is due.
    ScriptedOutcome nextLoad(const std::string& key);
    ScriptedOutcome nextShow(const std::string& key);
    double dueAfter(const ScriptedOutcome& outcome) const;
    bool fullInitializes() const;
    // "ok", "fail" or "never".
    std::string placementInitialization() const;

    void record(const std::string& network, const std::string& action, const std::string& format,
                const std::string& placement);

    // Full-screen showings: one at a time.
    bool isShowing() const { return showing_.has_value(); }
    const AdPanel* currentPanel() const { return showing_ ? &showing_->panel : nullptr; }
    bool beginShowing(const AdPanel& panel, ActionHandler onAction);
    void endShowing();
    // What the player (or the scenario) does to the current showing; false when none.
    bool act(AdPanelAction action);

    void showBanner(const AdPanel& banner, std::function<void()> onClick);
    bool clickBanner();
    const AdPanel* currentBanner() const { return banner_ ? &banner_->panel : nullptr; }

    // Once per frame, after input: the presenter's actions.
    void update();

private:
    struct Showing {
        AdPanel panel;
        ActionHandler onAction;
    };
    struct Banner {
        AdPanel panel;
        std::function<void()> onClick;
    };
    ScriptedOutcome fromPolicy(bool isLoad);

    TestAdSettings settings_;
    AdReportQueue& reports_;
    EventRecorder& events_;
    std::unique_ptr<AdPresenter> presenter_;
    std::mt19937 draws_;
    double now_ = 0;
    std::optional<Showing> showing_;
    std::optional<Banner> banner_;
};

}  // namespace yk
