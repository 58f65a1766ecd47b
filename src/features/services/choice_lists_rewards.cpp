// The reward, prize and record lists: treasure draws (1, 15), training
// dummies (2), prize exchanges (3, 4, 26), the virtual item exchange (13),
// the poke lottery's head prize (16), the special item records (19, 46) and
// the team members (20).
#include <array>

#include "base/qm_fieldreader.h"
#include "features/npctalk/drel_form.h"
#include "features/services/choice_answers_pending.h"
#include "features/services/choice_lists_kinds.h"
#include "features/services/list_pages_rows.h"
#include "gamedata/item_table.h"

namespace choice_lists {

namespace {

constexpr std::array<const char*, 5> kTreasureRows = {"1.任督丹              ", "2.生日祝福            ",
                                                      "3.属性提升            ", "4.气血涌现            ",
                                                      "5.浴火重生            "};
constexpr std::array<const char*, 2> kTreasure2Rows = {"1.人物三转            ", "2.属性提升            "};
constexpr std::array<const char*, 6> kDummyNumerals = {"一", "二", "三", "四", "五", "六"};
constexpr std::array<const char*, 6> kDummyNotes = {"适合实战10万玩家", "适合实战500万玩家", "适合实战1千万玩家",
                                                    "适合实战5千万玩家", "适合实战1亿玩家", "适合实战1亿5千万玩家"};
constexpr std::array<uint16_t, 10> kPrizeItems = {11176, 14091, 12177, 13101, 18116,
                                                  15115, 27173, 25082, 20085, 22093};
constexpr std::array<uint16_t, 2> kBonusPrizeItems = {58591, 58592};

// The count byte at an index of the text; a text too short for it gives 0.
int32_t CountByte(const std::string& text, size_t at) {
  return at < text.size() ? static_cast<uint8_t>(text[at]) : 0;
}

void TreasureList(uint8_t kind, const std::string& text) {
  TDrel_Form& f = BeginChoice(kind);
  const bool first = kind == 1;
  const size_t rows = first ? kTreasureRows.size() : kTreasure2Rows.size();
  for (size_t i = 0; i < rows; ++i) {
    const int32_t a = CountByte(text, 2 * i), b = CountByte(text, 2 * i + 1);
    f.AddLine(std::string(first ? kTreasureRows[i] : kTreasure2Rows[i]) + std::to_string(a) + "/" + std::to_string(b));
    // A draw used up (first count not below the second) is shown but locked.
    if (first && i < f.RowMask.size()) f.RowMask[i] = a >= b;
  }
  f.AddLine(first ? "6.随机财富           不 限" : "3.随机财富           不 限");
  if (first) f.RowMaskOn = true;
  f.OnSelect = [&f, first](int32_t row) { first ? OnTreasureDrawChosen(f, row) : OnTreasureDraw2Chosen(f, row); };
  f.ShowMode(ChoiceMode(kind));
}

void TrainingDummyList(const std::string& text) {
  TDrel_Form& f = BeginChoice(2);
  ParseDecimal(text, f.UserValue);
  for (size_t i = 0; i < kDummyNumerals.size(); ++i)
    f.AddLine(std::string(kDummyNumerals[i]) + "级" + "练功木偶" + "  (" + kDummyNotes[i] + ")");
  f.OnSelect = [&f](int32_t row) { OnTrainingDummyChosen(f, row); };
  f.ShowMode(ChoiceMode(2));
}

void PrizeList(uint8_t kind, const std::string& text) {
  TDrel_Form& f = BeginChoice(kind);
  if (kind == 3) {
    for (uint16_t id : kPrizeItems) f.AddLine(list_pages::ItemNameOf(id));
    f.OnSelect = [&f](int32_t row) { OnPrizeChosen(f, row); };
  } else {
    if (kind == 4) ParseDecimal(text, f.UserValue);
    for (uint16_t id : kBonusPrizeItems) f.AddLine(list_pages::ItemNameOf(id));
    f.OnSelect = [&f, kind](int32_t row) { kind == 4 ? OnBonusPrizeChosen(f, row) : OnRewardPrizeChosen(f, row); };
  }
  f.ShowMode(ChoiceMode(kind));
}

// The tab (1 weapons, 2 armour, 3 others, 4 materials) of an item kind;
// 0 for kinds on no tab.
int VirtualItemTab(uint8_t kind) {
  if (kind < 10) return 1;
  if (kind <= 17) return 2;
  if (kind == 34 || kind == 45) return 4;
  if (kind <= 39 || kind == 44 || kind == 46 || kind == 47) return 3;
  return 0;
}

// The rows of one tab: the text's whole 7-byte records {item id, units,
// points, left} whose item kind belongs to the tab.
void FillVirtualItemTab(TDrel_Form& f, const std::string& text, uint8_t tab) {
  f.ClearLines();
  FieldReader r(text, "virtual item list");
  int32_t n = 0;
  while (r.Has(7) && f.Lines.size() < f.RowItems.size()) {
    const uint16_t id = r.NextU16("item id");
    const uint8_t units = r.NextU8("units");
    const uint16_t points = r.NextU16("points");
    const uint16_t left = r.NextU16("left");
    const gamedata::ItemDataRec& item = gamedata::ItemRecordOfId(id);
    if (gamedata::ItemIndexOfId(id) == 0 || VirtualItemTab(item.Kind()) != tab) continue;
    const std::string name = item.Name();
    f.RowItems[f.Lines.size()] = TDrel_RowItem{id, 0, 0};
    f.AddLine(std::to_string(++n) + "." + list_pages::PadRight(name, 20) +
              list_pages::PadLeft(std::to_string(points) + "点", 8) + "/" + std::to_string(units) + "个" +
              list_pages::PadLeft(std::to_string(left), units > 1 ? 12 : 13));
    f.RowTexts.push_back(name);
    f.RowValues.push_back(id);
    f.RowValues2.push_back(0);
    f.RowValues3.push_back(item.Kind());
  }
  if (f.ScrollBar) f.ScrollBar->SetCount(static_cast<int32_t>(f.Lines.size()));
}

void VirtualItemList(const std::string& text) {
  TDrel_Form& f = BeginChoice(13);
  f.OnTab = [&f, text](uint8_t tab) { FillVirtualItemTab(f, text, tab); };
  f.OnHover = [&f](int32_t line) { f.ArmRowItemInfo(line); };
  f.ItemHoverOn = true;
  f.SelectedTab = 1;
  FillVirtualItemTab(f, text, 1);
  f.OnSelect = [&f](int32_t row) { OnVirtualItemChosen(f, row); };
  f.ShowMode(ChoiceMode(13));
  f.LayoutVariant = 2;  // the tab bar
}

void PokePrizeList(const std::string& text) {
  TDrel_Form& f = BeginChoice(16);
  FieldReader r(text, "poke prize list");
  int32_t n = 0;
  while (r.Has(4)) {
    const uint16_t id = r.NextU16("item id");
    const uint16_t points = r.NextU16("points per cell");
    const std::string name = list_pages::ItemNameOf(id);
    f.AddLine(std::to_string(++n) + "." + name + " (" + "「每格」所需点数:" + std::to_string(points) + "点" + ")");
    f.RowTexts.push_back(name);
    f.RowValues.push_back(id);
  }
  f.OnSelect = [&f](int32_t row) { OnPokePrizeChosen(f, row); };
  f.ShowMode(ChoiceMode(16));
}

// Kinds 19 and 46: whole 4-byte records; a shorter tail is ignored.
void ItemRecordList(uint8_t kind, const std::string& text) {
  TDrel_Form& f = BeginChoice(kind);
  FieldReader r(text, "item record list");
  while (r.Has(4)) {
    const uint16_t id = r.NextU16("item id");
    const uint8_t done = r.NextU8("done count");
    const uint8_t allowed = r.NextU8("allowed count");
    f.AddLine("  " + list_pages::PadRight(list_pages::ItemNameOf(id), 26) + std::to_string(done) +
              (allowed == 0 ? std::string("/N") : "/" + std::to_string(allowed)));
  }
  f.ShowMode(ChoiceMode(kind));
}

void TeamMemberList(const std::string& text) {
  TDrel_Form& f = BeginChoice(20);
  for (size_t at = 0; at < text.size(); at += 16) f.AddLine(text.substr(at, 16));
  f.ShowMode(ChoiceMode(20));
}

}  // namespace

bool ShowRewardList(uint8_t kind, const std::string& text) {
  switch (kind) {
    case 1:
    case 15: TreasureList(kind, text); return true;
    case 2: TrainingDummyList(text); return true;
    case 3:
    case 4:
    case 26: PrizeList(kind, text); return true;
    case 13: VirtualItemList(text); return true;
    case 16: PokePrizeList(text); return true;
    case 19:
    case 46: ItemRecordList(kind, text); return true;
    case 20: TeamMemberList(text); return true;
    default: return false;
  }
}

}  // namespace choice_lists
