// SDL loaded at the client's first call into it. The client executable links
// sdl_library.cpp in place of libSDL2: each SDL function the platform calls
// is defined there and forwards to the function of the same name in
// libSDL2-2.0.so.0, which is opened at the first call that needs it. A start
// that never opens a window or an audio device (headless) so never loads
// SDL and the forty-odd libraries it pulls in. Without the library (or with
// a library that lacks one of the functions) every function fails as SDL
// does (-1, a null pointer, nothing done), and SDL_GetError names the
// library and why it did not load. Tests, tools and benchmarks link SDL
// itself.
#pragma once

namespace platform {

// The library the client loads SDL from.
inline constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

// Loads SDL from the library `name` in place of whatever an earlier call
// loaded (the first SDL call loads kSdlLibraryName unless this came first);
// false when it is missing or lacks a function, after which every SDL
// function fails and SDL_GetError tells why. Main thread, while no SDL
// thread runs.
bool LoadSdlLibrary(const char* name);

}  // namespace platform
