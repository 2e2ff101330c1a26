#pragma once

#include <memory>

typedef struct FT_LibraryRec_* FT_Library;

namespace yk {

// The process's FreeType instance, shared by every font and freed after the last one.
class FreeTypeLibrary {
public:
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;

    // Null when FreeType cannot start (logged once).
    static std::shared_ptr<FreeTypeLibrary> shared();
    FT_Library handle() const { return library_; }

private:
    FreeTypeLibrary() = default;
    FT_Library library_ = nullptr;
};

}  // namespace yk
