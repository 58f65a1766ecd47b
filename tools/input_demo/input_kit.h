// The input demo: two item grids and a button window under the window
// manager, fed with the main window's input messages. One frame at a time,
// so that a script can move, press and type between frames.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"

class TDirectDrawSurface;

namespace inputdemo {

class Demo {
 public:
  // Opens the data under root (written by widgetdemo::WriteData) and builds
  // the windows on the display's input (null: headless, no picture shown).
  Demo(const std::string& root, platform::Display* display);
  ~Demo();
  Demo(const Demo&) = delete;
  Demo& operator=(const Demo&) = delete;

  // Handles the waiting input messages, then draws one frame onto target.
  void Frame(TDirectDrawSurface& target);

  platform::Input& Input() { return *input_; }

  // Screen points of the script: a grid cell's centre (grid 0 or 1, cell
  // 0..2) and the centre of the button with a cursor of its own.
  void CellPoint(int grid, int cell, int& x, int& y) const;
  void ButtonPoint(int& x, int& y) const;
  // The item in a grid cell (0 empty).
  uint16_t ItemAt(int grid, int cell) const;
  // The cursor number chosen for what lies under the mouse.
  int32_t CursorNumber() const;
  // The number the screen shows (platform cursor registry).
  int ShownCursor() const;

  static constexpr uint16_t kItem = 100;
  static constexpr int32_t kButtonCursor = 9;

 private:
  struct State;
  std::unique_ptr<State> s_;
  std::unique_ptr<platform::Input> input_;
};

// The scripted run: drags the item from the first grid to the second, moves
// over the button, presses Alt+P; writes what it checked to lines. The
// screenshot goes into programFolder. True when all three happened.
bool RunScript(const std::string& dataRoot, const std::string& programFolder, platform::Display* display,
               TDirectDrawSurface& target, std::vector<std::string>& lines);

}  // namespace inputdemo
