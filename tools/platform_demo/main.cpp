// Opens the main window, presents a test pattern (colour bars, a grid, a
// moving square and a top-layer picture) through the 20 ms loop, and exits
// after the given number of frames (default 100) or when the window closes.
//   falrenne_platform_demo [frames] [--fullscreen] [--hold] [--log] [--scale N]
// --hold keeps the window open until it is closed; --log prints every
// window message; --scale opens the window N times larger.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/app.h"
#include "platform/display.h"
#include "platform/input.h"

using namespace platform;

namespace {

void DrawPattern(FrameBuffer& f, uint64_t frame) {
  static const uint16_t bars[8] = {Rgb565(255, 255, 255), Rgb565(255, 255, 0), Rgb565(0, 255, 255), Rgb565(0, 255, 0),
                                   Rgb565(255, 0, 255),   Rgb565(255, 0, 0),   Rgb565(0, 0, 255),   Rgb565(0, 0, 0)};
  for (int y = 0; y < kViewHeight; ++y) {
    uint16_t* row = f.Row(y);
    for (int x = 0; x < kViewWidth; ++x) {
      if (y < 300) {
        row[x] = bars[x * 8 / kViewWidth];
      } else {
        // A grey ramp below the bars, with a grid every 50 pixels.
        const int g = x * 255 / (kViewWidth - 1);
        row[x] = (x % 50 == 0 || y % 50 == 0) ? Rgb565(255, 128, 0) : Rgb565(g, g, g);
      }
    }
  }
  // A square that moves with the frames.
  const int sx = static_cast<int>(frame * 4 % (kViewWidth - 40));
  for (int y = 400; y < 440; ++y)
    for (int x = sx; x < sx + 40; ++x) f.At(x, y) = Rgb565(0, 160, 255);
  // The frame's border.
  for (int x = 0; x < kViewWidth; ++x) f.At(x, 0) = f.At(x, kViewHeight - 1) = Rgb565(255, 0, 0);
  for (int y = 0; y < kViewHeight; ++y) f.At(0, y) = f.At(kViewWidth - 1, y) = Rgb565(255, 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t frames = 100;
  bool hold = false;
  bool log = false;
  bool fullScreen = false;
  DisplayOptions options;
  options.gbkTitle = "Falrenne platform demo";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fullscreen") == 0) fullScreen = true;
    else if (std::strcmp(argv[i], "--hold") == 0) hold = true;
    else if (std::strcmp(argv[i], "--log") == 0) log = true;
    else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) options.windowScale = std::atoi(argv[++i]);
    else frames = std::strtoull(argv[i], nullptr, 10);
  }
  Display display;
  if (!display.Open(options)) {
    std::fprintf(stderr, "cannot open the window: %s\n", display.LastError().c_str());
    return 1;
  }
  if (fullScreen) display.SetFullScreen(true);
  Input input(&display);
  App app(input);
  FrameBuffer frame;

  // The top layer: a 72 x 36 picture, a yellow ring with a see-through centre.
  FrameBuffer drag(72, 36);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 72; ++x) drag.At(x, y) = (x < 4 || x >= 68 || y < 4 || y >= 32) ? Rgb565(255, 255, 0) : 0;
  display.SetTopLayer(drag.Pixels(), drag.Width(), drag.Height(), drag.PitchBytes());
  display.MoveTopLayer(364, 282);

  app.SetMessageHandler([&](const WindowMessage& m) {
    if (log && m.message != WM_MOUSEMOVE)
      std::printf("msg 0x%04x key 0x%02x at %d,%d shift 0x%02x\n", m.message, m.key, m.x, m.y, m.shift);
    else if (log)
      std::printf("move %d,%d shift 0x%02x\n", m.x, m.y, m.shift);
    if (log) std::fflush(stdout);
    if (m.message == WM_CLOSE) app.Quit();
    if (m.message == WM_MOUSEMOVE) display.MoveTopLayer(m.x - 36, m.y - 18);
    if (m.message == WM_KEYDOWN && m.key == VK_ESCAPE) app.Quit();
  });
  app.SetTickHandler([&] {
    DrawPattern(frame, app.Ticks());
    display.Present(frame);
    if (!hold && app.Ticks() >= frames) app.Quit();
  });
  app.Run();
  std::printf("presented %llu frames (%s)\n", static_cast<unsigned long long>(display.PresentCount()),
              display.IsHeadless() ? "headless" : "window");
  return 0;
}
