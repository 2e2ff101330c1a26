/*
 * Puts a scripted banner on screen. load() gives the object to the shared loader, which sets
 * `loaded` and raises the load events, and show() then hands the strip to the server. The click
 * callback holds the view weakly, so a shown banner does not keep its view alive.
 */
#pragma once

#include <memory>
#include <string>

#include "BannerView.h"
#include "TestFullAdLoad.h"

namespace yk {

// The full-format test network's banner view, answered by the test server.
class TestBannerView : public BannerView, public std::enable_shared_from_this<TestBannerView> {
public:
    TestBannerView(TestAdServer& server, std::string adUnitId)
        : server_(server), adUnitId_(std::move(adUnitId)) {}
    const std::string& adUnitId() const override { return adUnitId_; }
    void load(const AdRequest&) override {
        testfull::loadAd(server_, shared_from_this(), "banner");
    }
    void show() override {
        // A show without a successful load is dropped, with no record and no event.
        if (!loaded) return;
        server_.record(testfull::kFull, "show", "banner", adUnitId_);
        std::weak_ptr<TestBannerView> weak = shared_from_this();
        server_.showBanner({AdPanelKind::Banner, testfull::kFull, adUnitId_},
                           [&server = server_, weak] {
                               auto self = weak.lock();
                               if (!self) return;
                               server.record(testfull::kFull, "click", "banner", self->adUnitId());
                               // The weak pointer is locked again here because the view may be
                               // gone by the time the report runs.
                               server.reports().post([weak] {
                                   if (auto self = weak.lock()) self->onAdOpening.raise();
                               });
                           });
    }
    void hide() override {}

    bool loaded = false;

private:
    TestAdServer& server_;
    std::string adUnitId_;
};

}  // namespace yk
