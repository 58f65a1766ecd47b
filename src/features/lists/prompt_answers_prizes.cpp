// The prize exchange, the rename item and the guardian deities.
#include <algorithm>
#include <array>
#include <cstdio>

#include "features/lists/choice_lists_kinds.h"
#include "features/lists/prompt_answers.h"
#include "features/npctalk/npctalk_module.h"
#include "ui/drel_form.h"

#include "base/qm_fieldreader.h"
#include "features/lists/lists_state.h"
#include "gamedata/item_table.h"
#include "gamedata/role_sync_info.h"
#include "protocol/requests/prompt_answers.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

// The byte length of this header is also the row width PrizeRowText pads to, so changing the
// spacing here moves the points column.
const std::string kPrizeHeader = "奖品            所需点数";

// Index 0 means the id has no item record; such an entry gets an empty name but still takes its
// row.
std::string PrizeItemName(uint16_t id) {
  const uint16_t index = gamedata::ItemIdIndex[id];
  return index ? gamedata::ItemRecords[index].Name() : std::string();
}

// Without a role this reads as 0 points, so any prize with a price above zero counts as
// unaffordable.
int64_t PrizePoints() { return qm_Role1 ? qm_Role1->ExchangePoints : 0; }

}  // namespace

// The padding goes between name and points, so the points end in line with the header. With a
// 6-byte name and 500 points, the spaces added are the header's size less 9. A row already as long
// as the header gets none, and then name and points touch.
std::string PrizeRowText(const std::string& name, int32_t points) {
  std::string s = name + std::to_string(points);
  if (s.size() < kPrizeHeader.size()) s.insert(name.size(), kPrizeHeader.size() - s.size(), ' ');
  return s;
}

void ShowPrizeExchangeList() {
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  f.Close();
  f.SetBounds(250, 80, 263, 312);
  f.SetBackPicture("lote02");
  f.SetTitle("娱乐币兑换", 0x0575, 18, true);
  f.SetHeader(kPrizeHeader, 0x001F);
  f.SetHeaderLeft(32);
  f.SetTextColor(0x001F);
  f.SetRowLeft(32);
  f.SetCloseOnSelect(true);
  // One row per entry, in list order and without skipping, because PrizeChosen turns row r back
  // into entry r - 1.
  for (const gamedata::ExchangeEntry& e : gamedata::ExchangeList) f.AddLine(PrizeRowText(PrizeItemName(e.itemId), e.price));
  TDrel_Form* window = &f;
  f.SetOnSelect([window](int32_t row) { PrizeChosen(*window, row); });
  f.ShowMode(TDrel_Form::kChoiceList);
  f.SetRowHeight(21);
}

namespace {

// The most of a prize the player may take now (what the quantity prompt
// offers), or 0 with the refusal's line.
int64_t PrizeMostOf(const gamedata::ExchangeEntry& prize, const char*& refusal) {
  refusal = nullptr;
  const int64_t points = PrizePoints();
  // The comma expression sets the refusal and returns 0 in one statement. The caller tests the
  // refusal, not the 0.
  if (prize.price > points) return refusal = "兑换点数不足", 0;
  // A prize of no points is bounded only by the room and the load.
  int64_t most = prize.price == 0 ? INT32_MAX : points / prize.price;
  // The role is used here without a test, so the caller must have checked it first. Worked
  // through: 1000 points at a price of 300 allow 3, 2 free places cut that to 2, and a remaining
  // load of 15 at weight 10 cuts it to 1.
  const int64_t free = kPrizeCarryLimit - qm_Role1->CountCarriedItems(false);
  if (free <= 0) return refusal = "空间或负重不足", 0;
  most = std::min(most, free);
  const uint8_t weight = gamedata::ItemRecordOfId(prize.itemId).Weight();
  // An item of weight 0 skips the load bound, which also keeps the division below from dividing by
  // zero.
  if (weight > 0) {
    // The division drops the remainder: 25 of load left at weight 10 allows 2 pieces, while 9 left
    // gives 0 and is refused.
    const int64_t load = (static_cast<int64_t>(qm_Role1->GetMaxLoad()) - qm_Role1->GetLoad()) / weight;
    if (load <= 0) return refusal = "空间或负重不足", 0;
    most = std::min(most, load);
  }
  return most;
}

}  // namespace

void PrizeChosen(TDrel_Form&, int32_t row) {
  const std::vector<gamedata::ExchangeEntry>& list = gamedata::ExchangeList;
  // Rows count from 1. The role test has to stand before PrizeMostOf, which reads the role's items
  // and load.
  if (list.empty() || row < 1 || row > static_cast<int32_t>(list.size()) || !qm_Role1) return;
  const char* refusal = nullptr;
  const int64_t most = PrizeMostOf(list[static_cast<size_t>(row - 1)], refusal);
  if (refusal) return AddNote(refusal, 0);
  if (!TextInputForm) return;
  // The row travels as the prompt's tag and comes back as the third argument, so nothing has to be
  // remembered between the press and the answer. The maximum is at least 1 here, since every
  // smaller result has left through a refusal.
  TextInputForm->AskNumberTagged(row, "请输入要兑换的数量1.." + std::to_string(most),
                                 [](bool ok, int32_t value, int32_t tag) { PrizeQuantityEntered(ok, value, tag); },
                                 static_cast<int32_t>(most), 0);
}

void PrizeQuantityEntered(bool ok, int32_t value, int32_t row) {
  const std::vector<gamedata::ExchangeEntry>& list = gamedata::ExchangeList;
  if (!ok || list.empty()) return;
  // List, row and role are tested again because they may have changed since the prompt opened. A
  // cancelled prompt ends silently above, while a bad value or row gets a note.
  if (value <= 0 || row < 1 || row > static_cast<int32_t>(list.size()) || !qm_Role1) return AddNote("物品信息有误", 0);
  // The request carries the row number, counted from 1, and not the item id; the entry is looked
  // up only for the checks below.
  const gamedata::ExchangeEntry& prize = list[static_cast<size_t>(row - 1)];
  // The points may have dropped while the prompt was open: no smaller
  // exchange goes out in their place.
  if (static_cast<int64_t>(prize.price) * value > PrizePoints()) return AddNote("兑换点数不足", 0);
  if (gamedata::ItemIdIndex[prize.itemId] == 0) return AddNote("物品信息有误", 0);
  // The prompt kept the value within the room and load it offered (at most
  // the 400 carried places); the server judges the room it finds now.
  if (qm_MsgSender) SendPrizeExchange(*qm_MsgSender, static_cast<uint16_t>(row), static_cast<uint16_t>(value));
}

// ---- the rename item ---------------------------------------------------------

void AskRename() {
  if (!TextInputForm) return;
  // The item constant serves as the tag, so RenameEntered gets it back and puts it into the
  // request along with the new name.
  TextInputForm->AskTextTagged(kRenameItem, "确定选择「更改名称」",
                               [](bool ok, const std::string& text, int32_t tag) { RenameEntered(ok, text, tag); });
}

void RenameEntered(bool ok, const std::string& text, int32_t tag) {
  if (!ok) return;
  const bool banned = qm_ControlForm && qm_ControlForm->HasBannedWord(text);
  // A banned word and a malformed name end in the same note, and nothing is sent in either case.
  if (banned || !Tqm_CommandForm::IsValidName(text)) return AddNote("不正确的新名称", 0);
  if (qm_MsgSender) SendRename(*qm_MsgSender, static_cast<uint16_t>(tag), text);
}

// ---- guardian deities ----------------------------------------------------------

namespace {

// Slots count from 1 while the array counts from 0. Any value other than 2 reads the first record,
// so callers that need to reject slot 0 must do so themselves.
const DeitySlotRec& DeitySlot(int32_t slot) { return ListsState::Of(ListsModule::Get()).DeitySlots[slot == 2 ? 1u : 0u]; }

std::string DeityPadded(const std::string& name) {
  char buffer[64];
  // The width of 20 counts bytes, not characters. Longer names are not padded, and the buffer
  // keeps at most 63 bytes.
  std::snprintf(buffer, sizeof buffer, "%-20s", name.c_str());
  return buffer;
}

// A row per slot with a deity that is (entrusted) or is not (at home) with
// a temple keeper.
void DeitySlotRows(TDrel_Form& f, bool entrusted) {
  for (int32_t s = 1; s <= 2; ++s) {
    const DeitySlotRec& d = DeitySlot(s);
    // Skipped slots close up, so a row number is not a slot number: with only slot 2 listed, it is
    // row 1 with the value 2. That is why each row carries its slot as its value.
    if (d.Kind == 0 || (d.Entrusted > 0) != entrusted) continue;
    f.AddRow({.Text = DeityPadded(DeityName(d.Kind)), .RowText = DeityName(d.Kind), .Value = s});
  }
}

// Asks "确定选择「name」？" with the row as the kind.
void AskDeityRow(TDrel_Form& form, int32_t row, void (*answer)(TDrel_Form&, bool, int32_t)) {
  if (row < 1 || row > static_cast<int32_t>(form.RowTexts().size())) return;
  // The answer arrives after this function has returned, so the callback keeps a pointer to the
  // window, which must still exist by then.
  TDrel_Form* window = &form;
  AskOkCancel(row, "确定选择「" + form.RowTexts()[static_cast<size_t>(row - 1)] + "」？",
              [window, answer](uint8_t yes, int32_t kind) { answer(*window, yes == 1, kind); });
}

// The slot of the row a question was asked for (kind = the row); 0 none.
uint8_t DeityRowSlot(const TDrel_Form& form, int32_t kind) {
  // The row is looked up when the answer comes, in the rows the form holds at that moment. A row
  // that is gone gives 0, which the callers treat as nothing to send.
  if (kind < 1 || kind > static_cast<int32_t>(form.RowValues().size())) return 0;
  return static_cast<uint8_t>(form.RowValues()[static_cast<size_t>(kind - 1)]);
}

void DeityStatList(bool devotion) {
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  f.Close();
  f.SetBounds(290, 115, 274, 184);
  f.SetBackPicture("cwugon1");
  f.SetTitle("请选择守护神", 0x001F, 35, true);
  f.SetHeaderPlace(64, 64);
  f.SetRowLeft(72);
  f.SetHeaderColor(0xF800);
  f.SetTextColor(0x0841);
  f.SetHeader(devotion ? " 守护神    虔诚度" : " 守护神    等级");
  for (int32_t s = 1; s <= 2; ++s) {
    const DeitySlotRec& d = DeitySlot(s);
    if (d.Kind == 0) continue;
    const std::string value = devotion ? std::to_string(d.Devotion) + "/100" : std::to_string(d.Level) + "/10";
    f.AddRow({.Text = DeityName(d.Kind) + "    " + value, .Value = s});
  }
  TDrel_Form* window = &f;
  // The two lists differ only in header, value column and this handler. Both handlers read the
  // slot from the row's value, as an empty slot has no row.
  if (devotion) f.SetOnSelect([window](int32_t row) { DeityDevotionChosen(*window, row); });
  else f.SetOnSelect([window](int32_t row) { DeityLevelChosen(*window, row); });
  f.ShowMode(TDrel_Form::kTextPage);
  f.SetTextTop(93);
  f.SetRowHeight(25);
}

}  // namespace

bool ShowDeityChoiceList(int32_t kind) {
  // Other kinds are turned away before the window is touched, so the caller can go on to handle
  // them itself.
  if (kind < 32 || kind > 36) return false;
  TDrel_Form& f = choice_lists::BeginChoice(static_cast<uint8_t>(kind));
  f.SetTitleColor(0x001F);
  f.SetTextColor(0x0841);
  f.SetRowLeft(30);
  TDrel_Form* window = &f;
  switch (kind) {
    case 32:
      // The item id is the row's value, and DeityOfferingChosen sends that value as it stands.
      for (uint16_t id : {uint16_t{44093}, uint16_t{44091}}) {
        f.AddRow({.Text = DeityPadded(gamedata::ItemRecordOfId(id).Name()), .Value = id});
      }
      f.SetOnSelect([window](int32_t row) { DeityOfferingChosen(*window, row); });
      break;
    case 33:
      f.AddLine(DeityPadded("供花值:" + std::to_string(DeitySlot(ListsState::Of(ListsModule::Get()).CurrentDeitySlot).Flowers) +
                            "/9"));
      f.SetOnSelect([window](int32_t row) { DeityFlowerChosen(*window, row); });
      break;
    case 34:
      // Only a deity at home can be entrusted or sent away, so kinds 34 and 36 list the same rows;
      // kind 35 lists the entrusted ones for recall.
      DeitySlotRows(f, false);
      f.SetOnSelect([window](int32_t row) { DeityEntrustChosen(*window, row); });
      break;
    case 35:
      DeitySlotRows(f, true);
      f.SetOnSelect([window](int32_t row) { DeityRecallChosen(*window, row); });
      break;
    default:
      DeitySlotRows(f, false);
      f.SetOnSelect([window](int32_t row) { DeitySendAwayChosen(*window, row); });
      break;
  }
  f.ShowMode(TDrel_Form::kTextPage);
  return true;
}

void ShowDeityDevotionList() { DeityStatList(true); }
void ShowDeityLevelList() { DeityStatList(false); }

void DeityOfferingChosen(TDrel_Form& form, int32_t row) {
  if (!form.HasRow(row) || row > static_cast<int32_t>(form.RowValues().size())) return;
  if (qm_MsgSender)
    SendDeityOffering(*qm_MsgSender, static_cast<uint16_t>(form.RowValue(row)), ListsState::Of(ListsModule::Get()).CurrentDeitySlot);
}

void DeityFlowerChosen(TDrel_Form&, int32_t) {
  if (qm_MsgSender) SendDeityFlowers(*qm_MsgSender, ListsState::Of(ListsModule::Get()).CurrentDeitySlot);
}

// Choosing a row in these three lists only asks; the request leaves from the matching confirmed
// function after a yes.
void DeityEntrustChosen(TDrel_Form& form, int32_t row) { AskDeityRow(form, row, DeityEntrustConfirmed); }
void DeityRecallChosen(TDrel_Form& form, int32_t row) { AskDeityRow(form, row, DeityRecallConfirmed); }
void DeitySendAwayChosen(TDrel_Form& form, int32_t row) { AskDeityRow(form, row, DeitySendAwayConfirmed); }

void DeityEntrustConfirmed(TDrel_Form& form, bool ok, int32_t kind) {
  const uint8_t slot = DeityRowSlot(form, kind);
  if (ok && slot != 0 && qm_MsgSender) SendDeityEntrust(*qm_MsgSender, slot);
}

void DeityRecallConfirmed(TDrel_Form& form, bool ok, int32_t kind) {
  const uint8_t slot = DeityRowSlot(form, kind);
  if (ok && slot != 0 && qm_MsgSender) SendDeityRecall(*qm_MsgSender, slot);
}

void DeitySendAwayConfirmed(TDrel_Form& form, bool ok, int32_t kind) {
  const uint8_t slot = DeityRowSlot(form, kind);
  if (ok && slot != 0 && qm_MsgSender) SendDeitySendAway(*qm_MsgSender, slot);
}

void DeityDevotionChosen(TDrel_Form& form, int32_t row) {
  const uint8_t slot = DeityRowSlot(form, row);
  if (slot != 0 && qm_MsgSender) SendDeityItem(*qm_MsgSender, kDeityDevotionItem, slot);
}

void DeityLevelChosen(TDrel_Form& form, int32_t row) {
  const uint8_t slot = DeityRowSlot(form, row);
  if (slot == 0) return;
  // The slot is known to be valid here. A deity at level 10 is refused locally, so no request goes
  // out for it.
  if (DeitySlot(slot).Level >= 10) return AddNote("守护神等级已达上限", 0);
  if (qm_MsgSender) SendDeityItem(*qm_MsgSender, kDeityLevelItem, slot);
}
