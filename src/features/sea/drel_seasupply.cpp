/*
 * Runs the window where the player sets a ship's supplies row by row, and turns the result into a
 * request. OpenSeaSupply builds the window and lets ShowSupply fill it; typing and the plus and
 * minus buttons then change the editors' text, which is the one record of the amounts asked for.
 * CheckRow brings that text back into range, and Confirm compares it with the starting amounts,
 * sends the differences and goes on to Finish. Kind decides the payload layout, the limits and the
 * request.
 */
#include "features/sea/drel_seasupply.h"

#include <algorithm>
#include <charconv>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_invitman.h"
#include "features/sea/drel_seaforms.h"
#include "features/sea/drel_shipitems.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/docks.h"
#include "ui/drel_editor.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

constexpr int32_t kSupplyEditorTops[9] = {0, 81, 116, 154, 189, 230, 265, 303, 337};
constexpr int32_t kSupplyButtonTops[9] = {0, 79, 116, 152, 190, 229, 265, 302, 338};
constexpr int32_t kSupplyTextTops[9] = {0, 82, 117, 155, 190, 230, 265, 303, 337};

void SupplyNote(const std::string& text) { AddNote(text, 0); }

std::string SupplyName(int32_t row) {
  return row >= 1 && row <= 8 ? std::string(gamedata::SupplyNames[static_cast<size_t>(row)]) : std::string();
}

}  // namespace

// The eighth row exists for kind 3 alone. kPrices ends at index 7, and price lookups are made just
// for the other kinds.
TDrel_SeaSupply::TDrel_SeaSupply(uint8_t kind) : Kind(kind), RowCount(kind == 3 ? 8 : 7) {
  SetBounds(200, 25, 399, 507);
  SetBorder(0);
  Picture = WidgetCanvas().FindPicture("seaf10");
  for (int32_t row = 1; row <= RowCount; ++row) {
    // A number field: a click records its row (Value) with the window.
    auto* e = new TDrel_Editor(this);
    e->SetBounds(170, kSupplyEditorTops[row], 64, 18);
    e->TextColor = 0xFFE0;
    e->SetMaxLength(7);
    e->SetText("0");
    e->SetTag(row);
    e->Value = row;
    Editors[static_cast<size_t>(row)] = e;
    Tqm_Button* plus = NewPictureButton(this, "seaf13", 244, kSupplyButtonTops[row], 15, 15);
    plus->OnMouseDown = [this, row] { Plus(row); };
    Tqm_Button* minus = NewPictureButton(this, "seaf14", 263, kSupplyButtonTops[row], 15, 15);
    minus->OnMouseDown = [this, row] { Minus(row); };
  }
  Tqm_Button* ok = NewPictureButton(this, "seaf11", 115, 387, 64, 28);
  ok->OnMouseDown = [this] { Confirm(); };
  Tqm_Button* reset = NewPictureButton(this, "seaf12", 225, 387, 64, 28);
  reset->OnMouseDown = [this] { Reset(); };
  if (kind != 1) {
    auto* close = new Tqm_CloseButton(this);
    close->SetBounds(317, 5, 23, 23);
    close->Picture = WidgetCanvas().FindPicture("seaf20");
    close->OnMouseDown = [] { CloseSeaSupply(); };
  }
}

// If the window is deleted while the global still owns it, release drops the pointer without a
// second delete. After CloseSeaSupply the global is already empty.
TDrel_SeaSupply::~TDrel_SeaSupply() {
  if (SeaState::Of(SeaModule::Get()).SeaSupply.get() == this) SeaState::Of(SeaModule::Get()).SeaSupply.release();
}

void OpenSeaSupply(uint8_t kind, const std::string& payload) {
  // Retiring an earlier window first keeps the reset below from deleting it on the spot, perhaps
  // during one of its own presses.
  CloseSeaSupply();
  SeaState::Of(SeaModule::Get()).SeaSupply.reset(new TDrel_SeaSupply(kind));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).SeaSupply.get());
  SeaState::Of(SeaModule::Get()).SeaSupply->ShowSupply(payload);
}

void CloseSeaSupply() {
  if (!SeaState::Of(SeaModule::Get()).SeaSupply) return;
  if (qm_CommandForm) qm_CommandForm->PendingValue = 0;
  RetireSeaForm(SeaState::Of(SeaModule::Get()).SeaSupply);
}

int32_t TDrel_SeaSupply::OwnStock(int32_t row) const {
  return SeaState::Of(SeaModule::Get()).qm_CtrlBoat && row >= 1 && row <= 8
             ? SeaState::Of(SeaModule::Get()).qm_CtrlBoat->Supplies[static_cast<size_t>(row)]
             : 0;
}

uint8_t TDrel_SeaSupply::OwnShipKind() const {
  return SeaState::Of(SeaModule::Get()).qm_CtrlBoat ? SeaState::Of(SeaModule::Get()).qm_CtrlBoat->ShipKind : 0;
}

bool TDrel_SeaSupply::IsDigits(int32_t row) const {
  const std::string& t = Editors[static_cast<size_t>(row)]->Text;
  return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

// The whole text must parse: "12a" gives 0 rather than 12, and so does a number too large for
// int32_t.
int32_t TDrel_SeaSupply::Amount(int32_t row) const {
  const std::string& t = Editors[static_cast<size_t>(row)]->Text;
  int32_t v = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
  return error == std::errc() && end == t.data() + t.size() ? v : 0;
}

void TDrel_SeaSupply::SetAmount(int32_t row, int64_t v) { Editors[static_cast<size_t>(row)]->SetText(std::to_string(v)); }

// Kind 4 ignores the payload and starts from the own boat's stock. Kind 1 reads rows of 3 bytes
// (row, amount), the others 5 bytes (row, capacity, amount). Amounts becomes the floor for later
// edits and BaseAmounts the starting point for price and request. For kind 3 Amounts is the other
// ship's load, and the editors keep their 0 because they count what is given away.
void TDrel_SeaSupply::ShowSupply(const std::string& payload) {
  FieldReader r(payload, "ship supplies (186)");
  try {
    if (Kind == 4) {
      for (int32_t row = 1; row <= 7; ++row) {
        Amounts[static_cast<size_t>(row)] = OwnStock(row);
        BaseAmounts[static_cast<size_t>(row)] = static_cast<uint16_t>(OwnStock(row));
        SetAmount(row, OwnStock(row));
      }
    } else {
      const size_t size = Kind == 1 ? 3 : 5;
      while (r.Has(size)) {
        const uint8_t row = r.NextU8("row");
        const uint16_t capacity = Kind == 1 ? 0 : r.NextU16("capacity");
        const uint16_t amount = r.NextU16("amount");
        // Both numbers have been read by now, so skipping a bad row leaves the reader at the next
        // one.
        if (row < 1 || row > RowCount) continue;
        const auto i = static_cast<size_t>(row);
        Capacities[i] = capacity;
        Amounts[i] = amount;
        if (Kind != 3) {
          BaseAmounts[i] = amount;
          SetAmount(row, amount);
        }
      }
      if (r.Remaining() > 0) LogWarning("ship supplies (186): a row cut short is left out");
    }
  } catch (const std::exception& e) {
    LogWarning(e.what());
  }
  if (Kind == 2 || Kind == 3) {
    AmmoCapacity = 0;
    // The ammunition rows share one room, so the first capacity above 0 among rows 3 to 7 stands
    // for all of them.
    for (int32_t row = 3; row <= 7 && AmmoCapacity == 0; ++row) AmmoCapacity = Capacities[static_cast<size_t>(row)];
  }
  if (Kind == 3)
    for (int32_t row = 1; row <= 8; ++row) Remaining[static_cast<size_t>(row)] = OwnStock(row);
  ShowSeaForm(this);
}

// A typed number is checked when the player moves to another row, which leaves half-typed numbers
// alone. Confirm checks the row still being edited.
void TDrel_SeaSupply::EditorClicked(int32_t row) {
  if (row == EditingRow) return;
  if (EditingRow != -1) CheckRow(EditingRow);
  EditingRow = row;
}

// Brings one editor back into range. Outside kind 3 the amount is a total that may not fall below
// Amounts or rise above the room. In kind 3 it is a gift, held to the other ship's room and to the
// own stock, and Remaining follows it.
void TDrel_SeaSupply::CheckRow(int32_t row) {
  if (row < 1 || row > RowCount) return;
  const auto i = static_cast<size_t>(row);
  if (Editors[i]->Text.empty()) Editors[i]->SetText("0");
  const int32_t v = Amount(row);
  const std::string name = SupplyName(row);
  if (Kind != 3) {
    if (v < Amounts[i]) return SetAmount(row, Amounts[i]);
    int32_t limit = 0;
    int32_t ammo =
        Kind == 2 ? AmmoCapacity : (SeaState::Of(SeaModule::Get()).qm_CtrlBoat ? SeaState::Of(SeaModule::Get()).qm_CtrlBoat->ShellRoomCapacity : 0);
    if (row <= 2) {
      limit = Kind == 2 ? Capacities[i]
                        : (SeaState::Of(SeaModule::Get()).qm_CtrlBoat ? (row == 1 ? SeaState::Of(SeaModule::Get()).qm_CtrlBoat->FoodCapacity
                                                                    : SeaState::Of(SeaModule::Get()).qm_CtrlBoat->SailorCapacity)
                                                        : 0);
    } else {
      limit = ammo;
      // What the other ammunition rows hold is taken off the shared room: with 100 in all and 70
      // in the others, a typed 50 is cut to 30.
      for (int32_t other = 3; other <= 7; ++other)
        if (other != row) limit -= Amount(other);
    }
    if (v <= limit) return;
    // The limit can be negative when the other rows overfill the room; taking the larger value
    // keeps the amount at its floor or above.
    SetAmount(row, std::max(limit, Amounts[i]));
    if (row != LastWarnedRow) {
      SupplyNote(row <= 2 ? name + "已超载，上限是" + std::to_string(limit)
                          : name + "已超载，弹药室总置入量是" + std::to_string(ammo));
      LastWarnedRow = static_cast<uint8_t>(row);
    }
    return;
  }
  int32_t room = 0;
  if (row <= 2) {
    room = Capacities[i] - Amounts[i];
  } else {
    room = AmmoCapacity;
    for (int32_t other = 3; other <= 8; ++other)
      if (other != row) room -= Amount(other);
  }
  const int32_t own = OwnStock(row);
  // The room is tested before the stock, and the two fail differently. With room 50 and own stock
  // 30, typing 60 gives 0 with 30 remaining, 40 gives 30 with 0 remaining, and 20 stays with 10
  // remaining.
  if (v > room) {
    SetAmount(row, 0);
    Remaining[i] = own;
    SupplyNote(row <= 2 ? "援助" + name + "，已超载对方能容纳的最大量" : "援助" + name + "已超载，上限是" + std::to_string(room));
  } else if (v > own) {
    SetAmount(row, own);
    Remaining[i] = 0;
    SupplyNote(row <= 2 ? "援助" + name + "，已超载我方的最大量" : "援助" + name + "超过我方物资数量");
  } else {
    Remaining[i] = own - v;
  }
}

// Ship kinds 7 and 8 refuse rows 3 to 7 before the text changes. The ship chooser leaves a chosen
// ship's kind in PendingValue, so 7 is looked for there as well.
void TDrel_SeaSupply::Plus(int32_t row) {
  if (row >= 3 && row <= 7) {
    const bool ghost = (qm_CommandForm && qm_CommandForm->PendingValue == 7) || OwnShipKind() == 7;
    if (ghost) return SupplyNote("幽灵船不能补给弹药");
    if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat && OwnShipKind() == 8) return SupplyNote("爆炸船不能补给弹药");
  }
  if (!IsDigits(row)) return SetAmount(row, 0);
  SetAmount(row, static_cast<int64_t>(Amount(row)) + (row <= 2 ? 100 : 10));
  CheckRow(row);
}

void TDrel_SeaSupply::Minus(int32_t row) {
  const auto i = static_cast<size_t>(row);
  if (Editors[i]->Text == "0") return;
  if (!IsDigits(row)) return SetAmount(row, 0);
  const int32_t v = Amount(row);
  // Takes off 10, or 1 when 10 would pass the floor, or nothing. With a floor of 20, 35 becomes
  // 25, then 24, and so on down to 20.
  const int32_t floor = Kind == 3 ? 0 : Amounts[i];
  int32_t next = v;
  if (v - 10 >= floor) next = v - 10;
  else if (v - 1 >= floor) next = v - 1;
  SetAmount(row, next);
  if (Kind == 3) Remaining[i] = OwnStock(row) - next;
}

void TDrel_SeaSupply::Reset() {
  for (int32_t row = 1; row <= RowCount; ++row) {
    const auto i = static_cast<size_t>(row);
    if (Kind == 3) {
      SetAmount(row, 0);
      Remaining[i] = OwnStock(row);
    } else {
      SetAmount(row, Amounts[i]);
    }
  }
}

// Works in a fixed order: check the row being edited, add up changes and cost, test the money,
// test the sailors, then send. A failed test closes the window without sending supplies, and a
// departure (kind 1) first reports itself unsupplied.
void TDrel_SeaSupply::Confirm() {
  if (EditingRow != -1) CheckRow(EditingRow);
  std::vector<SupplyRow> rows;
  int32_t zeros = 0;
  int64_t cost = 0;
  for (int32_t row = 1; row <= RowCount; ++row) {
    const auto i = static_cast<size_t>(row);
    if (Editors[i]->Text.empty()) Editors[i]->SetText("0");
    if (Editors[i]->Text == "0") ++zeros;
    // The request carries additions, not totals. Row 2 going from 20 to 50 is a change of 30 and
    // costs 30 * 500 = 15000.
    const int64_t change = static_cast<int64_t>(Amount(row)) - (Kind == 3 ? 0 : BaseAmounts[i]);
    if (Kind != 3) cost += change * kPrices[i];
    if (change > 0) rows.emplace_back(static_cast<uint8_t>(row), static_cast<uint16_t>(change));
  }
  Tqm_MsgSender* s = qm_MsgSender;
  if (Kind != 3 && qm_Role1 && SeaCarriedMoney(*qm_Role1) < cost) {
    SupplyNote("钱不够");
    if (Kind == 1 && s) SendDepartureUnsupplied(*s);
    return CloseSeaSupply();
  }
  if (Kind == 1 || Kind == 4) {
    const uint8_t ship = OwnShipKind();
    const int32_t fewest = ship >= 1 && ship <= 8 ? kFewestSailors[ship] : 0;
    if (Amount(2) < fewest) {
      SupplyNote("水手数不足(或水手室不够)，最小需要" + std::to_string(fewest));
      if (Kind == 1 && s) SendDepartureUnsupplied(*s);
      return CloseSeaSupply();
    }
  }
  if (!rows.empty()) {
    if (s) {
      if (Kind == 2) SendChosenShipSupplies(*s, rows);
      else if (Kind == 3) SendShipAid(*s, rows, static_cast<uint32_t>(qm_CommandForm ? qm_CommandForm->PendingValue : 0));
      else SendOwnShipSupplies(*s, rows);
    }
    if (Kind == 3 && qm_CommandForm) qm_CommandForm->PendingValue = 0;
    return Finish();
  }
  if (zeros == RowCount && Kind != 3) {
    // The answer arrives later, when the window may be gone, so the callback finds it through the
    // global. An answer other than 1 makes the window modal again.
    AskOkCancel(0, "倘若不补给任何物资，船身会动不了，确定不补给吗？", [](uint8_t answer, int32_t) {
      if (!SeaState::Of(SeaModule::Get()).SeaSupply) return;
      if (answer == 1)
        SeaState::Of(SeaModule::Get()).SeaSupply->Finish();
      else if (qm_MenuHandler)
        qm_MenuHandler->SetModal(true, SeaState::Of(SeaModule::Get()).SeaSupply.get());
    });
    return;
  }
  Finish();
}

// A departure goes on: a ship that takes guests invites them, a small boat
// (kind 1) or a bomb ship (kind 8) asks whether to set out.
void TDrel_SeaSupply::Finish() {
  // Kind and ship kind are copied before the close, which gives the window away to be freed.
  const bool departure = Kind == 1;
  const uint8_t ship = OwnShipKind();
  CloseSeaSupply();
  if (!departure) return;
  if (ship != 1 && ship != 8) OpenInvitManGetOnShip();
  else AskDeparture();
}

void TDrel_SeaSupply::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 65, Top + 59, 0, 0x07FF, 0, 64, 18, "补给品", true);
  if (Kind == 3) {
    c.DrawText(0, Left + 170, Top + 59, 0, 0x07FF, 0, 64, 18, "援助数量", true);
    c.DrawText(0, Left + 290, Top + 59, 0, 0x07FF, 0, 64, 18, "我船数量", true);
  } else {
    c.DrawText(0, Left + 180, Top + 59, 0, 0x07FF, 0, 64, 18, "数  量", true);
    c.DrawText(0, Left + 300, Top + 59, 0, 0x07FF, 0, 48, 18, "价  格", true);
  }
  for (int32_t row = 1; row <= RowCount; ++row) {
    const auto i = static_cast<size_t>(row);
    c.DrawText(0, Left + 57, Top + kSupplyTextTops[row], 0, 0xFFFF, 0, 64, 18, SupplyName(row), true);
    // Worked out from the text at each paint, so the price follows the typing. It is negative
    // while a number below the starting amount stands in the editor.
    const int64_t third = Kind == 3 ? Remaining[i] : (static_cast<int64_t>(Amount(row)) - BaseAmounts[i]) * kPrices[i];
    c.DrawText(0, Left + 295, Top + kSupplyTextTops[row], 0, 0xF800, 0, 64, 18, std::to_string(third), true);
  }
}

void TDrel_SeaSupply::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
