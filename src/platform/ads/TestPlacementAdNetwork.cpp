/*
 * Plays a placement-based ad network from the server's script and tells listeners the results. The
 * settings map placement ids to formats, initialize() sets the state flags, load() adds to
 * `loaded_`, and show() checks both before it opens a banner or a panel. Scripted outcomes are
 * asked for when the request is made, but the flags and `loaded_` change only when a report runs,
 * except that show() removes a panel's fill at once. Listeners are held weakly and locked for each
 * call, so one that has gone is skipped while state and records still change.
 */
#include "TestPlacementAdNetwork.h"

#include "TestAdServer.h"

namespace yk {
namespace {
const char* kPlacement = "placement";
}

// Gives an empty string for an id the settings do not list; load() reports that as an invalid
// argument.
std::string TestPlacementAdNetwork::formatOf(const std::string& placementId) const {
    auto it = server_.settings().placements.find(placementId);
    return it == server_.settings().placements.end() ? "" : it->second;
}

void TestPlacementAdNetwork::initialize(const std::string& gameId, bool, bool,
                                        std::weak_ptr<PlacementInitializationListener> listener) {
    server_.record(kPlacement, "initialize", "", gameId);
    const std::string outcome = server_.placementInitialization();
    // With "never" neither flag changes and the listener hears nothing.
    if (outcome == "never") return;
    server_.reports().post(
        [this, gameId, outcome, listener] {
            // An empty game id fails even when the script says "ok", and gets its own error below.
            if (outcome == "ok" && !gameId.empty()) {
                initialized_ = true;
                server_.record(kPlacement, "initialized", "", gameId);
                if (auto l = listener.lock()) l->OnInitializationComplete();
                return;
            }
            initializationFailed_ = true;
            server_.record(kPlacement, "initialize-failed", "", gameId);
            auto l = listener.lock();
            if (!l) return;
            if (gameId.empty())
                l->OnInitializationFailed(PlacementInitializationError::InvalidArgument,
                                          "The game id is empty.");
            else
                l->OnInitializationFailed(PlacementInitializationError::InternalError,
                                          "The ad service cannot be reached.");
        },
        server_.dueAfter({}));
}

void TestPlacementAdNetwork::load(const std::string& placementId,
                                  std::weak_ptr<PlacementLoadListener> listener) {
    // The format is looked up once, at the call, so the records and the report agree even if the
    // settings change in between.
    const std::string format = formatOf(placementId);
    server_.record(kPlacement, "load", format, placementId);
    // The script is asked before the placement or the initialisation is checked, so a load that
    // fails for those reasons has asked for an outcome too.
    const ScriptedOutcome outcome = server_.nextLoad("placement." + placementId);
    if (outcome.outcome == "never") return;
    server_.reports().post(
        [this, placementId, format, outcome, listener] {
            PlacementLoadError error = PlacementLoadError::Unknown;
            std::string message;
            // This is tested when the report runs, not when load() is called. A load requested
            // right after initialize() can therefore succeed, provided the initialisation report
            // runs first.
            if (initializationFailed_ || !initialized_) {
                error = PlacementLoadError::InitializeFailed;
                message = initializationFailed_ ? "The network failed to initialise."
                                                : "The network is not initialised.";
            } else if (format.empty()) {
                error = PlacementLoadError::InvalidArgument;
                message = "Unknown placement " + placementId + ".";
            } else if (outcome.outcome == "nofill") {
                error = PlacementLoadError::NoFill;
                message = "No fill for placement " + placementId + ".";
            } else if (outcome.outcome == "error") {
                error = PlacementLoadError::InternalError;
                message = "Internal error.";
            } else {
                // An outcome other than "never", "nofill" and "error" counts as a fill.
                loaded_.insert(placementId);
                server_.record(kPlacement, "loaded", format, placementId);
                if (auto l = listener.lock()) l->OnPlacementAdsAdLoaded(placementId);
                return;
            }
            // A failed load also drops an earlier fill of the same placement, so a show after it
            // is refused as not ready.
            loaded_.erase(placementId);
            server_.record(kPlacement, "load-failed", format, placementId);
            if (auto l = listener.lock())
                l->OnPlacementAdsFailedToLoad(placementId, error, message);
        },
        server_.dueAfter(outcome));
}

void TestPlacementAdNetwork::show(const std::string& placementId,
                                  std::weak_ptr<PlacementShowListener> listener) {
    const std::string format = formatOf(placementId);
    ScriptedOutcome outcome;
    auto post = [this](std::function<void()> report) { server_.reports().post(std::move(report)); };

    // A non-empty message is what marks the show as refused below, so each refusing branch has to
    // set one.
    PlacementShowError error = PlacementShowError::Unknown;
    std::string message;
    // The script is asked last in this chain, so a show refused for the network's own reasons
    // leaves the next scripted outcome for a later show.
    if (!initialized_) {
        error = PlacementShowError::NotInitialized;
        message = "The network is not initialised.";
    } else if (!loaded_.count(placementId)) {
        error = PlacementShowError::NotReady;
        message = "Placement " + placementId + " is not ready.";
    } else if (format != "banner" && server_.isShowing()) {
        // Only panels exclude each other; a banner may go up while a panel is open.
        error = PlacementShowError::AlreadyShowing;
        message = "Another ad is showing.";
    } else if ((outcome = server_.nextShow("placement." + placementId)).outcome == "fail") {
        error = PlacementShowError::VideoPlayerError;
        message = "The video player failed.";
    }
    // A refusal leaves `loaded_` alone, so after a scripted failure the placement can be shown
    // again without a new load.
    if (!message.empty()) {
        server_.record(kPlacement, "show-failed", format, placementId);
        post([listener, placementId, error, message] {
            if (auto l = listener.lock()) l->OnPlacementAdsShowFailure(placementId, error, message);
        });
        return;
    }

    server_.record(kPlacement, "show", format, placementId);
    if (format == "banner") {
        // A shown banner stays loaded: it is on screen until another takes its place.
        server_.showBanner({AdPanelKind::Banner, kPlacement, placementId},
                           [this, placementId, listener] {
                               server_.record(kPlacement, "click", "banner", placementId);
                               server_.reports().post([listener, placementId] {
                                   if (auto l = listener.lock())
                                       l->OnPlacementAdsShowClick(placementId);
                               });
                           });
        post([listener, placementId] {
            if (auto l = listener.lock()) l->OnPlacementAdsShowStart(placementId);
        });
        return;
    }

    // Unlike a banner, a panel uses up its fill, so the placement must be loaded again before its
    // next show.
    loaded_.erase(placementId);
    const bool rewarded = format == "rewarded";
    // Only a rewarded panel gets a countdown length; an interstitial is given 0.
    AdPanel panel{rewarded ? AdPanelKind::Rewarded : AdPanelKind::Interstitial, kPlacement,
                  placementId, rewarded ? server_.settings().rewardSeconds : 0, outcome.outcome};
    server_.beginShowing(panel, [this, placementId, format, listener](AdPanelAction action) {
        // A click is reported and leaves the panel open, so the ending action still comes later.
        if (action == AdPanelAction::Click) {
            server_.record(kPlacement, "click", format, placementId);
            server_.reports().post([listener, placementId] {
                if (auto l = listener.lock()) l->OnPlacementAdsShowClick(placementId);
            });
            return;
        }
        // Only Finish counts as completed. A rewarded panel closed with 3 seconds left arrives as
        // Close and is reported as skipped; closed after the countdown it arrives as Finish and is
        // completed.
        const auto state = action == AdPanelAction::Finish ? PlacementShowCompletion::Completed
                                                           : PlacementShowCompletion::Skipped;
        server_.record(kPlacement,
                       state == PlacementShowCompletion::Completed ? "complete" : "skip", format,
                       placementId);
        // This comes before the report is posted, so a listener that shows another ad on
        // completion is not refused because of this one.
        server_.endShowing();
        server_.reports().post([listener, placementId, state] {
            if (auto l = listener.lock()) l->OnPlacementAdsShowComplete(placementId, state);
        });
    });
    post([listener, placementId] {
        if (auto l = listener.lock()) l->OnPlacementAdsShowStart(placementId);
    });
}

}  // namespace yk
