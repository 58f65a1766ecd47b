#include "ui/qm_channelpop.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_comm.h"
#include "ui/qm_controlform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

Tqm_ChannelPop* qm_ChannelPop = nullptr;

namespace {

constexpr int32_t kRowStep = 18;

int32_t FirstRowY(bool three) { return three ? 114 : 14; }

}  // namespace

Tqm_ChannelPop::Tqm_ChannelPop() {
  SetBounds(160, 412, 90, 170);
  SetBorder(8);
  LoadBorder3();
  Picture = WidgetCanvas().FindPicture("add016");
  SetVisible(false);
}

bool Tqm_ChannelPop::ThreeRows() {
  if (!(Commute && Commute->AlternateServer)) return false;
  const Tqm_Man* own = OwnMan();
  const uint16_t map = own ? own->MapNo : 0;
  return map < 17334 || map > 17336;
}

int32_t Tqm_ChannelPop::RowAt(int32_t x, int32_t y) const {
  const bool three = ThreeRows();
  const int32_t rows = three ? 3 : 8;
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t rowY = Top + FirstRowY(three) + kRowStep * i;
    if (x >= Left + 12 && x < Left + 76 && y >= rowY && y < rowY + 18) return i;
  }
  return -1;
}

void Tqm_ChannelPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const bool three = ThreeRows();
  // The picture's top part, then its foot: in the three-row layout the
  // window starts 100 pixels lower.
  if (three) {
    c.DrawPictureRect(Picture, Left, Top + 100, TRect{0, 0, Width, Height - 100}, true);
    c.DrawPictureRect(Picture, Left, Top + Height - 55, TRect{0, Height - 80, Width, Height}, true);
  } else {
    c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height - 40}, true);
    c.DrawPictureRect(Picture, Left, Top + Height - 40, TRect{0, Height - 60, Width, Height}, true);
  }
  const int32_t rows = three ? 3 : 8;
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t x = Left + 12, y = Top + FirstRowY(three) + kRowStep * i;
    const std::string& name = three ? AlternateChannelNames[static_cast<size_t>(i)] : ChatChannelNames[static_cast<size_t>(i)];
    const bool lit = handler.MouseX >= x && handler.MouseX < Left + 76 && handler.MouseY >= y && handler.MouseY < y + 16;
    if (lit) c.DrawText(0, x, y, 0, 0x07E0, 0xF800, 200, 15, name, true);
    else c.DrawText(0, x, y, 1, 0x0841, 0, 200, 15, name, true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tqm_ChannelPop::MouseDown(TShiftState, int32_t, int32_t) {
  if (!qm_MenuHandler) return;
  const int32_t row = RowAt(qm_MenuHandler->MouseX, qm_MenuHandler->MouseY);
  if (row < 0) return;
  if (!ThreeRows() && OtherChatWindowTakes && OtherChatWindowTakes(row)) return;
  if (qm_ControlForm) qm_ControlForm->SelectChannel(row);
}
