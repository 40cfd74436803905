// The SDL library, opened at run time by whatever needs it first (the sound, the pads).
#pragma once

#include <dlfcn.h>

namespace quorvel {

// The library, opened once; null where SDL2 is not installed.
inline void* sdlLibrary() {
    static void* const library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    return library;
}

// Looks each named function up into its pointer; found() once every one was there.
class SdlSymbols {
  public:
    explicit SdlSymbols(void* library) : library_(library) {}
    template <typename Pointer> void operator()(Pointer& pointer, const char* name) {
        pointer = reinterpret_cast<Pointer>(dlsym(library_, name));
        found_ = found_ && pointer;
    }
    bool found() const { return found_; }

  private:
    void* library_;
    bool found_ = true;
};

} // namespace quorvel
