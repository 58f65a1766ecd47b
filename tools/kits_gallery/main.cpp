// Shows the amusement widget kits on generated sample data.
//   falrenne_kits_gallery [--seconds N] [--shot OUT.bmp]
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "kits_gallery/gallery.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "base/qm_frameclock.h"
#include "widget_demo/demo_kit.h"

// Generates the sample data in the temp folder, opens a display and draws the gallery until the
// time runs out or the window is closed, then can save the last picture. The surface, window
// manager and frame clock are published as globals before the gallery is built, because its
// constructor needs the handler to be the global one. An inner block destroys the gallery before
// those globals are cleared.
int main(int argc, char** argv) {
  double seconds = 5;
  std::string shot;
  for (int i = 1; i < argc; ++i) {
    // An option given last without its value matches neither branch and is ignored.
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) shot = argv[++i];
  }
  platform::SetDialogsHeadless(true);
  const std::string root = (std::filesystem::temp_directory_path() / "falrenne_kits_gallery").string();
  try {
    kitsgallery::WriteData(root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kits gallery: %s\n", e.what());
    return 1;
  }
  platform::Display display;
  platform::DisplayOptions options;
  options.gbkTitle = "Falrenne kits";
  if (!display.Open(options)) {
    std::fprintf(stderr, "kits gallery: %s\n", display.LastError().c_str());
    return 1;
  }
  TDXDraw dx(&display);
  DXDraw = &dx;
  Tqm_MenuHandler handler;
  qm_MenuHandler = &handler;
  qm_NowTime = static_cast<uint32_t>(platform::MonotonicMs());
  int frames = 0;
  {
    kitsgallery::Gallery gallery(root, handler);
    const uint64_t start = platform::MonotonicMs();
    bool running = true;
    // Fractions count, since the product is cast after multiplying: 0.5 gives 500 ms.
    while (running && platform::MonotonicMs() - start < static_cast<uint64_t>(seconds * 1000)) {
      qm_NowTime = static_cast<uint32_t>(platform::MonotonicMs());
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) running = false;
      handler.ResetForms();
      gallery.Frame(dx.Surface);
      dx.Flip();
      ++frames;
      SDL_Delay(20);
    }
    // A failed write is only reported; the exit code stays 0.
    if (!shot.empty() && !widgetdemo::WriteSurfaceBmp(shot, dx.Surface))
      std::fprintf(stderr, "kits gallery: cannot write %s\n", shot.c_str());
  }
  std::printf("%d frames\n", frames);
  qm_MenuHandler = nullptr;
  DXDraw = nullptr;
  return 0;
}
