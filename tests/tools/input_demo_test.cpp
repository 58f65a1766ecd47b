// The input demo's script, headless: a drag between two item grids, the
// cursor over a button and Alt+P, all through synthetic input events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/dxsurface.h"
#include "input_demo/input_kit.h"
#include "platform/cursor.h"
#include "widget_demo/demo_kit.h"

TEST(InputDemo, ScriptDragsHoversAndTakesAScreenshot) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("falrenne_input_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "shots");
  widgetdemo::WriteData(root.string());
  platform::ScreenCursors().SetWindowless(true);
  TDXDraw dx;
  dx.Surface.SetSize(800, 600);
  DXDraw = &dx;
  std::vector<std::string> lines;
  const bool ok = inputdemo::RunScript(root.string(), (root / "shots").string(), nullptr, dx.Surface, lines);
  DXDraw = nullptr;
  for (const std::string& l : lines) SCOPED_TRACE(l);
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  EXPECT_TRUE(ok) << all;
  EXPECT_EQ(lines.size(), 4u) << all;
  std::filesystem::remove_all(root);
}
