// The main window and the presentation of the game's 800x600 RGB565 frame.
// A real display is an SDL window, windowed or full screen, the picture
// scaled to the window with the aspect kept. At its own size the picture
// goes to the window's surface, only the rows that changed; a scaled
// window takes the accelerated renderer's streaming texture, or the
// window's surface again (a software stretch) when that renderer is a
// software rasteriser. The headless display
// (FALRENNE_HEADLESS=1, or DisplayOptions::headless) opens no window; both
// keep the last presented frame, as it was composed, for tests to read.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/zeroblock.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace platform {

class X11Present;

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;

// Packs 8-bit channels into an RGB565 pixel.
constexpr uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xF8) >> 3));
}

// A picture of RGB565 pixels that owns its memory (rows are contiguous).
class FrameBuffer {
 public:
  explicit FrameBuffer(int width = kViewWidth, int height = kViewHeight);
  int Width() const { return width_; }
  int Height() const { return height_; }
  int PitchBytes() const { return width_ * 2; }
  uint16_t* Pixels() { return pixels_.data(); }
  const uint16_t* Pixels() const { return pixels_.data(); }
  uint16_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
  uint16_t& At(int x, int y) { return Row(y)[x]; }
  uint16_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }
  void Fill(uint16_t colour);

 private:
  int width_, height_;
  std::vector<uint16_t> pixels_;
};

struct DisplayOptions {
  std::string gbkTitle;     // GBK, shown as UTF-8
  bool headless = false;    // no window (also chosen by FALRENNE_HEADLESS=1)
  int windowScale = 1;      // windowed size: 800 x 600 times this
  // A window of this part of the view only, at its own size (a box shown
  // before the game's window exists, which leaves the screen around it as
  // it is); partWidth 0: the whole view.
  int partX = 0, partY = 0, partWidth = 0, partHeight = 0;
};

// True when FALRENNE_HEADLESS is set to something other than "" or "0".
bool HeadlessRequested();

class Display {
 public:
  // The frame is compared with the one shown in chunks of this many pixels
  // of a row; a changed chunk goes to the screen.
  static constexpr int kChunkPixels = 16;

  // The widest row steps the change test and the widening into the window
  // may use: 64 bytes (AVX-512, the default, where the processor has it and
  // FALRENNE_NO_AVX512 does not switch it off), 32 bytes (AVX2, the change
  // test) or the 16-byte ones that every processor has. Answers whether this
  // processor has steps of that width.
  enum class RowSteps { Narrow, Avx2, Wide };
  static bool UseRowSteps(RowSteps widest);

  Display();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Opens the window (or the headless display). False, with the reason in
  // LastError(), when no window can be made.
  bool Open(const DisplayOptions& options);
  void Close();
  bool IsOpen() const { return open_; }
  bool IsHeadless() const { return headless_; }
  const std::string& LastError() const { return error_; }

  void SetTitle(const std::string& gbkTitle);
  const std::string& Title() const { return title_; }  // GBK
  bool SetFullScreen(bool fullScreen);
  bool IsFullScreen() const { return fullScreen_; }

  // Presents one 800x600 frame. pitchBytes is the distance between rows
  // (at least 1600). The top layer, when shown, is laid over it.
  void Present(const uint16_t* pixels, int pitchBytes);
  void Present(const FrameBuffer& frame) { Present(frame.Pixels(), frame.PitchBytes()); }

  // The top layer: a picture laid over every presented frame at (x, y),
  // pixels of value 0 left out. The pixels are copied.
  void SetTopLayer(const uint16_t* pixels, int width, int height, int pitchBytes);
  void MoveTopLayer(int x, int y);
  void ShowTopLayer(bool shown) { topShown_ = shown; }
  bool TopLayerShown() const { return topShown_; }
  void ClearTopLayer();

  // The last frame presented, as composed (800 x 600, rows contiguous).
  std::span<const uint16_t> LastFrame() const {
    return {composed_.get(), static_cast<size_t>(kViewWidth) * kViewHeight};
  }
  uint16_t LastPixel(int x, int y) const;
  uint64_t PresentCount() const { return presents_; }
  // Frames handed to the screen. A presented frame equal to the one on the
  // screen is not sent again (the window keeps showing it) unless the
  // window was exposed, resized or Invalidate was called since.
  uint64_t ShownCount() const { return shown_; }
  void Invalidate() { stale_ = true; }

  // Maps a point of the window (in window coordinates) to the 800x600 view;
  // points outside the picture are clamped to its edge.
  void WindowToView(int wx, int wy, int& vx, int& vy) const;
  // The reverse, for placing things such as the input-method window.
  void ViewToWindow(int vx, int vy, int& wx, int& wy) const;
  // The window's size in window coordinates (800 x 600 headless unless set).
  void WindowSize(int& w, int& h) const;
  // The window's top-left corner on the desktop (0, 0 headless).
  void WindowPosition(int& x, int& y) const;
  // Headless only: pretend the window has this size (scaling tests).
  void SetHeadlessWindowSize(int w, int h);

  SDL_Window* Window() const { return window_; }
  uint32_t WindowId() const;

 private:
  struct Rect { int x, y, w, h; };
  Rect PictureRect(int w, int h) const;
  // Composes the frame into composed_ row by row, copying the chunks that
  // differ; true when a chunk changed (every row is written when the screen
  // is stale). The rows changed are changedFrom_ .. changedTo_ - 1, the
  // chunks of each in changedChunks_.
  bool Compose(const uint16_t* pixels, int pitchBytes);
  // The rectangles of the window to send again for rows y0 .. y1 - 1: the
  // whole width when whole, else the changed chunks of each band of
  // kBandRows rows (at most kViewHeight / kBandRows + 1 of them).
  static constexpr int kBandRows = 16;
  int ChangedRects(int y0, int y1, bool whole, SDL_Rect* rects) const;
  // Hands composed_ to the window: the changed rows, or all of it when whole.
  void PresentToWindow(bool whole);
  // The window of a part of the view: that part of composed_ at its own
  // size onto the window's surface.
  void PresentPart();
  // The window's surface: rows y0 .. y1 - 1 at the picture's own size, or
  // the whole picture stretched; false when the window has no surface.
  bool PresentToSurface(int y0, int y1, bool whole);
  // The window's own shared-memory picture on an X server (X11Present),
  // rows y0 .. y1 - 1 at the picture's own size; false when the window
  // (w x h pixels) is of another size or cannot be shown that way.
  bool PresentToX11(int y0, int y1, bool whole, int w, int h);
  // Widens the changed chunks of rows y0 .. y1 - 1 of composed_ (every
  // chunk when whole) into 32-bit pixels at the same place of pixels.
  void WidenChanged(int y0, int y1, bool whole, uint8_t* pixels, size_t pitch) const;
  // Makes the accelerated renderer and its texture for a scaled window;
  // false (and none made) when it is not there or is a software rasteriser.
  bool MakeScaledRenderer();
  static int WatchWindow(void* self, SDL_Event* event);

  bool open_ = false;
  bool headless_ = false;
  bool fullScreen_ = false;
  bool sdlStarted_ = false;
  std::string title_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool rendererTried_ = false;  // MakeScaledRenderer has run
  std::unique_ptr<X11Present> x11_;
  bool x11Tried_ = false;  // X11Present::Start has run for this window
  bool x11Shown_ = false;  // the last frame sent went through x11_
  const void* surfaceMapped_ = nullptr;  // the window surface's pixels whose pages are mapped in
  int changedFrom_ = 0, changedTo_ = 0;
  // Bit i of a row's entry: pixels kChunkPixels * i onwards changed at the
  // last Compose.
  std::array<uint64_t, kViewHeight> changedChunks_{};
  // Also the frame on the screen: a composed frame is always shown unless
  // it equals the one before. Zero pages until the first frame is written.
  ZeroedArray<uint16_t> composed_;
  bool composedWritten_ = false;  // Compose has run since composed_ was zero
  uint64_t presents_ = 0;
  uint64_t shown_ = 0;
  bool stale_ = true;  // the screen must be drawn again
  int headlessW_ = kViewWidth, headlessH_ = kViewHeight;
  // The part of the view the window shows (w 0: all of it).
  Rect part_{0, 0, 0, 0};

  std::vector<uint16_t> top_;
  int topW_ = 0, topH_ = 0, topX_ = 0, topY_ = 0;
  bool topShown_ = false;
};

}  // namespace platform
