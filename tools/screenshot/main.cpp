// Writes a PNG of the renderer's test scene (the one the pixel tests check), for the docs.
//   render_test_scene OUTPUT.png [WIDTH HEIGHT]
// Needs a display; make-docs-screenshot.sh runs it inside Xvfb.

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "RenderTestScene.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: render_test_scene OUTPUT.png [WIDTH HEIGHT]\n";
        return 2;
    }
    yk::WindowOptions window;
    if (argc == 4) {
        window.width = std::atoi(argv[2]);
        window.height = std::atoi(argv[3]);
        if (window.width <= 0 || window.height <= 0) {
            std::cerr << "render_test_scene: WIDTH and HEIGHT must be positive\n";
            return 2;
        }
    }
    window.vsync = false;
    yk::EngineConfig config;
    config.headless = false;
    config.saveDir = (std::filesystem::temp_directory_path() / "yk-render-test-scene").string();
    yk::Engine engine{config};
    yk::setUpAnimation(engine);
    yk::Renderer* renderer = yk::setUpRender(engine, true, window);
    if (!renderer || !renderer->ready()) {
        std::cerr << "render_test_scene: no window or GL context\n";
        return 1;
    }
    yk::test::RenderTestScene scene;
    scene.build(engine);
    renderer->addUiPainter(
        [&scene](yk::UiDrawList& list, yk::Vec2 screen) { scene.paintInterface(list, screen); });
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60.0);
    return renderer->saveScreenshot(argv[1]) ? 0 : 1;
}
