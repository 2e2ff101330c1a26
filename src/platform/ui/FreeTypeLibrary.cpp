/*
 * Hands out one FreeType instance through a weak pointer, so it lives as long as someone holds it
 * and a later call starts a new one.
 */
#include "FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

#include "../core/Log.h"

namespace yk {

FreeTypeLibrary::~FreeTypeLibrary() {
    if (library_) FT_Done_FreeType(library_);
}

std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::shared() {
    static std::mutex mutex;
    static std::weak_ptr<FreeTypeLibrary> current;
    std::lock_guard lock(mutex);
    if (auto live = current.lock()) return live;
    std::shared_ptr<FreeTypeLibrary> made(new FreeTypeLibrary());
    if (const FT_Error e = FT_Init_FreeType(&made->library_)) {
        Log::error("fonts: FreeType failed to start (error " + std::to_string(e) + ")");
        // Keeps the destructor from freeing a library that never started.
        made->library_ = nullptr;
        return nullptr;
    }
    current = made;
    return made;
}

}  // namespace yk
