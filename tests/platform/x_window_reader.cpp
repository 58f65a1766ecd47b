// Kept out of the folder's combined units: Xlib's names (Display among them)
// would meet the tests' own.
#include "platform/x_window_reader.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>

namespace {

// The calls, from the library SDL's X11 driver loaded.
struct XCalls {
  // Looks the functions up at run time, so the program need not be linked with Xlib. If the
  // library is absent the pointers stay null and Loaded() is false. The handle is not closed,
  // since the pointers are used until the process ends.
  XCalls() {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11) return;
    getImage = reinterpret_cast<decltype(getImage)>(dlsym(x11, "XGetImage"));
    createGC = reinterpret_cast<decltype(createGC)>(dlsym(x11, "XCreateGC"));
    setForeground = reinterpret_cast<decltype(setForeground)>(dlsym(x11, "XSetForeground"));
    fillRectangle = reinterpret_cast<decltype(fillRectangle)>(dlsym(x11, "XFillRectangle"));
    freeGC = reinterpret_cast<decltype(freeGC)>(dlsym(x11, "XFreeGC"));
  }
  bool Loaded() const { return getImage && createGC && setForeground && fillRectangle && freeGC; }
  decltype(&::XGetImage) getImage = nullptr;
  decltype(&::XCreateGC) createGC = nullptr;
  decltype(&::XSetForeground) setForeground = nullptr;
  decltype(&::XFillRectangle) fillRectangle = nullptr;
  decltype(&::XFreeGC) freeGC = nullptr;
};

const XCalls& Calls() {
  static const XCalls calls;
  return calls;
}

// Gives the display connection and window id that SDL itself uses. It fails for a null window,
// another video driver or an Xlib function that was not found, and the callers touch X only after
// it succeeds.
bool X11Of(SDL_Window* window, ::Display*& display, ::Window& xwindow) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which layout of the structure the caller has, so it must be
  // filled in before the query.
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display && Calls().Loaded();
}

}  // namespace

bool OnXServer(SDL_Window* window) {
  ::Display* d = nullptr;
  ::Window w = 0;
  return X11Of(window, d, w);
}

bool ReadXWindowPicture(SDL_Window* window, int w, int h, std::vector<uint32_t>& pixels) {
  ::Display* d = nullptr;
  ::Window xw = 0;
  if (!X11Of(window, d, xw)) return false;
  // All planes are asked for, in ZPixmap format, which stores each pixel's bits together.
  XImage* image = Calls().getImage(d, xw, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), ~0ul, ZPixmap);
  if (!image) return false;
  // The copy below takes 4 bytes per pixel, so other depths are refused, and pixels is then left
  // as it was.
  const bool ok = image->bits_per_pixel == 32 && image->width == w && image->height == h;
  if (ok) {
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Copied row by row because bytes_per_line may include padding beyond w * 4.
    for (int y = 0; y < h; ++y)
      std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                  image->data + static_cast<size_t>(y) * static_cast<size_t>(image->bytes_per_line),
                  static_cast<size_t>(w) * 4);
  }
  // A macro that calls through a pointer inside the image, so it needs no looked-up symbol. It
  // runs for a refused image too.
  XDestroyImage(image);
  return ok;
}

void SpoilXWindowPicture(SDL_Window* window, uint32_t colour) {
  ::Display* d = nullptr;
  ::Window xw = 0;
  if (!X11Of(window, d, xw)) return;
  GC gc = Calls().createGC(d, xw, 0, nullptr);
  Calls().setForeground(d, gc, colour);
  // The largest size the protocol can carry; the server clips it to the window.
  Calls().fillRectangle(d, xw, gc, 0, 0, 0xFFFF, 0xFFFF);
  Calls().freeGC(d, gc);
}

void KeepGlLibrariesLoaded() {
  std::ifstream maps("/proc/self/maps");
  // A library has several mappings, and the set keeps its path once.
  std::set<std::string> paths;
  for (std::string line; std::getline(maps, line);) {
    // The path is the last field and starts at the first slash; mappings without a file have none.
    const size_t at = line.find('/');
    if (at == std::string::npos) continue;
    const std::string path = line.substr(at);
    if (path.find("/dri/") != std::string::npos || path.find("libGL") != std::string::npos ||
        path.find("libLLVM") != std::string::npos || path.find("libgallium") != std::string::npos)
      paths.insert(path);
  }
  // RTLD_NOLOAD loads nothing new, and RTLD_NODELETE marks the library already there so that a
  // later dlclose does not unload it.
  for (const std::string& p : paths) dlopen(p.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
