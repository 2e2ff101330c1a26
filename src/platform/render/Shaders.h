#pragma once

namespace yk::shaders {

// Sources without their version line (GlProgram adds it for the live context).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kColorVertex;
extern const char* const kColorFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace yk::shaders
