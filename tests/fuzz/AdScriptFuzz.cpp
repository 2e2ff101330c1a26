// Scripts of the built-in test ad network (--ads FILE.json): read on top of the defaults,
// and a script that is accepted serves loads and shows of every request it names.
#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzSupport.h"
#include "platform/ads/AdsModule.h"
#include "platform/ads/HeadlessAdPresenter.h"
#include "platform/ads/PlacementLoadListener.h"
#include "platform/ads/PlacementShowListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

// Shows each placement as soon as it has loaded.
class Listener : public yk::PlacementLoadListener, public yk::PlacementShowListener {
public:
    explicit Listener(yk::PlacementAdNetwork& network) : network_(network) {}
    // Weak, because a shared pointer to itself would keep the object alive for good. It must be
    // set before the first load finishes, since showing passes it on.
    std::weak_ptr<Listener> self;
    void OnPlacementAdsAdLoaded(const std::string& id) override { network_.show(id, self); }
    void OnPlacementAdsFailedToLoad(const std::string&, yk::PlacementLoadError,
                                    const std::string&) override {}
    void OnPlacementAdsShowFailure(const std::string&, yk::PlacementShowError,
                                   const std::string&) override {}
    void OnPlacementAdsShowStart(const std::string&) override {}
    void OnPlacementAdsShowClick(const std::string&) override {}
    void OnPlacementAdsShowComplete(const std::string&, yk::PlacementShowCompletion) override {}

private:
    // Not owned; the listener must not be used after the engine that holds the network is gone.
    yk::PlacementAdNetwork& network_;
};

}  // namespace

// The fuzzer calls this once before the first input. Echoing the log would flood the output and
// slow down each run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    yk::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The network takes a script by a name ending in .json.
    const std::string script = fuzz::scratchDir() + "/script.json";
    // Binary mode keeps the input bytes unchanged, and truncation removes the previous input. The
    // temporary stream closes at the end of the statement, before the script is read.
    std::ofstream(script, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    yk::TestAdSettings settings;
    std::string error;
    // A rejected script is a normal outcome, but the message it leaves is checked before
    // returning.
    if (!yk::TestAdSettings::applyMode(script, settings, error)) {
        fuzz::requireOneLineError("TestAdSettings::applyMode", error);
        return 0;
    }
    if (settings.latency < 0 || settings.autoCloseSeconds < 0 || settings.rewardSeconds < 0)
        fuzz::fail("TestAdSettings", "a negative time was accepted");

    // Built only for accepted scripts, and anew for each input, so no ad state carries over from
    // one run to the next.
    yk::Engine engine({.headless = true, .saveDir = fuzz::scratchDir()});
    engine.events().setEnabled(true);
    const double autoClose = settings.autoCloseSeconds;
    auto& ads = engine.addModule(std::make_unique<yk::AdsModule>(
        engine, settings, std::make_unique<yk::HeadlessAdPresenter>(autoClose)));
    yk::FullAdNetwork& full = ads.full();
    yk::PlacementAdNetwork& placement = ads.placement();
    full.initialize([] {});
    placement.initialize("fuzz", true, true, {});
    auto listener = std::make_shared<Listener>(placement);
    // Can only be set once make_shared has returned, because the shared ownership does not exist
    // during construction.
    listener->self = listener;

    auto banner = full.createBanner("banner", {}, yk::AdPosition::Bottom);
    auto interstitial = full.createInterstitial("interstitial");
    auto rewarded = full.createRewarded("rewarded");
    // Handlers are attached before the first load below, so no completion is missed. They capture
    // the local pointers by reference, which works because the frames that fire them run inside
    // this function.
    interstitial->onAdLoaded.subscribe([&] { interstitial->show(); });
    rewarded->onAdLoaded.subscribe([&] { rewarded->show(); });
    banner->onAdLoaded.subscribe([&] { banner->show(); });
    // Declared outside the callback so that the ad stays alive after the callback returns, through
    // the frames that follow.
    std::shared_ptr<yk::AppOpenAd> appOpen;
    full.loadAppOpen("appopen", yk::ScreenOrientation::LandscapeLeft, {},
                     [&](std::shared_ptr<yk::AppOpenAd> ad, const yk::AdError*) {
                         // The assignment is also the test: a failed load hands over no ad, and
                         // then nothing is shown.
                         if ((appOpen = std::move(ad))) appOpen->show();
                     });
    // Load outcomes are keyed by text, and those for this network start with a ten character
    // prefix. The key placement.video asks for the id video.
    for (const auto& [key, outcomes] : settings.loads)
        if (key.rfind("placement.", 0) == 0) placement.load(key.substr(10), listener);
    // An id that also appeared among the load outcomes is requested a second time here, which
    // exercises repeated loads.
    for (const auto& [id, format] : settings.placements) placement.load(id, listener);

    // Two rounds of every request, each a few seconds of the ads clock.
    for (int round = 0; round < 2; ++round) {
        // The second round loads again on the same ad objects, after the first has had 40 frames
        // of 0.1 s, or 4 s, to load, show and close.
        banner->load({});
        interstitial->load({});
        rewarded->load({});
        for (int frame = 0; frame < 40; ++frame) engine.runFrame(0.1);
    }
    return 0;
}
