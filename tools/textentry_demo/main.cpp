// A window of text entry widgets: an editor that takes typed text (the
// platform's text input converts it to GBK, one character message a byte), a
// memo, a list and an item grid with a few cells.
//   falrenne_textentry_demo [--seconds N] [--shot OUT.bmp] [--type UTF8TEXT]
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/mib_memo.h"
#include "graphics/widgets/qm_listbox.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "base/qm_frameclock.h"
#include "widget_demo/demo_kit.h"

namespace {

// main deletes only the window. The four widgets are constructed with it as their parent, and
// these plain pointers own nothing, so none may be used once the window is gone.
struct Demo {
  widgetdemo::DemoWindow* window = nullptr;
  Tqm_Editor* editor = nullptr;
  TMib_Memo* memo = nullptr;
  Tqm_ListBox* list = nullptr;
  TDrel_Grid* grid = nullptr;
};

Demo MakeDemo() {
  Demo d;
  d.window = new widgetdemo::DemoWindow(60, 50, 680, 480, "文字输入", platform::Rgb565(40, 48, 72));
  d.window->Visible = true;
  d.window->Enabled = true;

  // The caption comes before the bounds: SetBounds lays the text window out
  // beside it.
  d.window->Wells.push_back({TRect{46, 8, 46 + 342, 8 + 22}, platform::Rgb565(10, 10, 20)});
  d.editor = new Tqm_Editor(d.window);
  d.editor->SetCaption("聊天");
  d.editor->SetBounds(10, 8, 380, 22);
  d.editor->SetMaxLength(60);
  d.editor->Visible = true;
  d.editor->Enabled = true;
  d.editor->SetText("你好,");

  d.window->Wells.push_back({TRect{10, 40, 10 + 216, 40 + 120}, platform::Rgb565(10, 10, 20)});
  d.memo = new TMib_Memo(d.window);
  d.memo->SetBounds(10, 40, 216, 120);
  d.memo->Visible = true;
  d.memo->SetText("这是一段信件的正文,一行放不下的文字会自动折到下一行。 ");

  d.list = new Tqm_ListBox(d.window);
  d.list->SetBounds(250, 40, 160, 10);
  d.list->Visible = true;
  for (const char* row : {"武当派", "少林派", "峨眉派", "丐帮"}) d.list->AddItem(row);
  d.list->ItemIndex = 1;

  d.grid = new TDrel_Grid(d.window);
  d.grid->Left = 440;
  d.grid->Top = 40;
  d.grid->Setup(4, 5, 0, 1);
  // One well per grid cell, in the coordinates of the window's children: 36 pixels square at a 40
  // pixel pitch, starting 4 right of and 24 below the grid's corner at (440, 40). The last cell, c
  // = 4 and r = 3, spans 604 to 640 across and 184 to 220 down. If the grid moves, these numbers
  // must move with it.
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 4; ++r)
      d.window->Wells.push_back({TRect{444 + 40 * c, 64 + 40 * r, 480 + 40 * c, 100 + 40 * r},
                                 platform::Rgb565(90, 80, 60)});
  d.grid->PlaceItemAt(1001, 1, 0, 0, 1, 0, 0);
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 5;
  std::string shot, typed;
  for (int i = 1; i < argc; ++i) {
    // An option counts only when a value follows it; as the last argument it is ignored. Text that
    // is not a number makes atof return 0, and the loop below then draws no frame.
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) shot = argv[++i];
    else if (!std::strcmp(argv[i], "--type") && i + 1 < argc) typed = argv[++i];
  }
  const std::string root = (std::filesystem::temp_directory_path() / "falrenne_textentry_demo").string();
  try {
    // Writing comes first because OpenData loads what this puts under root.
    widgetdemo::WriteData(root);
    widgetdemo::OpenData(root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "text entry demo: %s\n", e.what());
    return 1;
  }
  platform::Display display;
  platform::DisplayOptions options;
  options.gbkTitle = "Falrenne text entry";
  if (!display.Open(options)) {
    std::fprintf(stderr, "text entry demo: %s\n", display.LastError().c_str());
    return 1;
  }
  platform::Input input(&display);
  input.StartTextInput();
  TDXDraw dx(&display);
  // The global points at a local, as qm_MenuHandler does below, so both are cleared before main
  // returns.
  DXDraw = &dx;
  Tqm_MenuHandler handler;
  qm_MenuHandler = &handler;
  Demo d = MakeDemo();
  handler.AddForm(d.window);
  handler.SetActive(d.editor);
  d.editor->Active = true;
  if (!typed.empty()) input.InjectText(typed);

  const uint64_t start = platform::MonotonicMs();
  bool running = true;
  int frames = 0;
  while (running && platform::MonotonicMs() - start < static_cast<uint64_t>(seconds * 1000)) {
    // One timestamp per frame, taken before its messages are handled. The cast keeps the low 32
    // bits, so the value wraps after about 49.7 days.
    qm_NowTime = static_cast<uint32_t>(platform::MonotonicMs());
    for (const platform::WindowMessage& m : input.Poll()) {
      // Closing does not break out: the remaining messages are handled and this frame is still
      // drawn before the loop condition sees the change.
      if (m.message == platform::WM_CLOSE) running = false;
      if (m.message == platform::WM_MOUSEMOVE) handler.SetMousePos(m.x, m.y);
      if (m.message == platform::WM_CHAR) d.editor->KeyPress(m.key);
      if (m.message == platform::WM_KEYDOWN) {
        uint16_t key = m.key;
        d.editor->KeyDown(key, m.shift);
      }
    }
    handler.ResetForms();
    handler.HoverTransition();
    dx.Surface.Fill(platform::Rgb565(30, 60, 50));
    handler.DrawAll();
    if (PicDB) PicDB->AgePictures();
    dx.Flip();
    ++frames;
    SDL_Delay(20);
  }
  if (!shot.empty() && !widgetdemo::WriteSurfaceBmp(shot, dx.Surface))
    std::fprintf(stderr, "text entry demo: cannot write %s\n", shot.c_str());
  std::printf("%d frames; editor text %zu bytes\n", frames, d.editor->Text.size());
  qm_MenuHandler = nullptr;
  // The form leaves the handler before it is deleted, so the handler, which lives until main
  // returns, is not left with a dangling pointer. Fonts and pictures go last, after the window
  // that draws with them.
  handler.RemoveForm(d.window);
  delete d.window;
  DXDraw = nullptr;
  widgetdemo::CloseData();
  return 0;
}
