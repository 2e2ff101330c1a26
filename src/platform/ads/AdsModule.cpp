/*
 * Sets up the two ad networks, either from given factories or as the test pair around one
 * TestAdServer, and drives them once a frame. beginFrame sets the server's clock, delivers the
 * queued reports and, if a panel covers the screen, polls the player's action early; otherwise
 * input does the polling. polled_ carries that choice from beginFrame to input, so beginFrame has
 * to run first.
 */
#include "AdsModule.h"

#include <fstream>

#include "AdPresenter.h"
#include "HeadlessAdPresenter.h"
#include "TestAdServer.h"
#include "TestFullAdNetwork.h"
#include "TestPlacementAdNetwork.h"
#include "WindowedAdPresenter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace yk {

// Leaves server_ null, so each frame only delivers reports.
AdsModule::AdsModule(const FullFactory& makeFull, const PlacementFactory& makePlacement)
    : full_(makeFull(reports_)), placement_(makePlacement(reports_)) {}

AdsModule::AdsModule(Engine& engine, TestAdSettings settings,
                     std::unique_ptr<AdPresenter> presenter) {
    // The server comes first, as both networks are built on it; being declared before them, it is
    // also destroyed after them.
    server_ = std::make_unique<TestAdServer>(std::move(settings), reports_, engine.events(),
                                             std::move(presenter));
    full_ = std::make_unique<TestFullAdNetwork>(*server_);
    placement_ = std::make_unique<TestPlacementAdNetwork>(*server_);
}

AdsModule::~AdsModule() {
    // Reports hold pointers into the networks; none may run once they are gone.
    reports_.clear();
}

std::unique_ptr<AdsModule> AdsModule::createTestNetwork(Engine& engine, const std::string& mode,
                                                        const std::string& settingsPath,
                                                        std::optional<bool> windowed) {
    TestAdSettings settings;
    std::string error;
    const std::string path = engine.assets().resolve(settingsPath);
    std::ifstream in(path);
    if (!in) {
        Log::warning("ads: cannot open " + path + "; the test network uses its defaults");
    } else {
        // Parsing with exceptions off yields a discarded value for bad text, which the next check
        // catches.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object())
            Log::warning("ads: " + path +
                         " is not a JSON object; the test network uses its defaults");
        else if (doc.contains("testNetwork") &&
                 !TestAdSettings::apply(doc["testNetwork"], settings, error))
            Log::warning("ads: " + path + ": testNetwork." + error +
                         "; the test network uses its defaults");
    }
    // Applied after the file, so the mode can override what it set.
    if (!TestAdSettings::applyMode(mode, settings, error)) {
        Log::warning("ads: " + error + "; the test network fills every request");
        settings.policy = AdFillPolicy::Fill;
    }
    std::unique_ptr<AdPresenter> presenter;
    // An empty windowed follows the engine: headless false gives the windowed presenter. A given
    // value wins, so true on a headless engine also does.
    if (!windowed.value_or(!engine.config().headless))
        presenter = std::make_unique<HeadlessAdPresenter>(settings.autoCloseSeconds);
    else
        presenter = std::make_unique<WindowedAdPresenter>(engine.input());
    return std::make_unique<AdsModule>(engine, std::move(settings), std::move(presenter));
}

void AdsModule::beginFrame(Engine& engine) {
    const double now = engine.time().unscaledTime();
    if (server_) server_->setNow(now);
    reports_.deliverDue(now);
    // A panel on screen hears the pointer and the back key before the interface below it,
    // which then hears nothing of them (its buttons under the close button stay untouched).
    AdPresenter* presenter = server_ ? server_->presenter() : nullptr;
    if (presenter && presenter->capturesInput()) {
        server_->update();
        engine.input().capturePointerAndBack();
        // Keeps input from updating the server a second time this frame.
        polled_ = true;
    }
}

void AdsModule::input(Engine&) {
    // Reports of what the player did are delivered at the start of the next frame.
    if (server_ && !polled_) server_->update();
    polled_ = false;
}

}  // namespace yk
