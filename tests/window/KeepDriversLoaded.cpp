// Under the leak checker, the OpenGL driver's libraries stay loaded to the end of the run, so that the
// memory they keep for themselves (shader compilers, the display connection) is told apart by name
// from the game's (lsan.supp lists them); once unloaded, their allocations would have no name at all.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace {

const bool kept = [] {
    for (const char* lib : {"libGLX_mesa.so.0", "libglapi.so.0", "libLLVM-15.so.1", "libdbus-1.so.3",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

}  // namespace
#endif
