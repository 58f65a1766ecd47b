// A gallery of the amusement widget kits on the sample data: the windows are
// registered with the window manager, the light objects are drawn after the
// windows. The caller owns the window manager, the drawing surface and the
// frame clock; the gallery sets and gives back the data globals it uses.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Tqm_MenuHandler;
class TDirectDrawSurface;

namespace kitsgallery {

// The generator's families (name prefixes) of the sample pictures and fonts
// the gallery needs, in the order WriteData writes them.
std::vector<std::string> DataFamilies();

// Writes the sample pictures and fonts the gallery needs under root.
void WriteData(const std::string& root);

class Gallery {
 public:
  // Opens the data under root (pictures, fonts) and builds the windows on
  // handler, which must be the global window manager.
  Gallery(const std::string& root, Tqm_MenuHandler& handler);
  ~Gallery();
  Gallery(const Gallery&) = delete;
  Gallery& operator=(const Gallery&) = delete;

  // One frame at the frame clock's time: the windows, then the light objects.
  void Frame(TDirectDrawSurface& target);

 private:
  void OpenAnimation();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kitsgallery
