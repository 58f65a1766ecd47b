/*
 * Defines the SDL functions the platform calls as thin forwarders, so that SDL is loaded at run
 * time. One table of calls is expanded three times: into a struct of function pointers, into the
 * lookups that fill it, and into the C functions that call through it. The first forwarded call
 * loads the library, and later ones find the pointers ready. After a failed load the pointers are
 * null, a forwarder returns the failure value of its table row, and SDL_GetError gives the reason.
 * Three queries stand outside the table because they must answer without causing a load.
 */
#include "platform/sdl_library.h"

// The definitions below stand in for SDL's own, with SDL.h's declarations
// (a definition that differs from its declaration does not compile). In a
// client that holds the platform they stay inside it; a shared platform
// library (the sanitized test build) binds to them, so they are exported
// there.
#ifdef FALRENNE_SDL_LIBRARY_EXPORTED
#define DECLSPEC __attribute__((visibility("default")))
#else
// Must be set before SDL.h is included: SDL's headers keep a DECLSPEC that is already defined, so
// their declarations, and with them the definitions below, take this visibility.
#define DECLSPEC __attribute__((visibility("hidden")))
#endif
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

// Every SDL function the platform calls: R(name, result, parameters,
// arguments, result when SDL is not there) and V(name, parameters,
// arguments) for those with no result. The first call of one of them loads
// SDL. (SDL_BlitScaled is a macro of SDL_UpperBlitScaled.)
#define FALRENNE_SDL_CALLS(R, V)                                                                                   \
  R(SDL_InitSubSystem, int, (Uint32 flags), (flags), -1)                                                          \
  R(SDL_SetHint, SDL_bool, (const char* name, const char* value), (name, value), SDL_FALSE)                       \
  R(SDL_GetCurrentVideoDriver, const char*, (void), (), nullptr)                                                \
  V(SDL_free, (void* mem), (mem))                                                                                 \
  /* events */                                                                                                    \
  R(SDL_PollEvent, int, (SDL_Event * event), (event), 0)                                                          \
  R(SDL_WaitEventTimeout, int, (SDL_Event * event, int timeout), (event, timeout), 0)                             \
  R(SDL_PushEvent, int, (SDL_Event * event), (event), -1)                                                         \
  V(SDL_AddEventWatch, (SDL_EventFilter filter, void* userdata), (filter, userdata))                              \
  V(SDL_DelEventWatch, (SDL_EventFilter filter, void* userdata), (filter, userdata))                              \
  R(SDL_GetScancodeFromKey, SDL_Scancode, (SDL_Keycode key), (key), SDL_SCANCODE_UNKNOWN)                         \
  V(SDL_StartTextInput, (void), ())                                                                               \
  V(SDL_StopTextInput, (void), ())                                                                                \
  V(SDL_SetTextInputRect, (const SDL_Rect* rect), (rect))                                                         \
  /* audio */                                                                                                     \
  R(SDL_OpenAudioDevice, SDL_AudioDeviceID,                                                                       \
    (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,                    \
     int allowed_changes),                                                                                        \
    (device, iscapture, desired, obtained, allowed_changes), 0)                                                   \
  V(SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))                                 \
  V(SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))                                                         \
  /* windows */                                                                                                   \
  R(SDL_CreateWindow, SDL_Window*, (const char* title, int x, int y, int w, int h, Uint32 flags),                 \
    (title, x, y, w, h, flags), nullptr)                                                                          \
  V(SDL_DestroyWindow, (SDL_Window * window), (window))                                                           \
  R(SDL_GetWindowID, Uint32, (SDL_Window * window), (window), 0)                                                  \
  V(SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))                                 \
  V(SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))                                   \
  V(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))                                     \
  V(SDL_GetWindowSizeInPixels, (SDL_Window * window, int* w, int* h), (window, w, h))                             \
  V(SDL_SetWindowMinimumSize, (SDL_Window * window, int min_w, int min_h), (window, min_w, min_h))                \
  V(SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))                                \
  R(SDL_SetWindowFullscreen, int, (SDL_Window * window, Uint32 flags), (window, flags), -1)                       \
  V(SDL_ShowWindow, (SDL_Window * window), (window))                                                              \
  V(SDL_HideWindow, (SDL_Window * window), (window))                                                              \
  V(SDL_RaiseWindow, (SDL_Window * window), (window))                                                             \
  R(SDL_SetWindowInputFocus, int, (SDL_Window * window), (window), -1)                                            \
  R(SDL_GetWindowWMInfo, SDL_bool, (SDL_Window * window, SDL_SysWMinfo * info), (window, info), SDL_FALSE)      \
  R(SDL_GetWindowSurface, SDL_Surface*, (SDL_Window * window), (window), nullptr)                                 \
  R(SDL_UpdateWindowSurface, int, (SDL_Window * window), (window), -1)                                            \
  R(SDL_UpdateWindowSurfaceRects, int, (SDL_Window * window, const SDL_Rect* rects, int numrects),                \
    (window, rects, numrects), -1)                                                                                \
  R(SDL_GL_GetProcAddress, void*, (const char* proc), (proc), nullptr)                                            \
  R(SDL_ShowMessageBox, int, (const SDL_MessageBoxData* messageboxdata, int* buttonid),                           \
    (messageboxdata, buttonid), -1)                                                                               \
  R(SDL_GetClipboardText, char*, (void), (), nullptr)                                                             \
  R(SDL_SetClipboardText, int, (const char* text), (text), -1)                                                    \
  /* renderer */                                                                                                  \
  R(SDL_CreateRenderer, SDL_Renderer*, (SDL_Window * window, int index, Uint32 flags), (window, index, flags),    \
    nullptr)                                                                                                      \
  V(SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))                                                   \
  R(SDL_GetRendererInfo, int, (SDL_Renderer * renderer, SDL_RendererInfo * info), (renderer, info), -1)           \
  R(SDL_GetRendererOutputSize, int, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h), -1)              \
  R(SDL_CreateTexture, SDL_Texture*, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),          \
    (renderer, format, access, w, h), nullptr)                                                                    \
  V(SDL_DestroyTexture, (SDL_Texture * texture), (texture))                                                       \
  R(SDL_UpdateTexture, int, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),         \
    (texture, rect, pixels, pitch), -1)                                                                           \
  R(SDL_SetRenderDrawColor, int, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),                   \
    (renderer, r, g, b, a), -1)                                                                                   \
  R(SDL_RenderClear, int, (SDL_Renderer * renderer), (renderer), -1)                                              \
  R(SDL_RenderCopy, int,                                                                                          \
    (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect),           \
    (renderer, texture, srcrect, dstrect), -1)                                                                    \
  V(SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))                                                     \
  /* surfaces and pixels */                                                                                       \
  R(SDL_CreateRGBSurfaceWithFormatFrom, SDL_Surface*,                                                             \
    (void* pixels, int width, int height, int depth, int pitch, Uint32 format),                                   \
    (pixels, width, height, depth, pitch, format), nullptr)                                                       \
  V(SDL_FreeSurface, (SDL_Surface * surface), (surface))                                                          \
  R(SDL_LockSurface, int, (SDL_Surface * surface), (surface), -1)                                                 \
  V(SDL_UnlockSurface, (SDL_Surface * surface), (surface))                                                        \
  R(SDL_FillRect, int, (SDL_Surface * dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color), -1)           \
  R(SDL_UpperBlitScaled, int, (SDL_Surface * src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect), \
    (src, srcrect, dst, dstrect), -1)                                                                             \
  R(SDL_ConvertPixels, int,                                                                                       \
    (int width, int height, Uint32 src_format, const void* src, int src_pitch, Uint32 dst_format, void* dst,      \
     int dst_pitch),                                                                                              \
    (width, height, src_format, src, src_pitch, dst_format, dst, dst_pitch), -1)                                  \
  R(SDL_MapRGB, Uint32, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b), (format, r, g, b), 0)         \
  /* cursors */                                                                                                   \
  R(SDL_CreateColorCursor, SDL_Cursor*, (SDL_Surface * surface, int hot_x, int hot_y), (surface, hot_x, hot_y),   \
    nullptr)                                                                                                      \
  R(SDL_CreateSystemCursor, SDL_Cursor*, (SDL_SystemCursor id), (id), nullptr)                                    \
  V(SDL_FreeCursor, (SDL_Cursor * cursor), (cursor))                                                              \
  V(SDL_SetCursor, (SDL_Cursor * cursor), (cursor))                                                               \
  R(SDL_GetCursor, SDL_Cursor*, (void), (), nullptr)                                                              \
  R(SDL_GetDefaultCursor, SDL_Cursor*, (void), (), nullptr)                                                       \
  R(SDL_ShowCursor, int, (int toggle), (toggle), -1)

// The functions answered without loading SDL while it is not loaded:
// nothing has been started, stopped or has failed before it is. They are
// what a headless start calls.
#define FALRENNE_SDL_QUERIES(Q) Q(SDL_WasInit) Q(SDL_QuitSubSystem) Q(SDL_GetError)

namespace platform {

namespace {

// One pointer for each forwarded function, under the function's own name. A load leaves either all
// of them set or all of them null, never a part.
struct Functions {
// The type comes from SDL.h's declaration, and the leading :: is needed because the member has the
// same name as the function. The other columns of the table fall into the dots, so one macro
// serves the rows with a result, those without one and the queries.
#define FALRENNE_SDL_POINTER(name, ...) decltype(&::name) name = nullptr;
  // A new row in the table gets its pointer, its lookup and its forwarder together; nothing else
  // has to be added by hand.
  FALRENNE_SDL_CALLS(FALRENNE_SDL_POINTER, FALRENNE_SDL_POINTER)
  FALRENNE_SDL_QUERIES(FALRENNE_SDL_POINTER)
#undef FALRENNE_SDL_POINTER
};

// What the last load left: SDL's functions, or none and why.
struct Library {
  Functions functions;
  // Empty after a load that succeeded; otherwise the text SDL_GetError returns, since SDL's own
  // function cannot be asked then.
  std::string error;
};

// Call it right after the dlopen or dlsym that failed: dlerror tells of the latest failure only
// and forgets it once read. It may return null, which must not reach the string.
std::string LoadError(const char* name) {
  const char* why = dlerror();
  return std::string("SDL (") + name + ") could not be loaded: " + (why ? why : "");
}

// Written by Load alone and read without a lock. The once flag orders the first load before the
// forwarders' reading; a later LoadSdlLibrary replaces the contents, so it must not overlap SDL
// calls on other threads.
Library g_library;
std::once_flag g_firstCall;
// True once a load has ended, whether it succeeded or not. The queries read it instead of the once
// flag, which cannot be asked without being used up.
std::atomic<bool> g_loadTried{false};

// Gathers the result in a local Library and stores it only at the end, so a lookup that fails
// halfway leaves no half-filled table. The stored result is replaced on failure too: after a good
// load, a failed one leaves the forwarders without SDL.
bool Load(const char* name) {
  Library next;
  // RTLD_NOW makes unresolved function references inside the library fail here and not in the
  // middle of a later call. RTLD_LOCAL keeps SDL's names out of the lookups of other libraries;
  // they are reached through the handle, which finds SDL's functions and not the forwarders of the
  // same names.
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  bool complete = handle != nullptr;
  if (!handle) next.error = LoadError(name);
// Looks up one function by its name as text. The first one missing clears complete, which skips
// the rest, so the error kept is that of the first failure.
#define FALRENNE_SDL_RESOLVE(fn, ...)                                                                          \
  if (complete) {                                                                                              \
    next.functions.fn = reinterpret_cast<decltype(&::fn)>(dlsym(handle, #fn));                                 \
    if (!next.functions.fn) {                                                                                  \
      next.error = LoadError(name);                                                                            \
      complete = false;                                                                                        \
    }                                                                                                          \
  }
  // Every row is required: a library that lacks only SDL_GetWindowSizeInPixels, for example, is
  // refused as a whole. The queries are looked up in the same way.
  FALRENNE_SDL_CALLS(FALRENNE_SDL_RESOLVE, FALRENNE_SDL_RESOLVE)
  FALRENNE_SDL_QUERIES(FALRENNE_SDL_RESOLVE)
#undef FALRENNE_SDL_RESOLVE
  if (handle && !complete) {
    // The pointers found before the missing one lead into the library that is closed next, so they
    // are cleared. The error text was already taken at the failed lookup, before dlclose could
    // change what dlerror reports.
    next.functions = Functions{};
    dlclose(handle);
  }
  // A library loaded before stays loaded: SDL may still run threads of it.
  g_library = next;
  // Stored after g_library and with release order: a thread that reads true in LoadedBefore also
  // sees the library written above. A failed load sets it as well, so that its reason can be read.
  g_loadTried.store(true, std::memory_order_release);
  return complete;
}

// SDL's functions, loaded at the first call (whichever thread makes it).
const Functions& Loaded() {
  // Threads that arrive during the load wait here until it has ended. The result is ignored on
  // purpose of the flag: a load that failed counts as done, and later calls return their failure
  // values without trying the disk again.
  std::call_once(g_firstCall, [] { Load(kSdlLibraryName); });
  return g_library.functions;
}

// SDL's functions once a load was tried, else null.
const Functions* LoadedBefore() {
  // Null tells "nothing tried yet" apart from a failed load, which gives a table of null pointers.
  return g_loadTried.load(std::memory_order_acquire) ? &g_library.functions : nullptr;
}

}  // namespace

bool LoadSdlLibrary(const char* name) {
  // Uses up the first call with an empty function, so that a forwarder called later does not load
  // the default library over the one chosen here. If the default load is already running on
  // another thread, this waits for its end.
  std::call_once(g_firstCall, [] {});
  // Runs outside the once flag, so every call loads anew: after a name that failed, another can be
  // tried.
  return Load(name);
}

}  // namespace platform

extern "C" {

// The parameters and arguments columns bring their own parentheses, so they can be pasted as they
// stand. The row of SDL_PollEvent becomes a function that returns f.SDL_PollEvent(event), or 0
// without SDL, which a caller reads as "no event". The failure values are of the kind SDL's own
// functions return, so callers need no separate test for a missing library.
#define FALRENNE_SDL_DEFINE(name, result, parameters, arguments, failed) \
  result SDLCALL name parameters {                                       \
    const auto& f = platform::Loaded();                                  \
    return f.name ? f.name arguments : failed;                           \
  }
// Without SDL these do nothing, as there is no result to carry the failure.
#define FALRENNE_SDL_DEFINE_VOID(name, parameters, arguments) \
  void SDLCALL name parameters {                              \
    const auto& f = platform::Loaded();                       \
    if (f.name) f.name arguments;                             \
  }
// Expanded outside the namespace and with C linkage, so the definitions have the very names that
// the platform's calls to SDL are linked against.
FALRENNE_SDL_CALLS(FALRENNE_SDL_DEFINE, FALRENNE_SDL_DEFINE_VOID)
#undef FALRENNE_SDL_DEFINE
#undef FALRENNE_SDL_DEFINE_VOID

Uint32 SDLCALL SDL_WasInit(Uint32 flags) {
  // Through LoadedBefore and not Loaded: the mere question whether SDL runs must not load it.
  const platform::Functions* f = platform::LoadedBefore();
  // 0 means that no subsystem is started, which holds as long as there is no library to start one.
  // SetPointerHidden relies on this answer to leave SDL_ShowCursor, a call that would load SDL,
  // alone.
  return f && f->SDL_WasInit ? f->SDL_WasInit(flags) : 0;
}

void SDLCALL SDL_QuitSubSystem(Uint32 flags) {
  const platform::Functions* f = platform::LoadedBefore();
  // Without a library no subsystem was started, so there is nothing to stop.
  if (f && f->SDL_QuitSubSystem) f->SDL_QuitSubSystem(flags);
}

const char* SDLCALL SDL_GetError(void) {
  const platform::Functions* f = platform::LoadedBefore();
  // Before the first load nothing can have failed, so there is no error to tell.
  if (!f) return "";
  // With SDL loaded its own error counts, else the reason kept by Load. That pointer leads into
  // g_library's string, so it holds only until the next load replaces the text.
  return f->SDL_GetError ? f->SDL_GetError() : platform::g_library.error.c_str();
}

}  // extern "C"
