/*
 * Fills the engine's type and asset registries in one call and installs its modules in frame order
 * in another. When a renderer is present, the second call ends by hooking two painters onto it,
 * for full-screen video and for test ads. Both painters ask their source on each paint what to
 * show, and add nothing when there is nothing to draw. They hold references or raw pointers into
 * the engine's modules, so those must outlive the painting.
 */
#include "PlatformSetup.h"

#include "platform/ads/AdsModule.h"
#include "platform/ads/AdsTypes.h"
#include "platform/ads/TestAdServer.h"
#include "platform/ads/WindowedAdPresenter.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/packages/PackagesTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/ui/Font.h"
#include "platform/ui/FrameStatsOverlay.h"
#include "platform/ui/NoticeOverlay.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTypes.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/VideoTypes.h"

namespace game {

namespace {
// The splash video covers the whole window over black, above the interface.
void showFullScreenVideo(yk::Renderer& renderer, yk::VideoSystem& video) {
    // Both lambdas share ownership of this texture: the listener fills it and the painter draws
    // it, so it lives on after this function returns.
    auto picture = std::make_shared<yk::Texture>();
    video.setFrameListener([picture](const yk::VideoPlayer&, const yk::VideoFrame& frame) {
        picture->setPixels(frame.width, frame.height, frame.rgba);
    });
    renderer.addOverlayPainter([&video, picture](yk::UiDrawList& list, yk::Vec2 screen) {
        const yk::VideoPlayer* player = video.fullScreenPlayer();
        if (!player) return;
        // The black quad goes in first, so the picture lands on top of it and any part of the
        // window the picture leaves uncovered stays black.
        list.add({yk::Vec2(0), screen, yk::Vec2(0), yk::Vec2(1), yk::Color{0, 0, 0, 1}, nullptr});
        // A player that has no frame yet shows plain black, and the texture, which may hold no
        // pixels, is not drawn.
        if (player->frame().empty()) return;
        // The result is read as left, top, width and height, hence the sums for the far corner.
        const yk::Vec4 r = player->frame().placeOn(screen);
        list.add({yk::Vec2(r.x, r.y), yk::Vec2(r.x + r.z, r.y + r.w), yk::Vec2(0), yk::Vec2(1),
                  yk::Color{1, 1, 1, 1}, picture.get()});
    });
}

// The test network's ads in a window: the banner strip and the full-screen panels over
// everything else, the interface included, so that every ad shown is seen and can be closed.
void showTestAds(yk::Renderer& renderer, yk::Engine& engine, yk::AdsModule& ads) {
    yk::TestAdServer* server = ads.testServer();
    auto* presenter =
        server ? dynamic_cast<yk::WindowedAdPresenter*>(server->presenter()) : nullptr;
    // Without a test server, or with a presenter of another kind, no painter is added.
    if (!presenter) return;
    // The layout lives inside the lambda and is reused from one text item to the next, which is
    // why the lambda is mutable.
    renderer.addOverlayPainter(
        [&engine, presenter, layout = yk::TextLayout()](yk::UiDrawList& list, yk::Vec2) mutable {
            const std::shared_ptr<yk::Font> font = yk::Font::defaultFont();
            for (const yk::AdDrawItem& item : presenter->drawList(engine.time().unscaledTime())) {
                const yk::Vec2 min(item.rect.x, item.rect.y);
                const yk::Vec2 size(item.rect.width, item.rect.height);
                if (item.kind == yk::AdDrawItem::Kind::Fill) {
                    list.add({min, min + size, yk::Vec2(0), yk::Vec2(1), item.color, nullptr});
                    continue;
                }
                // A missing font drops only the text; fills are still drawn.
                if (!font) continue;
                yk::TextLayout::Settings settings;
                // Text is 0.45 of the box height, cut to whole pixels and at least 8: a box 50
                // high gives 22, one 10 high gives 8 rather than 4.
                settings.pixelSize = std::max(8, int(size.y * 0.45f));
                settings.alignment = yk::TextAnchor::MiddleCenter;
                settings.wrap = false;
                if (!layout.build(*font, item.text, size, settings)) continue;
                const yk::Texture* atlas = font->atlas().get();
                // The atlas size is a divisor below, so a zero width or height must not get
                // through.
                if (!atlas || atlas->width() <= 0 || atlas->height() <= 0) continue;
                const yk::Vec2 atlasSize(float(atlas->width()), float(atlas->height()));
                // Glyph corners are relative to the item's box, so its corner is added; atlas
                // pixels become fractions, 128 in a 512 wide atlas giving 0.25.
                for (const auto& g : layout.glyphs())
                    list.add({min + g.min, min + g.max, g.atlasMin / atlasSize,
                              g.atlasMax / atlasSize, item.color, atlas});
            }
        });
}

}  // namespace

void registerPlatform(yk::Engine& engine, const AppOptions& options) {
    (void)options;
    yk::registerPhysicsTypes(engine.types());
    yk::registerNavigationTypes(engine.types());
    yk::registerAudioTypes(engine.types());
    yk::registerVideoTypes(engine.types());
    yk::registerAdsTypes(engine.types());
    yk::registerPackagesTypes(engine.types());
    // Meshes, textures and render components load in headless runs too; only the window and
    // the drawing are left out there.
    yk::registerRenderTypes(engine.types());
    yk::registerRenderAssets(engine.assets());
}

void addPlatformModules(yk::Engine& engine, const AppOptions& options, yk::ScenarioRunner* runner,
                        std::unique_ptr<yk::EngineModule> replayPlayer) {
    (void)options;
    (void)runner;
    // Module order is frame order within each hook: the window's events first, physics before
    // navigation reads positions, animation after the behaviours have set their parameters.
    if (!options.headless) yk::setUpRender(engine, true);
    // Ownership passes to the engine; a run without a replay passes null and adds nothing here.
    if (replayPlayer) engine.addModule(std::move(replayPlayer));
    engine.addModule(std::make_unique<yk::PhysicsWorld>());
    engine.addModule(std::make_unique<yk::NavigationWorld>());
    yk::setUpAnimation(engine);
    yk::setUpUi(engine);
    engine.addModule(std::make_unique<yk::FrameStatsOverlay>());
    engine.addModule(std::make_unique<yk::NoticeOverlay>());
    yk::setUpPackages(engine);
    auto& ads = engine.addModule(yk::AdsModule::createTestNetwork(
        engine, options.adsMode, "settings/ads.json", options.windowedAds));
    engine.addModule(std::make_unique<yk::AudioSystem>(engine));
    auto& video = engine.addModule(std::make_unique<yk::VideoSystem>());
    // The lookup finds no renderer in a headless run, which skipped the render setup, so neither
    // painter is hooked up.
    if (auto* renderer = engine.module<yk::Renderer>()) {
        showFullScreenVideo(*renderer, video);
        showTestAds(*renderer, engine, ads);
    }
}

}  // namespace game
