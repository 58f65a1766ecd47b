/*
 * Lets the player move points among seven attributes, under rules that depend on Mode, and sends
 * the result. Open sets BaseValues, the fixed reference for limits and resets, and ShownValues,
 * which the plus and minus buttons change. A step moves one point between a row and FreePoints, so
 * their sum stays the same until a reset or the next Open. Confirming is refused while a point is
 * still free.
 */
#include "features/items/wex_transmigration.h"

#include "features/items/items_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/skill.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

int32_t RebirthOpeningPoints(uint8_t mode) { return mode == 5 || mode == 6 || mode == 7 || mode == 9 ? 1 : 0; }
// Mode 10 has a point to give after a reset but none at opening; the other modes get the same
// number both times.
int32_t RebirthResetPoints(uint8_t mode) { return RebirthOpeningPoints(mode) || mode == 10 ? 1 : 0; }

TWexTransmigration::TWexTransmigration() {
  SetBounds(250, 50, 411, 368);
  Picture = WidgetCanvas().FindPicture("bne001");
  // Rows are 34 apart, as in Paint: row 6 stands at 68 + 34 * 6 = 272. The handlers capture i by
  // value, because the loop variable is gone when a button is clicked.
  for (int i = 0; i < 7; ++i) {
    const int32_t y = 68 + 34 * i;
    PlusButtons[static_cast<size_t>(i)] = NewPictureButton(this, "new005", 216, y, 15, 15);
    PlusButtons[static_cast<size_t>(i)]->OnMouseDown = [this, i] { RaiseAttribute(i); };
    MinusButtons[static_cast<size_t>(i)] = NewPictureButton(this, "new006", 247, y, 15, 15);
    MinusButtons[static_cast<size_t>(i)]->OnMouseDown = [this, i] { LowerAttribute(i); };
  }
  ConfirmButton = NewPictureButton(this, "Saf001", 88, 347, 56, 30);
  ConfirmButton->OnMouseDown = [this] { ConfirmTransmigration(); };
  ResetButton = NewPictureButton(this, "Saf002", 185, 347, 56, 30);
  ResetButton->OnMouseDown = [this] { ResetTransmigration(); };
  CloseButton = NewCloseButton(this, 300, 20, 20, 20);
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  if (qm_Role1) {
    for (size_t i = 0; i < ShownValues.size(); ++i) {
      int64_t v = 0;
      qm_Role1->AttributeValue(static_cast<uint16_t>(30 + i), v);
      ShownValues[i] = static_cast<uint8_t>(v);
    }
  }
}

void TWexTransmigration::Open(uint8_t mode, const std::array<uint8_t, 7>& values) {
  ShownValues = values;
  BaseValues = values;
  Mode = mode;
  FreePoints = RebirthOpeningPoints(mode);
  ShowRowButtons(true);
}

void TWexTransmigration::ShowRowButtons(bool shown) {
  ButtonsShown = shown;
  for (size_t i = 0; i < PlusButtons.size(); ++i) {
    // A button needs both the flag and a visible window. ButtonsShown keeps the flag alone, so
    // Draw can tell hidden rows from a hidden window.
    PlusButtons[i]->SetVisible(shown && Visible);
    MinusButtons[i]->SetVisible(shown && Visible);
  }
}

void TWexTransmigration::CloseClick() {
  if (ItemsState::Of(ItemsModule::Get()).WexTransmigration.get() == this) CloseServiceWindow(ItemsState::Of(ItemsModule::Get()).WexTransmigration);
}

void TWexTransmigration::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  for (int i = 0; i < 8; ++i) {
    const int32_t value = i < 7 ? ShownValues[static_cast<size_t>(i)] : FreePoints;
    c.DrawText(0, Left + 175, Top + 68 + 34 * i, 0, 0x0841, 0, 150, 20, std::to_string(value), true);
  }
}

void TWexTransmigration::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
  // Mode 3's one move hides the row buttons; a later show of the window
  // must not bring them back.
  if (!ButtonsShown && PlusButtons[0]->Visible) ShowRowButtons(false);
}

// Measures one step against the base value. Base 25 has margin 10 and moves between 15 and 35;
// base 26 has margin 5 and moves between 21 and 31. Going down also stops at 15: base 20 has
// margin 8, which would allow 12, but v > 15 ends it at 15.
bool TWexTransmigration::CanChangeAttribute(int row, bool up) const {
  const int32_t v = ShownValues[static_cast<size_t>(row)], o = BaseValues[static_cast<size_t>(row)];
  // o x 0.4 up to 25, else o x 0.2, truncated: in whole numbers, so that
  // 25 x 0.4 and 30 x 0.2 give 10 and 6.
  const int32_t margin = o <= 25 ? o * 2 / 5 : o / 5;
  if (up) return v + 1 <= o + margin;
  return o > 15 && v > 15 && v - 1 >= o - margin;
}

void TWexTransmigration::RaiseAttribute(int row) {
  if (row < 0 || row > 6) return;
  uint8_t& v = ShownValues[static_cast<size_t>(row)];
  if (Mode == 7 && v >= 90) return;
  if (Mode != 11 && !CanChangeAttribute(row, true)) return;
  if (FreePoints <= 0 || v >= 100) return;
  // Mode 3 opens without a point, so one must first be taken with LowerAttribute and is then given
  // here. Hiding the buttons ends the move.
  if (Mode == 3) {
    if (v >= 60 || FreePoints != 1) return;
    ++v;
    FreePoints = 0;
    ShowRowButtons(false);
    return;
  }
  // Mode 11 skips the margin test; this range and the one in LowerAttribute keep its steps within
  // 15..30.
  if (Mode == 11 && (v < 15 || v > 29)) return;
  ++v;
  --FreePoints;
}

void TWexTransmigration::LowerAttribute(int row) {
  if (row < 0 || row > 6) return;
  uint8_t& v = ShownValues[static_cast<size_t>(row)];
  if (Mode != 11 && !CanChangeAttribute(row, false)) return;
  // These modes open with a point to give and take none back. The margin test runs first, so a
  // click beyond the margin shows no note.
  if (Mode == 5 || Mode == 6 || Mode == 7 || Mode == 9) {
    AddNote("无法使用", 0);
    return;
  }
  if (Mode == 3) {
    if (v <= 15 || FreePoints != 0) return;
    --v;
    FreePoints = 1;
    return;
  }
  if (Mode == 11 && (v < 16 || v > 30)) return;
  --v;
  ++FreePoints;
}

// The steps leave BaseValues alone, so a reset can be repeated. Mode 3 needs its buttons back
// because its raise hid them.
void TWexTransmigration::ResetTransmigration() {
  ShownValues = BaseValues;
  FreePoints = RebirthResetPoints(Mode);
  if (Mode == 3) ShowRowButtons(true);
}

void TWexTransmigration::ConfirmTransmigration() {
  if (FreePoints > 0) {
    ShowMessage("属性点未分配完毕");
    return;
  }
  // All seven values are sent, changed or not, and the window stays open.
  if (qm_MsgSender) SendRebirthPoints(*qm_MsgSender, ShownValues, Mode);
}
