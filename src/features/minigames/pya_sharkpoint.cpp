/*
 * Lets the player shift points between the shark's four attributes and sends the outcome. Open
 * copies the record into Start and Current; Plus and Minus move one point at a time between
 * Current and FreePoints, so their sum stays the same, and the mode sets how far they may go.
 * Confirm sends the values and sets Done, and Close reports Done to the owner through OnClosed.
 */
#include "features/minigames/pya_sharkpoint.h"

#include <cstdlib>

#include "features/minigames/pya_petshark.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/travel.h"
#include "ui/qm_noteform.h"

namespace {

constexpr std::array<const char*, 4> kSharkPointLabels{"力量:", "速度:", "体力:", "爆发力:"};

}  // namespace

TPya_SharkPoint::TPya_SharkPoint() {
  SetBounds(250, 150, 254, 240);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("ash002");
  for (int32_t i = 0; i < 4; ++i) {
    for (int32_t sign = 0; sign < 2; ++sign) {
      auto* b = new TPya_AddButton(this);
      b->SetBounds(sign == 0 ? 116 : 136, 65 + 20 * i, 15, 15);
      b->Picture = canvas.FindPicture(sign == 0 ? "new005" : "new006");
      b->Value = i;
      b->Enabled = true;
      b->SetVisible(true);
      if (sign == 0) b->OnValueDown = [this](int32_t row) { Plus(row); };
      else b->OnValueDown = [this](int32_t row) { Minus(row); };
    }
  }
  Tqm_Button* close = NewCloseButton(this, 225, 13, 16, 16);
  close->Enabled = true;
  close->OnMouseDown = [this] { Close(); };
  Tqm_Button* ok = NewPictureButton(this, "yes001", 70, 200, 48, 20);
  ok->Enabled = true;
  ok->OnMouseDown = [this] { Confirm(); };
  Tqm_Button* cancel = NewPictureButton(this, "yes002", 140, 200, 48, 20);
  cancel->Enabled = true;
  cancel->OnMouseDown = [this] { Close(); };
  SetVisible(false);
}

void TPya_SharkPoint::Open(const TPya_PetShark& record, uint8_t mode, uint8_t limit, const std::string& request) {
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  Done = false;
  for (int n = 1; n <= 5; ++n) Start[static_cast<size_t>(n - 1)] = record.Attribute(n);
  Current = Start;
  Mode = mode;
  // With a pill FreePoints starts at 0, so Plus does nothing until Minus has freed a point.
  Limit = mode == kQiankunPill ? limit : 0;
  Request = request;
  FreePoints = mode == kPoints ? record.FreePoints() : 0;
  Title = mode == kPoints ? "调整属性" : mode == kQiankunPill ? "鲨鱼乾坤丹" : "属性重整丹";
  TitleY = Top + 20;
  // The title is taken as 12 wide per byte and centred. These are screen coordinates, worked out
  // once here and used by Paint as they are.
  TitleWidth = static_cast<int32_t>(Title.size()) * 12;
  TitleX = Left + (Width - TitleWidth) / 2;
}

void TPya_SharkPoint::Plus(int32_t row) {
  if (row < 0 || row > 3) return;
  uint8_t& value = Current[static_cast<size_t>(row)];
  if (FreePoints == 0 || value >= 100) return;
  if (Mode == kResetPill) {
    const uint8_t start = Start[static_cast<size_t>(row)];
    // The band is wider for low starts: the factor is 1.4 up to a start of 30 and 1.2 above it.
    if (value > (start > 30 ? 1.2 : 1.4) * start) {
      AddNote("已达调整限制", 0);
      return;
    }
  }
  --FreePoints;
  ++value;
}

void TPya_SharkPoint::Minus(int32_t row) {
  if (row < 0 || row > 3) return;
  uint8_t& value = Current[static_cast<size_t>(row)];
  const uint8_t start = Start[static_cast<size_t>(row)];
  // This floor holds in all modes and comes before their own limits: a reset pill with start 30
  // has its band end at 18, yet the value stops at 20.
  if (value <= 20) {
    AddNote("已达属性下限", 0);
    return;
  }
  if (Mode == kQiankunPill) {
    if (FreePoints >= Limit) return;
    if (value <= start) {
      int32_t moved = 0;
      // A point taken from one attribute and given to another adds 2 to the sum, so half of it is
      // the number of points moved. With limit 1, the first take gives (2 + 0) / 2 = 1 and passes;
      // after one full move (2 + 2) / 2 = 2 is refused. Values above their start skip this, as
      // lowering them undoes a move.
      for (size_t i = 0; i < Current.size(); ++i) moved += std::abs(Current[i] - Start[i]);
      if ((2 + moved) / 2 > Limit) return;
    }
  } else if (Mode == kResetPill) {
    // For start 50 the bound is 40: 41 may still drop to 40, and 40 is refused.
    if (!(value > (start > 30 ? 0.8 : 0.6) * start)) {
      AddNote("已达调整限制", 0);
      return;
    }
  } else if (value <= start) {
    // In points mode only points given since the window opened can be taken back.
    return;
  }
  ++FreePoints;
  --value;
}

void TPya_SharkPoint::Confirm() {
  if (Mode == kPoints) {
    // Nothing was given out, so no request is sent and Done stays false.
    if (FreePoints == Start[4]) {
      Close();
      return;
    }
    Current[4] = static_cast<uint8_t>(FreePoints);
    std::string payload(1, '\x12');
    for (uint8_t v : Current) payload.push_back(static_cast<char>(v));
    if (qm_MsgSender) SendMountRequest(*qm_MsgSender, payload);
    // Must be set before Close, which passes it on to OnClosed.
    Done = true;
    Close();
    return;
  }
  if (FreePoints > 0) {
    AddNote("尚有点数未分配！", 0);
    return;
  }
  std::string payload = std::string(1, '\x1D') + Request;
  for (size_t i = 0; i < 4; ++i) payload.push_back(static_cast<char>(Current[i]));
  if (qm_MsgSender) SendMountRequest(*qm_MsgSender, payload);
  Done = true;
  Close();
}

void TPya_SharkPoint::Close() {
  SetVisible(false);
  if (qm_MenuHandler) {
    // The modal state is released before OnClosed runs, because that handler may claim it for the
    // care window.
    qm_MenuHandler->SetModal(false, nullptr);
    qm_MenuHandler->AddHideForm(this);
  }
  if (OnClosed) OnClosed(Done);
}

void TPya_SharkPoint::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(2, TitleX, TitleY, 0, 0x001F, 0, TitleWidth + 12, 24, Title, true);
  for (size_t i = 0; i < 4; ++i) {
    const int32_t y = Top + 65 + 20 * static_cast<int32_t>(i);
    canvas.DrawText(0, Left + 18, y, 0, 0x0841, 0, 120, 12, kSharkPointLabels[i], true);
    canvas.DrawText(0, Left + 88, y, 0, 0x001F, 0, 40, 12, std::to_string(Start[i]), true);
    canvas.DrawText(0, Left + 168, y, 0, 0x001F, 0, 40, 12, std::to_string(Current[i]), true);
  }
  canvas.DrawText(0, Left + 18, Top + 145, 0, 0x0841, 0, 120, 12, "点数:", true);
  canvas.DrawText(0, Left + 68, Top + 145, 0, 0x001F, 0, 40, 12, std::to_string(FreePoints), true);
}

void TPya_SharkPoint::Draw(Tqm_MenuHandler& handler) {
  if (Visible) Tqm_Form::Draw(handler);
}
