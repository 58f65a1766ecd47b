#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/x_window_reader.h"
#include "support/dummy_window_driver.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::Display;
using platform::FrameBuffer;
using platform::kViewHeight;
using platform::kViewWidth;

// A pixel as the window's 32-bit picture holds it: each channel's top bits
// repeated into its low ones.
uint32_t Widened(uint16_t p) {
  const uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Row y of the window's 32-bit picture.
const uint32_t* PictureRow(const SDL_Surface* picture, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                           static_cast<size_t>(y) * static_cast<size_t>(picture->pitch));
}

// Opens d on the window driver the test set up and shows f filled with one
// colour; picture is then the window's picture, 32 bits a pixel.
void ShowOneColour(Display& d, FrameBuffer& f, SDL_Surface*& picture) {
  ASSERT_TRUE(d.Open({"", false, 1})) << d.LastError();
  picture = SDL_GetWindowSurface(d.Window());
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->format->BytesPerPixel, 4);
  f.Fill(0x5AC3);
  d.Present(f);
}

// The tests of the change test and of the window's picture run with each
// width of row steps: 64, 32 and 16 bytes.
class DisplaySteps : public ::testing::TestWithParam<Display::RowSteps> {
 protected:
  void SetUp() override {
    if (!Display::UseRowSteps(GetParam())) GTEST_SKIP() << "this processor has no steps of this width";
  }
  void TearDown() override { Display::UseRowSteps(Display::RowSteps::Wide); }
};
INSTANTIATE_TEST_SUITE_P(Widths, DisplaySteps,
                         ::testing::Values(Display::RowSteps::Wide, Display::RowSteps::Avx2, Display::RowSteps::Narrow),
                         [](const ::testing::TestParamInfo<Display::RowSteps>& i) {
                           return i.param == Display::RowSteps::Wide ? "wide"
                                  : i.param == Display::RowSteps::Avx2 ? "avx2"
                                                                       : "narrow";
                         });


TEST(Display, HeadlessKeepsThePresentedFrame) {
  Display d;
  ASSERT_TRUE(d.Open({"\xB2\xE2\xCA\xD4", true}));
  EXPECT_TRUE(d.IsHeadless());
  EXPECT_EQ(d.Title(), "\xB2\xE2\xCA\xD4");
  FrameBuffer f;
  for (int y = 0; y < kViewHeight; ++y)
    for (int x = 0; x < kViewWidth; ++x) f.At(x, y) = static_cast<uint16_t>(x ^ (y << 5));
  d.Present(f);
  EXPECT_EQ(d.PresentCount(), 1u);
  EXPECT_EQ(d.LastPixel(0, 0), 0);
  EXPECT_EQ(d.LastPixel(799, 599), static_cast<uint16_t>(799 ^ (599 << 5)));
  EXPECT_EQ(d.LastPixel(123, 456), f.At(123, 456));
  EXPECT_EQ(d.LastPixel(800, 0), 0);  // outside reads as 0
}

TEST(Display, OnlyAChangedFrameGoesToTheScreen) {
  Display d;
  ASSERT_TRUE(d.Open({"", true}));
  FrameBuffer f;
  f.At(10, 10) = 0x1234;
  d.Present(f);
  d.Present(f);
  d.Present(f);
  EXPECT_EQ(d.PresentCount(), 3u);
  EXPECT_EQ(d.ShownCount(), 1u);  // the window keeps the frame it shows
  f.At(799, 599) = 0x0001;          // one pixel differs
  d.Present(f);
  EXPECT_EQ(d.ShownCount(), 2u);
  EXPECT_EQ(d.LastPixel(799, 599), 1);
  d.ShowTopLayer(true);  // a change of the top layer is a change of the frame
  const uint16_t dot = 0xF800;
  d.SetTopLayer(&dot, 1, 1, 2);
  d.MoveTopLayer(5, 5);
  d.Present(f);
  EXPECT_EQ(d.ShownCount(), 3u);
  d.Present(f);
  EXPECT_EQ(d.ShownCount(), 3u);
  d.Invalidate();  // an exposed window is drawn again
  d.Present(f);
  EXPECT_EQ(d.ShownCount(), 4u);
  d.Close();
  ASSERT_TRUE(d.Open({"", true}));  // a new window starts empty
  for (const uint16_t p : d.LastFrame()) ASSERT_EQ(p, 0);
  d.Present(f);
  EXPECT_EQ(d.ShownCount(), 1u);
}

TEST(Display, PresentHonoursThePitch) {
  Display d;
  ASSERT_TRUE(d.Open({"", true}));
  const int pitchPixels = 1024;  // a surface wider than the view
  std::vector<uint16_t> surface(static_cast<size_t>(pitchPixels) * kViewHeight, 0xFFFF);
  for (int y = 0; y < kViewHeight; ++y) surface[static_cast<size_t>(y) * pitchPixels + 799] = static_cast<uint16_t>(y);
  d.Present(surface.data(), pitchPixels * 2);
  EXPECT_EQ(d.LastPixel(799, 0), 0);
  EXPECT_EQ(d.LastPixel(799, 599), 599);
  EXPECT_EQ(d.LastPixel(0, 300), 0xFFFF);
}

TEST(Display, TopLayerIsLaidOverWithColourKeyZeroAndClipped) {
  Display d;
  ASSERT_TRUE(d.Open({"", true}));
  FrameBuffer frame;
  frame.Fill(0x1111);
  FrameBuffer drag(4, 2);
  drag.Fill(0xF800);
  drag.At(1, 0) = 0;  // see-through
  d.SetTopLayer(drag.Pixels(), drag.Width(), drag.Height(), drag.PitchBytes());
  d.MoveTopLayer(10, 20);
  d.Present(frame);
  EXPECT_EQ(d.LastPixel(10, 20), 0xF800);
  EXPECT_EQ(d.LastPixel(11, 20), 0x1111);
  EXPECT_EQ(d.LastPixel(13, 21), 0xF800);
  EXPECT_EQ(d.LastPixel(14, 21), 0x1111);
  EXPECT_EQ(d.LastPixel(10, 22), 0x1111);

  d.MoveTopLayer(-2, 598);  // half outside at the bottom left
  d.Present(frame);
  EXPECT_EQ(d.LastPixel(0, 598), 0xF800);
  EXPECT_EQ(d.LastPixel(1, 599), 0xF800);
  EXPECT_EQ(d.LastPixel(2, 599), 0x1111);
  EXPECT_EQ(d.LastPixel(10, 20), 0x1111);

  d.MoveTopLayer(799, -1);
  d.Present(frame);
  EXPECT_EQ(d.LastPixel(799, 0), 0xF800);

  d.ShowTopLayer(false);
  d.Present(frame);
  EXPECT_EQ(d.LastPixel(799, 0), 0x1111);
  d.MoveTopLayer(5000, -5000);
  d.ShowTopLayer(true);
  d.Present(frame);  // entirely outside: nothing drawn, nothing touched
  d.ClearTopLayer();
  EXPECT_FALSE(d.TopLayerShown());
}

// Frames that change in a few pixels or not at all, with or without a
// source (nullptr keeps the frame as it stands), a top layer shown, hidden
// and moved over them: the kept frame is always the frame laid together in
// full, and a frame goes to the screen exactly when it differs from the one
// shown before.
TEST_P(DisplaySteps, KeptFrameAndScreenFollowTheFullComposition) {
  Display d;
  ASSERT_TRUE(d.Open({"", true}));
  const size_t n = static_cast<size_t>(kViewWidth) * kViewHeight;
  std::vector<uint16_t> expected(n, 0), previous;
  FrameBuffer frame;
  FrameBuffer drag(30, 20);
  std::mt19937 rng(41);
  for (int y = 0; y < drag.Height(); ++y)
    for (int x = 0; x < drag.Width(); ++x) drag.At(x, y) = (x + y) % 3 == 0 ? 0 : static_cast<uint16_t>(0x8000 | rng());
  d.SetTopLayer(drag.Pixels(), drag.Width(), drag.Height(), drag.PitchBytes());
  d.ShowTopLayer(false);
  bool shown = false;
  int topX = 0, topY = 0;
  uint64_t shownCount = 0;
  for (int step = 0; step < 300; ++step) {
    const unsigned what = rng() % 8;
    if (what == 0) {  // a pixel of the frame, possibly under the top layer
      frame.At(static_cast<int>(rng() % kViewWidth), static_cast<int>(rng() % kViewHeight)) = static_cast<uint16_t>(rng());
    } else if (what == 1) {
      frame.At(std::clamp(topX + static_cast<int>(rng() % 32) - 1, 0, kViewWidth - 1), std::clamp(topY, 0, kViewHeight - 1)) ^= 1;
    } else if (what == 2) {
      shown = !shown;
      d.ShowTopLayer(shown);
    } else if (what == 3) {
      topX = static_cast<int>(rng() % 840) - 20;
      topY = static_cast<int>(rng() % 640) - 20;
      d.MoveTopLayer(topX, topY);
    }
    const bool noSource = rng() % 6 == 0;
    previous = expected;
    if (!noSource) std::copy(frame.Pixels(), frame.Pixels() + n, expected.begin());
    if (shown)
      for (int y = 0; y < drag.Height(); ++y)
        for (int x = 0; x < drag.Width(); ++x) {
          const int vx = topX + x, vy = topY + y;
          if (vx >= 0 && vy >= 0 && vx < kViewWidth && vy < kViewHeight && drag.At(x, y) != 0)
            expected[static_cast<size_t>(vy) * kViewWidth + static_cast<size_t>(vx)] = drag.At(x, y);
        }
    if (step == 0 || expected != previous) ++shownCount;
    if (noSource)
      d.Present(nullptr, 0);
    else
      d.Present(frame);
    ASSERT_TRUE(std::equal(expected.begin(), expected.end(), d.LastFrame().begin())) << "step " << step;
    ASSERT_EQ(d.ShownCount(), shownCount) << "step " << step;
  }
}

TEST(Display, WindowPointsMapToTheViewWhenScaled) {
  Display d;
  ASSERT_TRUE(d.Open({"", true}));
  struct Case { int ww, wh, wx, wy, vx, vy; } cases[] = {
      {800, 600, 0, 0, 0, 0},        {800, 600, 799, 599, 799, 599},
      {1600, 1200, 801, 1199, 400, 599},
      {1920, 1080, 240, 0, 0, 0},    // pillar boxes of 240 on each side
      {1920, 1080, 960, 540, 400, 300},
      {1920, 1080, 100, 540, 0, 300},  // in the left box: clamped to the edge
      {1920, 1080, 1900, 540, 799, 300},
      {800, 900, 400, 75, 400, 0},   // letter boxes of 150 above and below
      {800, 900, 400, 749, 400, 599},
      {800, 600, -50, 9999, 0, 599},
  };
  for (const auto& c : cases) {
    d.SetHeadlessWindowSize(c.ww, c.wh);
    int vx = -1, vy = -1;
    d.WindowToView(c.wx, c.wy, vx, vy);
    EXPECT_EQ(vx, c.vx) << c.ww << "x" << c.wh << " @" << c.wx << "," << c.wy;
    EXPECT_EQ(vy, c.vy) << c.ww << "x" << c.wh << " @" << c.wx << "," << c.wy;
  }
  d.SetHeadlessWindowSize(1920, 1080);
  int wx = 0, wy = 0;
  d.ViewToWindow(400, 300, wx, wy);
  EXPECT_EQ(wx, 960);
  EXPECT_EQ(wy, 540);
}

}  // namespace

namespace {

using test_support::DummyWindowDriver;

// An Xvfb on a display of its own while it lives, named by DISPLAY, with
// SDL's X11 driver chosen and the headless switch unset; the environment is
// put back and the server stopped when the scope ends.
class XServerOfItsOwn {
 public:
  XServerOfItsOwn() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
      why_ = "no Xvfb";
      return;
    }
    // The server takes a free display and writes its number when it is
    // ready; it ends with this process, however that ends.
    int ready[2];
    if (pipe(ready) != 0) {
      why_ = "no pipe";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(ready[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(ready[1]);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    std::string number;
    char c = 0;
    pollfd wait{ready[0], POLLIN, 0};
    while (pid_ > 0 && poll(&wait, 1, 5000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (pid_ <= 0 || number.empty() || waitpid(pid_, nullptr, WNOHANG) != 0) {
      why_ = "Xvfb did not start";
      return;
    }
    const std::string name = ":" + number;
    saved_.emplace();
    setenv("DISPLAY", name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("FALRENNE_HEADLESS");
    running_ = true;
  }
  ~XServerOfItsOwn() {
    saved_.reset();
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  XServerOfItsOwn(const XServerOfItsOwn&) = delete;
  XServerOfItsOwn& operator=(const XServerOfItsOwn&) = delete;
  bool Running() const { return running_; }
  const std::string& Why() const { return why_; }

 private:
  pid_t pid_ = -1;
  bool running_ = false;
  std::string why_;
  struct Saved : test_support::SavedEnvironment {
    Saved() : SavedEnvironment{"DISPLAY", "SDL_VIDEODRIVER", "FALRENNE_HEADLESS"} {}
  };
  std::optional<Saved> saved_;
};


// Without a screen and without a driver asked for, SDL would fall back on
// its offscreen driver: the window is refused with a reason, so that the
// program says so and ends instead of running unseen.
TEST(Display, NoScreenRefusesTheWindow) {
  const test_support::SavedEnvironment saved{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "FALRENNE_HEADLESS"};
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("FALRENNE_HEADLESS");
  Display d;
  if (d.Open({"abc", false, 1})) {
    // A screen of another kind (a console's) is there: its window is seen.
    EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "offscreen");
    return;
  }
  EXPECT_NE(d.LastError().find("no screen"), std::string::npos) << d.LastError();
}

// The real window path (SDL window, renderer and streaming texture) on SDL's
// dummy video driver, which needs no display.
TEST(Display, RealWindowPathOnTheDummyDriver) {
  const DummyWindowDriver driver;
  {
    Display d;
    ASSERT_TRUE(d.Open({"\xB2\xE2\xCA\xD4", false, 1})) << d.LastError();
    EXPECT_FALSE(d.IsHeadless());
    EXPECT_NE(d.Window(), nullptr);
    FrameBuffer f;
    f.Fill(platform::Rgb565(255, 0, 0));
    d.Present(f);
    d.Present(f);
    EXPECT_EQ(d.PresentCount(), 2u);
    EXPECT_EQ(d.LastPixel(400, 300), 0xF800);
    d.SetTitle("abc");
    EXPECT_EQ(d.Title(), "abc");
    int w = 0, h = 0;
    d.WindowSize(w, h);
    EXPECT_EQ(w, kViewWidth);
    EXPECT_EQ(h, kViewHeight);
    d.Close();
    EXPECT_FALSE(d.IsOpen());
  }
}

// A window of a part of the view (a box shown before the game's window
// exists) is of the part's own size, shows that part of every frame and
// maps its points into the part: the screen around it stays as it was.
TEST(Display, APartWindowShowsItsPartOfEachFrameAtItsOwnSize) {
  const DummyWindowDriver driver;
  {
    Display d;
    platform::DisplayOptions options;
    options.partX = 210;
    options.partY = 250;
    options.partWidth = 380;
    options.partHeight = 100;
    ASSERT_TRUE(d.Open(options)) << d.LastError();
    int w = 0, h = 0;
    d.WindowSize(w, h);
    EXPECT_EQ(w, 380);
    EXPECT_EQ(h, 100);
    SDL_Surface* picture = SDL_GetWindowSurface(d.Window());
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, 380);
    ASSERT_EQ(picture->h, 100);
    ASSERT_EQ(picture->format->BytesPerPixel, 4);
    std::mt19937 rng(11);
    FrameBuffer f;
    for (int frame = 0; frame < 2; ++frame) {
      for (int y = 0; y < kViewHeight; ++y)
        for (int x = 0; x < kViewWidth; ++x) f.At(x, y) = static_cast<uint16_t>(rng());
      d.Present(f);
      int wrong = 0;
      for (int y = 0; y < 100; ++y) {
        const uint32_t* row = PictureRow(picture, y);
        for (int x = 0; x < 380; ++x) wrong += (row[x] & 0xFFFFFF) != Widened(f.At(210 + x, 250 + y));
      }
      EXPECT_EQ(wrong, 0) << "frame " << frame;
    }
    int vx = 0, vy = 0;
    d.WindowToView(10, 20, vx, vy);
    EXPECT_EQ(vx, 220);
    EXPECT_EQ(vy, 270);
    int wx = 0, wy = 0;
    d.ViewToWindow(220, 270, wx, wy);
    EXPECT_EQ(wx, 10);
    EXPECT_EQ(wy, 20);
    d.Close();
  }
}

// The window's own picture after each present, against the kept frame
// widened to 8-bit channels (each channel's top bits repeated into its low
// ones): frames that change in a few scattered pixels (at the picture's
// edges too), in runs of a row, not at all, under a moved top layer, and a
// picture spoilt behind the display's back and then exposed.
// Frames changed in every way the game changes them, each presented and
// then checked by shows (the window's picture against the kept frame):
// scattered pixels with the corners, runs across rows and band edges, the
// top layer moved, shown or hidden, the window's picture spoilt by spoil and
// the window exposed, the same frame again, no new frame, a whole row.
void PlayChangeSteps(Display& d, const std::function<bool(int)>& shows, const std::function<void()>& spoil) {
  std::mt19937 rng(7);
  FrameBuffer f;
  for (int y = 0; y < kViewHeight; ++y)
    for (int x = 0; x < kViewWidth; ++x) f.At(x, y) = static_cast<uint16_t>(rng());
  d.Present(f);
  ASSERT_TRUE(shows(0));
  const uint16_t dot[4] = {0xFFFF, 0, 0x07E0, 0x001F};
  d.SetTopLayer(dot, 2, 2, 4);
  d.ShowTopLayer(false);
  for (int step = 1; step <= 60; ++step) {
    const unsigned what = step % 6;
    if (what == 0) {  // scattered pixels, the corners among them
      for (int k = 0; k < 40; ++k)
        f.At(static_cast<int>(rng() % kViewWidth), static_cast<int>(rng() % kViewHeight)) = static_cast<uint16_t>(rng());
      f.At(0, 0) ^= 1;
      f.At(kViewWidth - 1, kViewHeight - 1) ^= 0x8000;
      f.At(kViewWidth - 1, 0) ^= 0x20;
      f.At(0, kViewHeight - 1) ^= 0x400;
    } else if (what == 1) {  // runs across rows and band edges
      const int y0 = static_cast<int>(rng() % (kViewHeight - 40));
      const int x0 = static_cast<int>(rng() % (kViewWidth - 100));
      for (int y = y0; y < y0 + 1 + static_cast<int>(rng() % 40); ++y)
        for (int x = x0; x < x0 + 1 + static_cast<int>(rng() % 100); ++x) f.At(x, y) = static_cast<uint16_t>(rng());
    } else if (what == 2) {  // the top layer shown somewhere, or hidden
      d.MoveTopLayer(static_cast<int>(rng() % kViewWidth) - 1, static_cast<int>(rng() % kViewHeight) - 1);
      d.ShowTopLayer(rng() % 2 == 0);
    } else if (what == 3) {  // the picture spoilt, then the window exposed
      spoil();
      d.Invalidate();
    } else if (what == 4) {  // the same frame again
    } else {  // a whole row
      const int y = static_cast<int>(rng() % kViewHeight);
      for (int x = 0; x < kViewWidth; ++x) f.At(x, y) = static_cast<uint16_t>(rng());
    }
    if (what == 3 && step % 12 == 3)
      d.Present(nullptr, 0);  // no new frame: the kept one is shown again
    else
      d.Present(f);
    ASSERT_TRUE(shows(step));
  }
}

// Whether the 32-bit rows at pixels (pitch bytes apart) show the display's
// kept frame; the first pixel that does not is a failure of step.
bool PictureShowsFrame(const Display& d, const uint8_t* pixels, size_t pitch, int step) {
  const std::span<const uint16_t> kept = d.LastFrame();
  for (int y = 0; y < kViewHeight; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * pitch);
    for (int x = 0; x < kViewWidth; ++x) {
      const uint32_t want = Widened(kept[static_cast<size_t>(y) * kViewWidth + static_cast<size_t>(x)]);
      if ((row[x] & 0xFFFFFF) != want) {
        ADD_FAILURE() << "step " << step << " at " << x << "," << y << ": " << std::hex << row[x] << " not " << want;
        return false;
      }
    }
  }
  return true;
}

TEST_P(DisplaySteps, TheWindowPictureFollowsEveryChangedPixel) {
  const DummyWindowDriver driver;
  {
    Display d;
    ASSERT_TRUE(d.Open({"", false, 1})) << d.LastError();
    SDL_Surface* picture = SDL_GetWindowSurface(d.Window());
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, kViewWidth);
    ASSERT_EQ(picture->h, kViewHeight);
    ASSERT_EQ(picture->format->BytesPerPixel, 4);
    PlayChangeSteps(
        d,
        [&](int step) {
          return PictureShowsFrame(d, static_cast<const uint8_t*>(picture->pixels),
                                   static_cast<size_t>(picture->pitch), step);
        },
        [&] { SDL_FillRect(picture, nullptr, 0x123456); });
    d.Close();
  }
}

// The same on an X server of its own (Xvfb, when installed), where the
// window shows a shared-memory picture of its own and not SDL's window
// surface (which keeps the mark laid in it before): what the server shows,
// read back through the window's own connection (after every request sent
// before), is each frame. Then the window is made larger and its own size
// again: SDL makes the window again for a renderer of the larger one, and
// the frames after it reach the new window.
TEST_P(DisplaySteps, TheXWindowShowsEveryFrameThroughAPictureOfItsOwn) {
  XServerOfItsOwn server;
  if (!server.Running()) GTEST_SKIP() << server.Why();
  {
    Display d;
    ASSERT_TRUE(d.Open({"", false, 1})) << d.LastError();
    ASSERT_TRUE(OnXServer(d.Window()));
    SDL_Surface* surface = SDL_GetWindowSurface(d.Window());
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, 0xABCDEF);
    std::vector<uint32_t> shown;
    const auto windowShows = [&](int step) {
      if (!ReadXWindowPicture(d.Window(), kViewWidth, kViewHeight, shown)) {
        ADD_FAILURE() << "step " << step << ": the window's picture could not be read";
        return false;
      }
      return PictureShowsFrame(d, reinterpret_cast<const uint8_t*>(shown.data()), kViewWidth * 4u, step);
    };
    PlayChangeSteps(d, windowShows, [&] { SpoilXWindowPicture(d.Window(), 0x123456); });
    const auto* marked = static_cast<const uint32_t*>(surface->pixels);
    EXPECT_EQ(marked[0] & 0xFFFFFF, 0xABCDEFu) << "the frames went through SDL's window surface";
    EXPECT_EQ(marked[static_cast<size_t>(surface->pitch / 4) * 300 + 400] & 0xFFFFFF, 0xABCDEFu);

    FrameBuffer f;
    f.Fill(0x1234);
    const auto resize = [&](int w, int h) {
      SDL_SetWindowSize(d.Window(), w, h);
      for (int i = 0; i < 50; ++i) {
        SDL_PumpEvents();
        int now = 0, high = 0;
        SDL_GetWindowSizeInPixels(d.Window(), &now, &high);
        if (now == w && high == h) return true;
        SDL_Delay(10);
      }
      return false;
    };
    ASSERT_TRUE(resize(kViewWidth * 3 / 2, kViewHeight * 3 / 2));
    d.Present(f);
    // The renderer tried for the larger window loaded the GL libraries; kept
    // loaded, what they leave behind is named as theirs to the leak check.
    KeepGlLibrariesLoaded();
    ASSERT_TRUE(resize(kViewWidth, kViewHeight));
    f.At(5, 5) = 0xF800;
    d.Present(f);
    f.At(700, 500) = 0x07E0;
    d.Present(f);
    EXPECT_TRUE(windowShows(100));
    d.Close();
  }
}

// Only the chunks that changed are widened into the window's picture: with
// the picture marked after each present, one changed chunk (or two, a
// chunk apart) of any place in a row's group of chunks leaves the mark on
// every other chunk of the row and on the rows around it.
TEST_P(DisplaySteps, OnlyTheChangedChunksOfARowReachTheWindow) {
  const DummyWindowDriver driver;
  {
    Display d;
    FrameBuffer f;
    SDL_Surface* picture = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowOneColour(d, f, picture));
    constexpr uint32_t kMark = 0x123456;
    constexpr int kChunk = Display::kChunkPixels, kChunks = kViewWidth / kChunk;
    for (const int y : {0, 301, kViewHeight - 1})
      for (int c = 0; c < kChunks; ++c)
        for (const int apart : {0, 2}) {
          const bool second = apart > 0 && c + apart < kChunks;
          SDL_FillRect(picture, nullptr, kMark);
          f.At(c * kChunk + (c * 7) % kChunk, y) ^= 0x8421;
          if (second) f.At((c + apart) * kChunk, y) ^= 0x0841;
          d.Present(f);
          for (const int ry : {y - 1, y, y + 1}) {
            if (ry < 0 || ry >= kViewHeight) continue;
            for (int x = 0; x < kViewWidth; ++x) {
              const bool sent = ry == y && (x / kChunk == c || (second && x / kChunk == c + apart));
              ASSERT_EQ(PictureRow(picture, ry)[x] & 0xFFFFFF, sent ? Widened(f.At(x, ry)) : kMark)
                  << "chunk " << c << (second ? " and the one two on" : "") << " of row " << y << ", read at " << x
                  << "," << ry;
            }
          }
        }
    d.Close();
  }
}

// A frame that differs from the one shown in a single pixel, on either side
// of every boundary between chunks of a row (the row's first and last pixel
// among them) and so on both sides of each step of the change test, in the
// first, a middle and the last row: the frame is shown and the pixel reaches
// the window's picture.
TEST_P(DisplaySteps, OnePixelChangedAtAnyChunkEdgeReachesTheWindow) {
  const DummyWindowDriver driver;
  {
    Display d;
    FrameBuffer f;
    SDL_Surface* picture = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowOneColour(d, f, picture));
    constexpr int kChunk = Display::kChunkPixels;
    for (const int y : {0, 301, kViewHeight - 1}) {
      const uint32_t* row = PictureRow(picture, y);
      for (int x = 0; x < kViewWidth; ++x) {
        if (x % kChunk != 0 && x % kChunk != kChunk - 1) continue;
        f.At(x, y) ^= 0x8421;  // every channel changes
        const uint64_t shown = d.ShownCount();
        d.Present(f);
        ASSERT_EQ(d.ShownCount(), shown + 1) << x << "," << y;
        ASSERT_EQ(d.LastPixel(x, y), f.At(x, y)) << x << "," << y;
        for (int i = 0; i < kViewWidth; ++i)
          ASSERT_EQ(row[i] & 0xFFFFFF, Widened(f.At(i, y))) << "changed " << x << "," << y << ", read at " << i;
      }
    }
    d.Close();
  }
}

}  // namespace
