// Scene and template files, with the game's component types and the shipped templates they
// include: a file is built whole or refused with one error that names it.
#include <memory>
#include <vector>

#include "AppOptions.h"
#include "FuzzSupport.h"
#include "PlatformSetup.h"
#include "gameflow/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"

namespace {

yk::Engine& engine() {
    static yk::Engine e({.headless = true,
                         .dataDir = fuzz::sourceDir() + "/assets",
                         .saveDir = fuzz::scratchDir()});
    return e;
}

// Searching backwards from position 0 can only match at the very start, so this is a prefix test:
// "fuzz.json: bad type" passes for "fuzz.json", while an error that names the file later on fails.
void requireNamedError(const std::string& file, const std::string& error) {
    fuzz::requireOneLineError("SceneLoader", error);
    if (error.rfind(file + ": ", 0) != 0)
        fuzz::fail("SceneLoader", "an error without the file: " + error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    yk::Log::setEchoToStderr(false);
    yk::Engine& e = engine();
    // The types go into the one engine that every input shares, so they are registered once,
    // before the first input.
    game::registerPlatform(e, {});
    game::registerGameTypes(e.types());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile file(data, size);
    yk::SceneLoader& loader = engine().scenes().loader();
    nlohmann::json doc;
    std::string error;
    if (!yk::SceneLoader::readJsonFile(file.path(), doc, error)) {
        requireNamedError(file.path(), error);
        return 0;
    }
    // From here on the document is in memory, and errors must begin with this name, no longer with
    // the path of the input file.
    const std::string name = "fuzz.json";
    // An object with an "object" key is built as a template with a single root. Everything else,
    // bare numbers and arrays included, goes to the scene builder.
    if (doc.is_object() && doc.contains("object")) {
        std::unique_ptr<yk::SceneObject> root;
        if (!loader.buildTemplateFromJson(doc, name, root, error)) requireNamedError(name, error);
        return 0;
    }
    std::vector<std::unique_ptr<yk::SceneObject>> roots;
    if (!loader.buildSceneFromJson(doc, name, roots, error)) requireNamedError(name, error);
    return 0;
}
