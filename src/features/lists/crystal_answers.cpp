/*
 * Leads the player through striking or fusing crystals: a list fills the choice window, a chosen
 * row raises a question, and a yes uses the hammer and sends the request. A strike needs one list.
 * A fusion needs two, and carries its first crystal to the second list inside ListParam. The
 * answers get only a row index and read the window again, so its rows and ListParam must stay
 * unchanged until then.
 */
#include "features/lists/crystal_answers.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "features/lists/choice_lists_kinds.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "protocol/requests/skill.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "world/qm_role.h"

namespace {

// The ids run without gaps, 44076 to 44086 making eleven, and the target list walks them all. They
// must keep five digits, because the fusion number is split after the fifth.
constexpr uint16_t kFirstCrystal = 44076, kLastCrystal = 44086;

// The width counts bytes, not characters. A name longer than 18 bytes is not cut to the column,
// but the buffer ends the line at 63 bytes.
std::string CrystalPadded(const std::string& name) {
  char line[64];
  std::snprintf(line, sizeof line, "%-18s", name.c_str());
  return line;
}

// The window made ready for a crystal list of the kind (27, 28 or 29), the
// context (the hammer's slot, or for 29 the source crystal's digits
// followed by the slot) kept in ListParam.
TDrel_Form& CrystalWindow(int32_t kind, int32_t param) {
  TDrel_Form& f = choice_lists::BeginChoice(static_cast<uint8_t>(kind));
  f.SetListParam(param);
  f.ClearRowTexts();
  // Old ids must go before rows are added: ShowCrystalList searches these values for duplicates,
  // and a leftover id would hide a carried crystal.
  f.ClearRowValues();
  f.ClearRowValues2();
  return f;
}

// Once the rows are gone, a repeated answer finds no id, gets 0 from CrystalRowId and stops before
// using the hammer again.
void CrystalClearRows() {
  NpcTalkModule::Get().ForChoiceWindow([](TDrel_Form& f) {
    f.ClearRowTexts();
    f.ClearRowValues();
    f.ClearRowValues2();
  });
}

// Rows count from 1 but the question carries a 0-based index, so row 3 passes 2, which
// CrystalRowId uses directly on RowValues.
void CrystalAsk(int32_t row, void (*answer)(bool, int32_t)) {
  NpcTalkModule::Get().ForChoiceWindow([row, answer](TDrel_Form& f) {
    if (row < 1 || row > static_cast<int32_t>(f.RowTexts().size())) return;
    AskOkCancel(row - 1, "确定选择「" + f.RowTexts()[static_cast<size_t>(row - 1)] + "」？",
                [answer](uint8_t yes, int32_t kind) { answer(yes != 0, kind); });
  });
}

// The row value of the kind (0-based), 0 when there is none.
uint16_t CrystalRowId(int32_t kind) {
  uint16_t id = 0;
  NpcTalkModule::Get().ForChoiceWindow([kind, &id](TDrel_Form& f) {
    if (kind >= 0 && kind < static_cast<int32_t>(f.RowValues().size()))
      id = static_cast<uint16_t>(f.RowValues()[static_cast<size_t>(kind)]);
  });
  return id;
}

// The choice window's context (ListParam); nothing without the window.
std::optional<int32_t> CrystalListParam() {
  // An empty result means no window, which a plain 0 could not express because 0 may be a kept
  // slot.
  std::optional<int32_t> param;
  NpcTalkModule::Get().ForChoiceWindow([&param](TDrel_Form& f) { param = f.ListParam(); });
  return param;
}

void UseHammer(int32_t slot) {
  if (qm_Role1) qm_Role1->UseItem(3, slot, 0);
}

}  // namespace

void ShowCrystalList(int32_t kind, int32_t slot) {
  TDrel_Form& f = CrystalWindow(kind, slot);
  f.SetOnSelect(kind == 27 ? CrystalStrikeRowAnswer : CrystalFuseFirstRowAnswer);
  // The carried crystals, each once, in the order of the fourth container.
  if (qm_Role1) {
    for (int i = 0; i < qm_Role1->UsedOf(4); ++i) {
      const RoleItemRec& item = qm_Role1->Slot(4, i);
      if (item.ItemId < kFirstCrystal || item.ItemId > kLastCrystal) continue;
      bool listed = false;
      // A crystal lying in several slots gets one row, since its count is asked for by item id and
      // not taken from the slot.
      for (int32_t id : f.RowValues()) listed = listed || id == item.ItemId;
      if (listed) continue;
      // The count is capped, so 70000 would be listed as 65535.
      const int32_t count = std::min(qm_Role1->CountFreeItem(item.ItemId), 65535);
      const std::string name = gamedata::ItemRecordOfId(item.ItemId).Name();
      f.AddRow({.Text = CrystalPadded(name) + "   X" + std::to_string(count),
                .RowText = name,
                .Value = item.ItemId,
                .Value2 = count});
    }
  }
  f.ShowMode(choice_lists::ChoiceMode(static_cast<uint8_t>(kind)));
}

void ShowCrystalTargetList(int32_t number) {
  TDrel_Form& f = CrystalWindow(29, number);
  f.SetOnSelect(CrystalFuseSecondRowAnswer);
  for (uint16_t id = kFirstCrystal; id <= kLastCrystal; ++id) {
    const std::string name = gamedata::ItemRecordOfId(id).Name();
    f.AddRow({.Text = CrystalPadded(name), .RowText = name, .Value = id});
  }
  f.ShowMode(choice_lists::ChoiceMode(29));
}

void CrystalStrikeRowAnswer(int32_t row) { CrystalAsk(row, CrystalStrikeAnswer); }
void CrystalFuseFirstRowAnswer(int32_t row) { CrystalAsk(row, CrystalFuseFirstAnswer); }
void CrystalFuseSecondRowAnswer(int32_t row) { CrystalAsk(row, CrystalFuseSecondAnswer); }

void CrystalStrikeAnswer(bool ok, int32_t kind) {
  const std::optional<int32_t> slot = CrystalListParam();
  if (!ok || !slot) return;
  const uint16_t crystal = CrystalRowId(kind);
  if (crystal == 0) return;
  // The hammer is used before the strike request is sent. The rows are cleared last, as the
  // crystal's id had to be read from them first.
  UseHammer(*slot);
  if (qm_MsgSender) SendCrystalStrike(*qm_MsgSender, crystal);
  CrystalClearRows();
}

void CrystalFuseFirstAnswer(bool ok, int32_t kind) {
  const std::optional<int32_t> slot = CrystalListParam();
  if (!ok || !slot) return;
  // The id must be read before the target list opens, because that clears the rows. Crystal 44080
  // with slot 7 becomes 440807; the joined number must fit an int, which leaves at most four
  // digits for the slot. Nothing is used or sent at this step.
  const uint16_t first = CrystalRowId(kind);
  if (first == 0) return;
  // The first crystal's five digits followed by the hammer's slot.
  ShowCrystalTargetList(std::stoi(std::to_string(first) + std::to_string(*slot)));
}

void CrystalFuseSecondAnswer(bool ok, int32_t kind) {
  const std::optional<int32_t> param = CrystalListParam();
  if (!ok || !param) return;
  const std::string number = std::to_string(*param);
  const uint16_t second = CrystalRowId(kind);
  // A number without a slot after the five digits of the first crystal
  // names no hammer.
  if (number.size() <= 5 || second == 0) return;
  // Undoes the joining: 440807 gives crystal 44080 and, from the sixth digit on, slot 7.
  const auto first = static_cast<uint16_t>(std::stoi(number.substr(0, 5)));
  UseHammer(std::stoi(number.substr(5)));
  if (qm_MsgSender) SendCrystalFuse(*qm_MsgSender, first, second);
  CrystalClearRows();
}
