/*
 * Reads the card set and bonus tables, works out which sets are complete, and handles the album
 * from which cards are put into a set. OpenCardSystem creates the form and loads both tables,
 * which reach it through SetTables together with a fresh list of sets. The selected line leads
 * through ListedPositions to a set, and claiming a reward or inserting a card works on that set.
 * Whether a card is collected or a reward claimed is asked through CardHooks, while claims and
 * insertions go out as requests through qm_MsgSender.
 */
#include "features/services/card_system.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "gamedata/data_file.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "platform/paths.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

TCardHooks CardHooks;
TCard_System* CardSystem = nullptr;

namespace {

constexpr const char* kCardAttributeNames[23] = {
    "最大精", "最大气", "最大神", "最大内", "最大负重", "臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨",
    "名声",   "江湖历练", "物理攻击", "物理防御", "爆击", "闪避", "抗流血", "抗混乱", "抗麻痹", "抗内伤", "抗一般毒"};

// The field sizes of one text record, in order: set id, name, 14 cards,
// reward 1 id and count, reward 2 id and count, money, description.
constexpr size_t kCardNameSize = 21, kCardNumberSize = 11, kCardIdSize = 6, kCardMoneySize = 21,
                 kCardDescriptionSize = 161;

// A field's text: the length byte (cut to the field) and the bytes.
std::string CardFieldText(FieldReader& r, size_t size, const char* field) {
  const std::string_view raw = r.NextBytes(size, field);
  // The length byte can state more than the field holds: 200 in a 21-byte field is cut to 20, so
  // the text never runs into the next field.
  const size_t n = std::min<size_t>(static_cast<uint8_t>(raw[0]), size - 1);
  return std::string(raw.substr(1, n));
}

// Decimal text to a number (0 for text that is not a number); false when
// the number does not fit 0..maximum.
bool CardNumber(const std::string& text, int64_t maximum, int64_t& out) {
  // Stays 0 until the whole text has proved to be a number, so empty text, a lone sign and "12a"
  // all succeed with 0.
  out = 0;
  if (text.empty()) return true;
  size_t i = 0;
  const bool negative = text[0] == '-';
  if (negative || text[0] == '+') i = 1;
  if (i == text.size()) return true;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return true;  // not a number: 0
    v = v * 10 + (text[i] - '0');
    // Checked after each digit, so v cannot overflow on a long text with the maximums used here.
    if (v > maximum) return false;
  }
  // "-0" passes as 0, but "-5" fails because the range starts at 0.
  if (negative && v != 0) return false;
  out = v;
  return true;
}

// The inverse of CardFieldText. It writes exactly size bytes, cutting longer text, so that the
// following fields keep their offsets: "123" in a 6-byte field becomes the length 3, three digits
// and two zero bytes.
void CardPutText(std::string& s, const std::string& text, size_t size) {
  const size_t n = std::min(text.size(), size - 1);
  s.push_back(static_cast<char>(n));
  s += text.substr(0, n);
  s.append(size - 1 - n, '\0');
}

// Low byte first: 0x1234 is written as 0x34, 0x12.
void CardPutWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

// Without a callback the answer is no, so no card counts as collected.
bool CardCollected(int key) { return CardHooks.IsCardCollected && CardHooks.IsCardCollected(key); }
bool CardSetClaimed(int id) { return CardHooks.IsSetRewardClaimed && CardHooks.IsSetRewardClaimed(id); }

std::string CardLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string CardItemName(uint16_t id) { return gamedata::ItemRecordOfId(id).Name(); }

}  // namespace

bool IsCardItem(uint16_t itemId) { return itemId >= kFirstCardId && itemId <= kLastCardId; }

// Kinds count from 1, so kind 6 is the name at index 5. Kind 0 and kinds above 23 give empty text.
std::string CardAttributeName(int kind) { return kind >= 1 && kind <= 23 ? kCardAttributeNames[kind - 1] : ""; }

std::vector<CardSetRec> ReadCardSetTable(std::string_view file) {
  FieldReader r(file, "card set table");
  r.NextU16("not used");
  const uint16_t stated = r.NextU16("set count");
  const size_t held = (file.size() - 4) / kCardSetTextSize;
  // A stated count beyond the data is cut to the whole records present: 50 stated and 40 held
  // reads 40.
  const size_t n = std::min<size_t>(stated, held);
  std::vector<CardSetRec> sets;
  size_t broken = 0;
  for (size_t k = 0; k < n; ++k) {
    CardSetRec s;
    int64_t v = 0;
    bool ok = CardNumber(CardFieldText(r, kCardIdSize, "set id"), 0xFFFF, v);
    s.Id = static_cast<uint16_t>(v);
    s.Name = CardFieldText(r, kCardNameSize, "set name");
    for (uint16_t& card : s.Cards) {
      // The read stands before "&& ok" so that it runs even after an earlier failure. The other
      // way round, the rest of a broken set would not be consumed and the next set would start at
      // the wrong byte.
      ok = CardNumber(CardFieldText(r, kCardNumberSize, "card item id"), 0xFFFF, v) && ok;
      card = static_cast<uint16_t>(v);
    }
    ok = CardNumber(CardFieldText(r, kCardNumberSize, "reward 1 item id"), 0xFFFF, v) && ok;
    s.Reward1Id = static_cast<uint16_t>(v);
    ok = CardNumber(CardFieldText(r, kCardNumberSize, "reward 1 count"), 0xFF, v) && ok;
    s.Reward1Count = static_cast<uint8_t>(v);
    ok = CardNumber(CardFieldText(r, kCardNumberSize, "reward 2 item id"), 0xFFFF, v) && ok;
    s.Reward2Id = static_cast<uint16_t>(v);
    ok = CardNumber(CardFieldText(r, kCardNumberSize, "reward 2 count"), 0xFF, v) && ok;
    s.Reward2Count = static_cast<uint8_t>(v);
    ok = CardNumber(CardFieldText(r, kCardMoneySize, "money"), 0x7FFFFFFF, v) && ok;
    s.Money = static_cast<int32_t>(v);
    s.Description = CardFieldText(r, kCardDescriptionSize, "description");
    // One number outside its field drops the whole set, while text that is not a number counts as
    // 0 and keeps it.
    if (ok) {
      sets.push_back(std::move(s));
    } else {
      ++broken;
    }
  }
  if (stated > held || broken > 0)
    LogWarning("card set table: " + std::to_string(stated) + " sets stated, " + std::to_string(held) + " held, " +
               std::to_string(broken) + " left out for a number outside its field");
  return sets;
}

// These entries are binary and any value fits its field, so none is dropped for its contents; only
// the count is cut to what the file holds.
std::vector<CardBonusRec> ReadCardBonusTable(std::string_view file) {
  FieldReader r(file, "card bonus table");
  r.NextU16("not used");
  const uint16_t stated = r.NextU16("bonus count");
  const size_t held = (file.size() - 4) / kCardBonusSize;
  if (stated > held)
    LogWarning("card bonus table: " + std::to_string(stated) + " entries stated, " + std::to_string(held) + " held");
  std::vector<CardBonusRec> bonuses(std::min<size_t>(stated, held));
  for (CardBonusRec& b : bonuses) {
    b.Unused = r.NextU16("not used");
    b.SetsNeeded = r.NextU16("sets needed");
    b.Kind1 = r.NextU8("attribute kind 1");
    b.Value1 = r.NextU16("value 1");
    b.Kind2 = r.NextU8("attribute kind 2");
    b.Value2 = r.NextU16("value 2");
  }
  return bonuses;
}

// The field order and sizes must match ReadCardSetTable. The largest id, 65535, just fits its
// 6-byte field: one length byte and five digits.
std::string EncodeCardSetRecord(const CardSetRec& s) {
  std::string out;
  CardPutText(out, std::to_string(s.Id), kCardIdSize);
  CardPutText(out, s.Name, kCardNameSize);
  for (uint16_t card : s.Cards) CardPutText(out, std::to_string(card), kCardNumberSize);
  CardPutText(out, std::to_string(s.Reward1Id), kCardNumberSize);
  CardPutText(out, std::to_string(s.Reward1Count), kCardNumberSize);
  CardPutText(out, std::to_string(s.Reward2Id), kCardNumberSize);
  CardPutText(out, std::to_string(s.Reward2Count), kCardNumberSize);
  CardPutText(out, std::to_string(s.Money), kCardMoneySize);
  CardPutText(out, s.Description, kCardDescriptionSize);
  return out;
}

// Must follow the read order of ReadCardBonusTable; the fields add up to 10 bytes.
std::string EncodeCardBonusRecord(const CardBonusRec& b) {
  std::string out;
  CardPutWord(out, b.Unused);
  CardPutWord(out, b.SetsNeeded);
  out.push_back(static_cast<char>(b.Kind1));
  CardPutWord(out, b.Value1);
  out.push_back(static_cast<char>(b.Kind2));
  CardPutWord(out, b.Value2);
  return out;
}

// Pads the number of sets to three columns so that the lines align: 5 gets two spaces, 50 one, 500
// none. A second kind of 0 means the bonus has one attribute, and its part is left out.
std::string CardBonusLineText(const CardBonusRec& b) {
  std::string text = "完成";
  if (b.SetsNeeded < 10) text += "  ";
  else if (b.SetsNeeded < 100) text += " ";
  text += std::to_string(b.SetsNeeded) + "套　" + CardAttributeName(b.Kind1) + "+" + std::to_string(b.Value1);
  if (b.Kind2 != 0) text += "_" + CardAttributeName(b.Kind2) + "+" + std::to_string(b.Value2);
  return text;
}

TCard_System::TCard_System() {
  SetBounds(65, 37, 700, 500);
  for (CardImage& c : AlbumCards) c.Album = true;
  // AlbumOrder starts as the identity and holds each index of AlbumCards once; sorting rearranges
  // these indices, not the cards.
  for (int32_t i = 0; i < kAlbumSize; ++i) AlbumOrder.push_back(i);
}

void TCard_System::LoadCardTables() {
  std::vector<CardSetRec> sets;
  std::vector<CardBonusRec> bonuses;
  auto read = [](const char* name) { return gamedata::ReadDataFile(platform::ProgramPath(name)); };
  if (const auto file = read("dat\\Vxcard1.dat")) {
    try {
      // Sets is filled before the second file is read, so an error in the bonus table still leaves
      // the sets usable.
      sets = ReadCardSetTable(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
      if (const auto second = read("dat\\Vxcard2.dat"))
        bonuses = ReadCardBonusTable(std::string_view(reinterpret_cast<const char*>(second->data()), second->size()));
    } catch (const TFieldError& e) {
      LogWarning(std::string("card tables: ") + e.what());
    }
  }
  // Runs after a failure too, with whatever was read, so the form's lists always match its tables.
  SetTables(std::move(sets), std::move(bonuses));
}

void TCard_System::SetTables(std::vector<CardSetRec> sets, std::vector<CardBonusRec> bonuses) {
  Sets = std::move(sets);
  Bonuses = std::move(bonuses);
  // BonusLines indexes BonusGold by bonus, so both must have the same length; the gold marks start
  // anew with each table.
  BonusGold.assign(Bonuses.size(), false);
  FillSetList();
}

int TCard_System::CardCount(size_t p) const {
  if (p >= Sets.size()) return 0;
  return static_cast<int>(std::count_if(Sets[p].Cards.begin(), Sets[p].Cards.end(), [](uint16_t id) { return id != 0; }));
}

int TCard_System::CollectedCount(size_t p) const {
  if (p >= Sets.size()) return 0;
  int n = 0;
  // A card number of 0 is an unused place and does not count. Each set has a span of 16 keys with
  // cards numbered from 1, so card 3 of the set at position 1 has key 19.
  for (int c = 1; c <= kCardsPerSet; ++c)
    if (Sets[p].Cards[static_cast<size_t>(c - 1)] != 0 && CardCollected(static_cast<int>(p) * 16 + c)) ++n;
  return n;
}

// Compares with the number of used places, not with kCardsPerSet, so a set of 9 cards is complete
// at 9.
int TCard_System::CompletedSetCount() const {
  int n = 0;
  for (size_t p = 0; p < Sets.size(); ++p)
    if (CollectedCount(p) == CardCount(p)) ++n;
  return n;
}

// A complete set shows its name alone. Otherwise the name is padded to 24 bytes so that the counts
// line up: an 8-byte name gets 16 spaces before "3/14".
std::string TCard_System::SetLineText(size_t p) const {
  if (p >= Sets.size()) return "";
  const int collected = CollectedCount(p), cards = CardCount(p);
  if (collected == cards) return Sets[p].Name;
  std::string name = Sets[p].Name;
  if (name.size() < 24) name.append(24 - name.size(), ' ');
  return name + std::to_string(collected) + "/" + std::to_string(cards);
}

std::vector<std::string> TCard_System::BonusLines() {
  const int completed = CompletedSetCount();
  std::vector<std::string> lines;
  for (size_t i = 0; i < Bonuses.size(); ++i) {
    // The mark is only ever set here, so a line once gold stays gold until SetTables loads new
    // tables, even if the completed count falls.
    if (completed >= Bonuses[i].SetsNeeded) BonusGold[i] = true;
    lines.push_back((BonusGold[i] ? "[[[fontcolor=Gold]]]" : "") + CardBonusLineText(Bonuses[i]));
  }
  return lines;
}

// Lists every set in table order, which also undoes a search.
void TCard_System::FillSetList() {
  ListedPositions.clear();
  for (size_t p = 0; p < Sets.size(); ++p) ListedPositions.push_back(static_cast<int32_t>(p));
  SelectedLine = 0;
}

// A line outside the list falls back to the first one; null comes back only when there is no set
// to select. The pointer leads into Sets and must not be kept across SetTables.
const CardSetRec* TCard_System::GetSelectedSet() const {
  if (ListedPositions.empty()) return nullptr;
  const size_t line =
      SelectedLine < 0 || static_cast<size_t>(SelectedLine) >= ListedPositions.size() ? 0 : static_cast<size_t>(SelectedLine);
  const size_t p = static_cast<size_t>(ListedPositions[line]);
  return p < Sets.size() ? &Sets[p] : nullptr;
}

// Searches all sets by the names of their cards, not just those listed now. Both sides are
// lowered, so ASCII case does not matter; empty text leaves the list as it is.
void TCard_System::SearchClick() {
  if (SearchText.empty()) return;
  const std::string wanted = CardLower(SearchText);
  ListedPositions.clear();
  for (size_t p = 0; p < Sets.size(); ++p) {
    for (uint16_t id : Sets[p].Cards) {
      if (id == 0 || CardLower(CardItemName(id)).find(wanted) == std::string::npos) continue;
      ListedPositions.push_back(static_cast<int32_t>(p));
      // One matching card is enough; going on would list the same set again.
      break;
    }
  }
  if (ListedPositions.empty()) {
    AddNote("找不到需要" + SearchText + "的套组", 0);
    FillSetList();
  }
  SelectedLine = 0;
}

// Highest item id first, so empty places with id 0 go to the end, and equal ids keep their order.
// Cards with ids 5, 0, 9 give the order 2, 0, 1.
void TCard_System::SortClick() {
  std::stable_sort(AlbumOrder.begin(), AlbumOrder.end(), [this](int32_t a, int32_t b) {
    return AlbumCards[static_cast<size_t>(a)].ItemId > AlbumCards[static_cast<size_t>(b)].ItemId;
  });
}

// Refuses a claimed reward first, then a set with any used place not collected. The request
// carries only the set id, and nothing is marked as claimed here.
void TCard_System::ClaimSetReward() {
  const CardSetRec* s = GetSelectedSet();
  if (!s) return;
  if (CardSetClaimed(s->Id)) {
    AddNote("奖励已经领过了", 0);
    return;
  }
  for (int n = 1; n <= kCardsPerSet; ++n) {
    if (s->Cards[static_cast<size_t>(n - 1)] == 0) continue;
    if (!CardCollected((s->Id - 1) * 16 + n)) {
      AddNote("套卡尚未搜集完成", 0);
      return;
    }
  }
  if (qm_MsgSender) qm_MsgSender->SendCardSetClaim(s->Id);
}

// Packs the cards of container 3 to the front of AlbumCards. Each entry keeps its original slot,
// which therefore differs from its album index once other items lie between the cards.
void TCard_System::FillAlbum() {
  for (CardImage& c : AlbumCards) c = CardImage{-1, 0, 0, 0, true};
  int32_t cards = 0;
  if (qm_Role1) {
    for (int slot = 0; slot < kAlbumSize; ++slot) {
      const RoleItemRec& item = qm_Role1->Slot(3, slot);
      if (!IsCardItem(item.ItemId)) continue;
      AlbumCards[static_cast<size_t>(cards++)] = CardImage{slot, item.ItemId, item.Word, item.ItemByte, true};
    }
  }
  // Twelve cards give 12 / 5 + 3 = 5; an empty album still gives 3.
  AlbumScrollCount = cards / 5 + 3;
}

// The index refers to AlbumCards, not to a place in AlbumOrder.
void TCard_System::AlbumCardDblClick(int32_t index) {
  if (index < 0 || index >= kAlbumSize) return;
  const CardImage& card = AlbumCards[static_cast<size_t>(index)];
  const CardSetRec* s = GetSelectedSet();
  if (!card.Album || card.ItemId == 0 || !s) return;
  // Card numbers run from 1, which leaves 0 free to mean that the card is not in the selected set.
  int number = 0;
  for (int n = 1; n <= kCardsPerSet; ++n)
    if (s->Cards[static_cast<size_t>(n - 1)] == card.ItemId) number = n;
  const std::string cardName = CardItemName(card.ItemId);
  if (number == 0) {
    AddNote(cardName + "不属于" + s->Name, 0);
    return;
  }
  if (CardCollected((s->Id - 1) * 16 + number)) {
    AddNote(cardName + "已经存在于" + s->Name + "中", 0);
    return;
  }
  // Must be set before the question is asked, since InsertConfirmed reads it and gets only the
  // answer and the card number.
  PendingInsert = index;
  AskOkCancel(number, "你确定要把[" + cardName + "]加入[" + s->Name + "]",
              [this](uint8_t yes, int32_t n) { InsertConfirmed(yes, n); });
}

// Takes the selected set afresh when the answer arrives. The request names the set and the card's
// number in it, not the album slot, and the album itself stays unchanged here.
void TCard_System::InsertConfirmed(uint8_t yes, int32_t cardNumber) {
  if (yes != 1 || PendingInsert < 0 || !AlbumCards[static_cast<size_t>(PendingInsert)].Album) return;
  const CardSetRec* s = GetSelectedSet();
  if (!s || cardNumber < 1 || cardNumber > kCardsPerSet) return;
  if (qm_MsgSender) qm_MsgSender->SendCardInsert(s->Id, static_cast<uint8_t>(cardNumber));
}

// The tables are read only when the form is created; a later call with the form still there just
// shows it, makes it active and modal again.
void OpenCardSystem() {
  if (!CardSystem) {
    CardSystem = new TCard_System();
    CardSystem->LoadCardTables();
    if (qm_MenuHandler) qm_MenuHandler->AddForm(CardSystem);
  }
  CardSystem->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(CardSystem);
    qm_MenuHandler->SetModal(true, CardSystem);
  }
}

void CloseCardSystem() {
  if (!CardSystem) return;
  // Modal state is released while the form still exists, before it is freed.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, CardSystem);
  FreeManagedForm(CardSystem);
}
