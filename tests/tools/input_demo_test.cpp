// The input demo's script, headless: a drag between two item grids, the
// cursor over a button and Alt+P, all through synthetic input events.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/dxsurface.h"
#include "input_demo/input_kit.h"
#include "platform/cursor.h"
#include "widget_demo/demo_kit.h"

namespace {

class InputDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "shots");
    widgetdemo::WriteData(root.string());
    platform::ScreenCursors().SetWindowless(true);
    dx.Surface.SetSize(800, 600);
    DXDraw = &dx;
  }
  void TearDown() override {
    DXDraw = nullptr;
    std::filesystem::remove_all(root);
  }
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("falrenne_input_test_" + std::to_string(getpid()));
  TDXDraw dx;
};

TEST_F(InputDemo, ScriptDragsHoversAndTakesAScreenshot) {
  std::vector<std::string> lines;
  const bool ok = inputdemo::RunScript(root.string(), (root / "shots").string(), nullptr, dx.Surface, lines);
  for (const std::string& l : lines) SCOPED_TRACE(l);
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  EXPECT_TRUE(ok) << all;
  EXPECT_EQ(lines.size(), 4u) << all;
}

// Under a display server the real pointer's place can be reported after the
// scripted move to the item and before the press (the window opens under
// the pointer): the press still takes the item under its own point, and the
// drag moves it.
TEST_F(InputDemo, APressTakesTheItemUnderItsOwnPointAfterAStrayPointerReport) {
  inputdemo::Demo demo(root.string(), nullptr);
  platform::Input& in = demo.Input();
  int x = 0, y = 0, x2 = 0, y2 = 0;
  demo.CellPoint(0, 0, x, y);
  demo.CellPoint(1, 1, x2, y2);
  in.InjectMouseMove(x, y);
  in.InjectMouseMove(400, 300);
  demo.Frame(dx.Surface);
  in.InjectMouseButton(SDL_BUTTON_LEFT, true, x, y);
  demo.Frame(dx.Surface);
  in.InjectMouseMove(x2, y2);
  demo.Frame(dx.Surface);
  demo.Frame(dx.Surface);
  in.InjectMouseButton(SDL_BUTTON_LEFT, false, x2, y2);
  demo.Frame(dx.Surface);
  EXPECT_EQ(demo.ItemAt(0, 0), 0);
  EXPECT_EQ(demo.ItemAt(1, 0), inputdemo::Demo::kItem);
}

}  // namespace
