// Two item grids and a button window under the window manager.
//   falrenne_input_demo [--seconds N] [--script]
// Without --script it takes the real mouse and keyboard for N seconds (drag
// the item between the grids, hover the lower window's third button, press
// Alt+P for a screenshot in the data folder) and prints what it saw. With
// --script it runs the same three steps by synthetic input events and exits
// 0 when all of them worked.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "graphics/dxsurface.h"
#include "input_demo/input_kit.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "widget_demo/demo_kit.h"

int main(int argc, char** argv) {
  double seconds = 30;
  bool script = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--script")) script = true;
    else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
  }
  const std::string root = (std::filesystem::temp_directory_path() / "falrenne_input_demo").string();
  try {
    widgetdemo::WriteData(root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "input demo: %s\n", e.what());
    return 1;
  }
  platform::Display display;
  platform::DisplayOptions options;
  options.gbkTitle = "Falrenne input";
  if (!display.Open(options)) {
    std::fprintf(stderr, "input demo: %s\n", display.LastError().c_str());
    return 1;
  }
  TDXDraw dx(&display);
  DXDraw = &dx;
  int status = 0;
  if (script) {
    const std::string shots = root + "/shots";
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    std::vector<std::string> lines;
    status = inputdemo::RunScript(root, shots, &display, dx.Surface, lines) ? 0 : 1;
    for (const std::string& l : lines) std::printf("%s\n", l.c_str());
  } else {
    inputdemo::Demo demo(root, &display);
    const uint64_t start = platform::MonotonicMs();
    int lastCursor = 0;
    while (platform::MonotonicMs() - start < static_cast<uint64_t>(seconds * 1000)) {
      demo.Frame(dx.Surface);
      dx.Flip();
      if (demo.CursorNumber() != lastCursor) {
        lastCursor = demo.CursorNumber();
        std::printf("cursor %d\n", lastCursor);
      }
      SDL_Delay(20);
    }
    std::printf("bag: %u %u %u, chest: %u %u %u\n", demo.ItemAt(0, 0), demo.ItemAt(0, 1), demo.ItemAt(0, 2),
                demo.ItemAt(1, 0), demo.ItemAt(1, 1), demo.ItemAt(1, 2));
  }
  DXDraw = nullptr;
  return status;
}
