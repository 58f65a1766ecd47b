// A window on an X server shown through a shared-memory picture of its own,
// 32 bits a pixel. The rows put to the window are followed by a request
// whose reply is not waited for: the picture is written again only once
// that reply has come (the server has read what was put before it), which
// it has as a rule by the next frame. The libraries are loaded when a
// window asks for it; a window on another kind of display, on a server
// that is not on this machine or has no shared memory, or with a visual
// other than 24 bits of red, green and blue (true or direct colour) gets
// none.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

struct SDL_Window;

namespace platform {

class X11Present {
 public:
  struct Span {
    int x, y, w, h;
  };

  // Null when the window cannot be shown this way (see above).
  static std::unique_ptr<X11Present> Start(SDL_Window* window, int width, int height);
  ~X11Present();
  X11Present(const X11Present&) = delete;
  X11Present& operator=(const X11Present&) = delete;

  // Whether this shows the window SDL has now under this handle (SDL may
  // make a window again, as another one of the server's).
  bool Shows(SDL_Window* window) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The picture's rows: 0x00RRGGBB pixels, Pitch() bytes apart.
  uint8_t* Pixels() const { return pixels_; }
  size_t Pitch() const { return pitch_; }

  // Returns once the server has read the picture put last (at once when its
  // reply has come): the picture may then be written.
  void WaitForServer();
  // Puts the spans of the picture to the window at the same place, then
  // asks for the reply that WaitForServer waits for.
  void Put(const Span* spans, int count);

 private:
  struct State;
  explicit X11Present(std::unique_ptr<State> state);

  std::unique_ptr<State> s_;
  uint8_t* pixels_ = nullptr;
  size_t pitch_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace platform
