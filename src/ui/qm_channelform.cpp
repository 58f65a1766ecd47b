#include "ui/qm_channelform.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/chat.h"

Tqm_ChannelForm* qm_ChannelForm = nullptr;

namespace {

constexpr const char* kCellNames[Tqm_ChannelForm::kCellCount] = {
    "千里传音", "dave", "传音入密", "门派交谈", "组织交谈", "队伍交谈",
    "轻声细语", "拍卖资讯", "字花频道", "情话绵绵", "好友交谈", "祈愿天灯"};

TRect CellRect(int cell) {
  const int32_t column = (cell - 1) % 2, row = (cell - 1) / 2;
  return TRect{20 + 110 * column, 25 + 20 * row, 116 + 110 * column, 41 + 20 * row};
}

}  // namespace

Tqm_ChannelForm::Tqm_ChannelForm() {
  SetBounds(290, 200, 238, 210);
  SetBorder(8);
  LoadBorder3();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("add005");
  OkButton = new Tqm_ModalButton(this);
  OkButton->SetBounds(50, 165, 48, 20);
  OkButton->Picture = canvas.FindPicture("yes001");
  OkButton->OnMouseDown = [this] { Apply(); };
  CancelButton = new Tqm_ModalButton(this);
  CancelButton->SetBounds(135, 165, 48, 20);
  CancelButton->Picture = canvas.FindPicture("yes002");
  for (Tqm_Button* b : {static_cast<Tqm_Button*>(OkButton), static_cast<Tqm_Button*>(CancelButton)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
}

std::string Tqm_ChannelForm::CellLabel(int cell, bool on) {
  if (cell < 1 || cell > kCellCount) return "";
  return std::string(kCellNames[cell - 1]) + (on ? " 开" : " 关");
}

int Tqm_ChannelForm::CellAt(int32_t x, int32_t y) {
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const TRect r = CellRect(cell);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return cell;
  }
  return 0;
}

void Tqm_ChannelForm::LoadSwitches() {
  if (!qm_GameSet) return;
  for (int sw = 1; sw <= kSwitchCount; ++sw)
    Switches[static_cast<size_t>(sw - 1)] = qm_GameSet->ChannelSwitchBytes[static_cast<size_t>(Tqm_GameSet::SwitchPlace(sw))];
}

void Tqm_ChannelForm::StoreSwitches() const {
  if (!qm_GameSet) return;
  for (int sw = 1; sw <= kSwitchCount; ++sw)
    qm_GameSet->ChannelSwitchBytes[static_cast<size_t>(Tqm_GameSet::SwitchPlace(sw))] = Switches[static_cast<size_t>(sw - 1)];
}

std::string Tqm_ChannelForm::SwitchPayload() const {
  std::string p;
  for (int sw = 1; sw <= kSwitchCount; ++sw) {
    p.push_back(static_cast<char>(sw));
    p.push_back(Switches[static_cast<size_t>(sw - 1)] ? 1 : 0);
  }
  return p;
}

void Tqm_ChannelForm::Open() {
  LoadSwitches();
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(OkButton);
  qm_MenuHandler->SetModal(true, this);
}

void Tqm_ChannelForm::Apply() {
  StoreSwitches();
  if (qm_MsgSender) SendChannels(*qm_MsgSender, SwitchPayload());
}

void Tqm_ChannelForm::MouseDown(TShiftState, int32_t, int32_t) {
  if (!qm_MenuHandler) return;
  const int cell = CellAt(qm_MenuHandler->MouseX - Left, qm_MenuHandler->MouseY - Top);
  if (cell == 0) return;
  uint8_t& sw = Switches[static_cast<size_t>(SwitchOfCell(cell) - 1)];
  sw = sw ? 0 : 1;
}

void Tqm_ChannelForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, false);
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX - Left : -1;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY - Top : -1;
  const int hover = CellAt(mx, my);
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const bool on = Switches[static_cast<size_t>(SwitchOfCell(cell) - 1)] != 0;
    const TRect r = CellRect(cell);
    const uint16_t text = cell == hover ? 0x001F : on ? 0x0841 : 0xF800;
    const uint16_t second = cell == hover ? 0x07E0 : 0;
    c.DrawText(0, Left + r.Left, Top + r.Top, 1, text, second, 128, 18, CellLabel(cell, on), true);
  }
}

void Tqm_ChannelForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
