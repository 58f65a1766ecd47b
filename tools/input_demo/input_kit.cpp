#include "input_demo/input_kit.h"

#include <SDL2/SDL.h>

#include <filesystem>

#include "gamedata/item_table.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "scene/qm_scenectrl.h"
#include "base/qm_frameclock.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "widget_demo/demo_kit.h"

namespace inputdemo {

namespace {

// Items are drawn as numbered tiles (the demo has no item pictures).
class ItemTiles : public Tqm_WidgetCanvas {
 public:
  void DrawItem(int32_t x, int32_t y, uint16_t item, bool) override {
    const uint16_t colour = platform::Rgb565(200, 150 + item % 50, 40);
    FillRect(TRect{x + 3, y + 3, x + 33, y + 33}, colour);
    DrawText(0, x + 8, y + 12, 0, 0x0841, colour, 30, 15, std::to_string(item), true);
  }
};

// A cursor of its own for the button: a filled diamond.
platform::CursorAnimation DiamondCursor() {
  platform::CursorImage image;
  image.width = image.height = 16;
  image.hotX = image.hotY = 8;
  image.argb.assign(256, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (std::abs(x - 8) + std::abs(y - 8) < 8) image.argb[static_cast<size_t>(y * 16 + x)] = 0xFFE04020;
  platform::CursorAnimation a;
  a.frames.push_back(image);
  a.steps.push_back(platform::CursorStep{0, 0});
  return a;
}

}  // namespace

struct Demo::State {
  ItemTiles canvas;
  Tqm_MenuHandler handler;
  Tqm_Cursor cursor;
  Tqm_StageCtrl stage;
  Tqm_SceneCtrl scene;
  widgetdemo::DemoWindow* windows[2] = {nullptr, nullptr};
  TDrel_Grid* grids[2] = {nullptr, nullptr};
  widgetdemo::DemoWindow* buttons = nullptr;
  Tqm_GrBasic* button = nullptr;
  gamedata::ItemDataRec savedRecord;
  uint16_t savedIndex = 0;
  // Where the last drawn pass found the Hover (-1 before the first).
  int32_t passX = -1, passY = -1;
};

Demo::Demo(const std::string& root, platform::Display* display)
    : s_(std::make_unique<State>()), input_(std::make_unique<platform::Input>(display)) {
  widgetdemo::OpenData(root);
  SetWidgetCanvas(&s_->canvas);
  qm_MenuHandler = &s_->handler;
  qm_Cursor = &s_->cursor;
  s_->stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  qm_StageCtrl = &s_->stage;
  qm_SceneCtrl = &s_->scene;
  // The game's routing of the mouse and the keys, as the program wires it.
  WireGameInput();
  // The item's record: an ordinary item of the first bag tab.
  s_->savedRecord = gamedata::ItemRecords[1];
  s_->savedIndex = gamedata::ItemIdIndex[kItem];
  gamedata::ItemRecords[1].SetItemId(kItem);
  gamedata::ItemRecords[1].SetKind(5);
  gamedata::ItemIdIndex[kItem] = 1;

  for (int g = 0; g < 2; ++g) {
    auto* w = new widgetdemo::DemoWindow(60 + g * 260, 80, 160, 90, g == 0 ? "Bag" : "Chest",
                                         platform::Rgb565(40, 50, 90));
    w->SetVisible(true);
    auto* grid = new TDrel_Grid(w);
    grid->Left = 10;
    grid->Top = 10;
    grid->Setup(1, 3, 0, static_cast<uint8_t>(g + 1));
    s_->windows[g] = w;
    s_->grids[g] = grid;
    s_->handler.AddForm(w);
  }
  s_->grids[0]->PutItem(1, kItem, 3, 5, 0);
  s_->buttons = widgetdemo::MakeButtonWindow(200, 300, 1);
  s_->handler.AddForm(s_->buttons);
  s_->button = s_->buttons->Child(3);
  s_->button->SetTag(kButtonCursor);
  platform::ScreenCursors().Register(kButtonCursor, DiamondCursor());
}

Demo::~Demo() {
  platform::ScreenCursors().Remove(kButtonCursor);
  platform::ScreenCursors().Show(0, 0);
  for (Tqm_GrBasic* w : std::vector<Tqm_GrBasic*>(s_->handler.ZOrder.Entries)) {
    s_->handler.RemoveForm(w);
    s_->handler.Forget(w);
    delete w;
  }
  gamedata::ItemRecords[1] = s_->savedRecord;
  gamedata::ItemIdIndex[kItem] = s_->savedIndex;
  UnwireGameInput();
  qm_SceneCtrl = nullptr;
  qm_StageCtrl = nullptr;
  qm_Cursor = nullptr;
  qm_MenuHandler = nullptr;
  SetWidgetCanvas(nullptr);
  widgetdemo::CloseData();
}

void Demo::Frame(TDirectDrawSurface& target) {
  using namespace platform;
  qm_NowTime = static_cast<uint32_t>(MonotonicMs());
  Tqm_MenuHandler& h = s_->handler;
  // The windows drawn bottom to top; the same pass finds what lies under
  // the mouse (the window manager's Hover).
  const auto drawPass = [&] {
    h.HoverTransition();
    target.Fill(Rgb565(30, 60, 50));
    h.DrawAll();
    s_->passX = h.MouseX;
    s_->passY = h.MouseY;
  };
  for (const WindowMessage& m : input_->Poll()) {
    uint16_t key = m.key;
    switch (m.message) {
      case WM_KEYDOWN: case WM_SYSKEYDOWN: h.KeyDown(key, m.shift); break;
      case WM_KEYUP: case WM_SYSKEYUP: h.KeyUp(key, m.shift); break;
      case WM_CHAR: h.KeyPress(key); break;
      case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
        // A press acts on what lies under its own point, also when the
        // pointer moved in the same batch (a real pointer's position
        // reported after a scripted move, as under a display server): a
        // pass that is not shown finds it first, as the game does.
        if (s_->passX != m.x || s_->passY != m.y || h.MouseX != m.x || h.MouseY != m.y) {
          h.SetMousePos(m.x, m.y);
          s_->cursor.MouseX = m.x;
          s_->cursor.MouseY = m.y;
          drawPass();
        }
        h.MouseDown(MouseButtonOf(m.message), m.shift, m.x, m.y);
        break;
      case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
        h.MouseUp(MouseButtonOf(m.message), m.shift, m.x, m.y);
        break;
      case WM_MOUSEMOVE: h.MouseMove(m.shift, m.x, m.y); break;
      default: break;
    }
  }
  h.ResetForms();
  drawPass();
  if (PicDB) PicDB->AgePictures();
  s_->cursor.TakeHover(h.Hover);
  s_->cursor.Tick();
}

void Demo::CellPoint(int grid, int cell, int& x, int& y) const {
  // As the cell draws itself: its window's origin plus its place.
  const TDrel_GridImage* image = s_->grids[grid]->Images[static_cast<size_t>(cell)];
  const TPoint o = image->ParentOrigin();
  x = o.X + image->Left + 18;
  y = o.Y + image->Top + 18;
}

void Demo::ButtonPoint(int& x, int& y) const {
  const TRect r = s_->button->ScreenRect();
  x = (r.Left + r.Right) / 2;
  y = (r.Top + r.Bottom) / 2;
}

uint16_t Demo::ItemAt(int grid, int cell) const {
  const auto& cells = s_->grids[grid]->Cells[0];
  return static_cast<size_t>(cell) < cells.size() ? cells[static_cast<size_t>(cell)].ItemId : 0;
}

int32_t Demo::CursorNumber() const { return s_->cursor.CurrentCursor; }
int Demo::ShownCursor() const { return platform::ScreenCursors().Shown(); }

bool RunScript(const std::string& dataRoot, const std::string& programFolder, platform::Display* display,
               TDirectDrawSurface& target, std::vector<std::string>& lines) {
  const std::string oldFolder = platform::ProgramFolder();
  platform::SetProgramFolder(programFolder);
  bool ok = true;
  {
    Demo demo(dataRoot, display);
    platform::Input& in = demo.Input();
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        demo.Frame(target);
        if (DXDraw) DXDraw->Flip();
      }
    };
    auto check = [&](bool good, const std::string& what) {
      lines.push_back((good ? "ok: " : "FAILED: ") + what);
      ok = ok && good;
    };
    int x, y, x2, y2;
    // The drag: press on the bag's first cell, move, release on the chest's second.
    demo.CellPoint(0, 0, x, y);
    demo.CellPoint(1, 1, x2, y2);
    in.InjectMouseMove(x, y);
    frames(2);
    in.InjectMouseButton(SDL_BUTTON_LEFT, true, x, y);
    frames(1);
    in.InjectMouseMove((x + x2) / 2, y);
    frames(1);
    in.InjectMouseMove(x2, y2);
    frames(2);
    in.InjectMouseButton(SDL_BUTTON_LEFT, false, x2, y2);
    frames(2);
    check(demo.ItemAt(0, 0) == 0 && demo.ItemAt(1, 0) == Demo::kItem,
          "the item moved from the bag to the chest by a drag (bag " + std::to_string(demo.ItemAt(0, 0)) + ", chest " +
              std::to_string(demo.ItemAt(1, 0)) + ", " + std::to_string(x) + "," + std::to_string(y) + " -> " +
              std::to_string(x2) + "," + std::to_string(y2) + ")");
    // The cursor over the button.
    demo.ButtonPoint(x, y);
    in.InjectMouseMove(x, y);
    frames(2);
    check(demo.CursorNumber() == Demo::kButtonCursor && demo.ShownCursor() == Demo::kButtonCursor,
          "the cursor over the button is the button's (" + std::to_string(demo.CursorNumber()) + ")");
    in.InjectMouseMove(5, 590);
    frames(2);
    check(demo.CursorNumber() == 0 && demo.ShownCursor() == 0, "off the button the cursor is the arrow again");
    // Alt+P.
    in.InjectKey(SDLK_LALT, true);
    in.InjectKey(SDLK_p, true);
    in.InjectKey(SDLK_p, false);
    in.InjectKey(SDLK_LALT, false);
    frames(1);
    const std::string shot = programFolder + "/bmp10001.bmp";
    check(std::filesystem::exists(shot) && std::filesystem::file_size(shot) == 54u + 800u * 600u * 3u,
          "Alt+P wrote " + shot);
  }
  platform::SetProgramFolder(oldFolder);
  return ok;
}

}  // namespace inputdemo
