#pragma once

// The OpenGL entry points the renderer uses. The default build reaches desktop OpenGL 3.3 and
// OpenGL ES 3.0 through libepoxy; YK_GLES_ONLY compiles against the ES 3.0 headers alone, so
// that a call outside ES 3.0 fails to build (as it would on a phone).
#ifdef YK_GLES_ONLY
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace yk {

// True when the current context is desktop OpenGL; always false in an ES-only build.
inline bool isDesktopGl() {
#ifdef YK_GLES_ONLY
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace yk
