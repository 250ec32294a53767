#pragma once
// The OpenGL entry points. Desktop: OpenGL 3.3 core through libepoxy; the web build
// would take OpenGL ES 3.0 (WebGL2) from the toolchain's headers instead. Only calls
// that both offer are used.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
