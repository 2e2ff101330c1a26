#include "PlatformSetup.h"

#include "platform/ads/AdsModule.h"
#include "platform/ads/AdsTypes.h"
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
#include "platform/ui/FrameStatsOverlay.h"
#include "platform/ui/UiTypes.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/VideoTypes.h"

namespace game {

namespace {
// The splash video covers the whole window over black, above the interface.
void showFullScreenVideo(yk::Renderer& renderer, yk::VideoSystem& video) {
    auto picture = std::make_shared<yk::Texture>();
    video.setFrameListener([picture](const yk::VideoPlayer&, const yk::VideoFrame& frame) {
        picture->setPixels(frame.width, frame.height, frame.rgba);
    });
    renderer.setOverlayPainter([&video, picture](yk::UiDrawList& list, yk::Vec2 screen) {
        const yk::VideoPlayer* player = video.fullScreenPlayer();
        if (!player) return;
        list.add({yk::Vec2(0), screen, yk::Vec2(0), yk::Vec2(1), yk::Color{0, 0, 0, 1}, nullptr});
        if (player->frame().empty()) return;
        const yk::Vec4 r = player->frame().placeOn(screen);
        list.add({yk::Vec2(r.x, r.y), yk::Vec2(r.x + r.z, r.y + r.w), yk::Vec2(0), yk::Vec2(1),
                  yk::Color{1, 1, 1, 1}, picture.get()});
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
    if (replayPlayer) engine.addModule(std::move(replayPlayer));
    engine.addModule(std::make_unique<yk::PhysicsWorld>());
    engine.addModule(std::make_unique<yk::NavigationWorld>());
    yk::setUpAnimation(engine);
    yk::setUpUi(engine);
    engine.addModule(std::make_unique<yk::FrameStatsOverlay>());
    yk::setUpPackages(engine);
    engine.addModule(yk::AdsModule::createTestNetwork(engine, options.adsMode, "settings/ads.json",
                                                      options.windowedAds));
    engine.addModule(std::make_unique<yk::AudioSystem>(engine));
    auto& video = engine.addModule(std::make_unique<yk::VideoSystem>());
    if (auto* renderer = engine.module<yk::Renderer>()) showFullScreenVideo(*renderer, video);
}

}  // namespace game
