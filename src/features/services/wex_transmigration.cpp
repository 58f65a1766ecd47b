/*
 * Moves attribute points within limits that depend on the mode, and sends the result once no point
 * is left over. Open sets the base values, the mode and the free points; RaiseAttribute and
 * LowerAttribute then exchange points between the shown values and FreePoints. ResetTransmigration
 * goes back to the base values.
 */
#include "features/services/wex_transmigration.h"

#include "protocol/qm_msgsender.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

TWexTransmigration* WexTransmigration = nullptr;

int32_t RebirthOpeningPoints(uint8_t mode) { return mode == 5 || mode == 6 || mode == 7 || mode == 9 ? 1 : 0; }
int32_t RebirthResetPoints(uint8_t mode) { return RebirthOpeningPoints(mode) || mode == 10 ? 1 : 0; }

TWexTransmigration::TWexTransmigration() {
  SetBounds(250, 50, 411, 368);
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
  ButtonsShown = true;
}

// Tells whether one step keeps the value within the margin around its base. Base 20 has margin 8,
// so it can rise to 28; downwards the floor of 15 comes before 12. Base 30 has margin 6 and moves
// within 24..36. The row is not checked here; both callers do that first.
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
  // Mode 3 moves a single point: it opens with none free, so one attribute must be lowered before
  // another can be raised. The raise ends the exchange and hides the buttons until a reset.
  if (Mode == 3) {
    if (v >= 60 || FreePoints != 1) return;
    ++v;
    FreePoints = 0;
    ButtonsShown = false;
    return;
  }
  // Mode 11 skips the margin. This check and its counterpart in LowerAttribute keep a value that
  // starts within 15..30 inside that range.
  if (Mode == 11 && (v < 15 || v > 29)) return;
  ++v;
  --FreePoints;
}

void TWexTransmigration::LowerAttribute(int row) {
  if (row < 0 || row > 6) return;
  uint8_t& v = ShownValues[static_cast<size_t>(row)];
  if (Mode != 11 && !CanChangeAttribute(row, false)) return;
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

void TWexTransmigration::ResetTransmigration() {
  ShownValues = BaseValues;
  FreePoints = RebirthResetPoints(Mode);
  if (Mode == 3) ButtonsShown = true;
}

void TWexTransmigration::ConfirmTransmigration() {
  if (FreePoints > 0) {
    ShowMessage("属性点未分配完毕");
    return;
  }
  // Sends the seven final values, not the differences from the base.
  if (qm_MsgSender) qm_MsgSender->SendRebirthPoints(ShownValues, Mode);
}
