// The choice lists whose rows the answers of this folder serve: each sets
// the window's frame and title, fills the rows and the values the answer
// reads, and installs the answer.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/qm_fieldreader.h"
#include "features/lists/choice_lists_kinds.h"
#include "features/lists/list_answers.h"
#include "features/lists/list_pages_rows.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "graphics/wex_kfmanager.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "world/qm_factionmanager.h"
#include "world/qm_role.h"

namespace {

using choice_lists::kFrameA;
using choice_lists::kFrameB;
using choice_lists::kFrameC;
using choice_lists::kFrameD;
using choice_lists::kFrameE;
using choice_lists::kFrameF;

// The common start of a list: frame (which resets a hidden window), title,
// colours, row offset.
TDrel_Form& ListStart(const choice_lists::ChoiceFrame& frame, const std::string& title, int32_t rowLeft, bool bigTitle) {
  // The lists here share this one text window, so a setting changed by one builder has to be
  // considered for the next list that uses it.
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.SetBounds(frame.left, frame.top, frame.width, frame.height);
  form.SetBackPicture(frame.picture);
  form.SetTitle(title, 0x001F);
  form.SetTextColor(0x0841);
  form.SetRowLeft(rowLeft);
  form.SetBigTitle(bigTitle);
  return form;
}

void ListHeader(TDrel_Form& form, const std::string& text, int32_t left) {
  // The header is placed apart from the title; callers pass a left edge that lines its columns up
  // with their rows.
  form.SetHeader(text, 0xF800);
  form.SetHeaderLeft(left);
}

// Pads the columns of a row. The width counts bytes, not characters, and the result is cut at 127
// bytes.
std::string ListFormat(const char* format, const std::string& text) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, text.c_str());
  return buffer;
}

std::string ListNumberText(int32_t n) { return std::to_string(n); }

// The decimal number of a text, -1 when it is not one.
int32_t ListNumberOf(const std::string& text) {
  // Nine digits are the most that always fit: 999999999 is below the int32_t limit, while ten
  // digits could overflow the sum below.
  if (text.empty() || text.size() > 9) return -1;
  int32_t v = 0;
  for (char c : text) {
    // Signs and blanks are refused too, so a negative result can only mean "not a number": "37123"
    // gives 37123, "-5" and "12a" give -1.
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Adapts an answer taking window and row to the window's one-argument handler. The handler keeps
// the window's address, so it relies on the window living as long as the handler does.
template <class Answer>
void ListOnRow(TDrel_Form& form, Answer answer) {
  TDrel_Form* window = &form;
  form.SetOnSelect([window, answer](int32_t row) { answer(*window, row); });
}

// One builder for two kinds: rebirth picks the title, the row names, the number of counted rows
// and the answer that is installed.
void TreasureList(const std::string& text, bool rebirth) {
  TDrel_Form& form = ListStart(kFrameA, rebirth ? "宝藏      使用次数/总数" : "宝藏      剩余次数/总数", 50, false);
  static constexpr const char* kTreasureRows[] = {"1.任督丹              ", "2.生日祝福            ",
                                                  "3.属性提升            ", "4.气血涌现            ",
                                                  "5.浴火重生            "};
  static constexpr const char* kRebirthRows[] = {"1.人物三转            ", "2.属性提升            "};
  const FieldReader r(text, "treasure counts");
  // Two bytes are read per row, so the text is used up to byte 10 for the treasures and up to byte
  // 4 for the rebirth rewards.
  const size_t rows = rebirth ? 2 : 5;
  for (size_t i = 0; i < rows; ++i) {
    // Each count missing from a short text reads 0.
    const int32_t first = 2 * i < r.Size() ? r.U8(2 * i) : 0;
    const int32_t second = 2 * i + 1 < r.Size() ? r.U8(2 * i + 1) : 0;
    form.AddLine(std::string(rebirth ? kRebirthRows[i] : kTreasureRows[i]) + ListNumberText(first) + "/" +
                 ListNumberText(second));
    // A treasure whose uses are spent is shown but cannot be chosen.
    if (!rebirth) form.SetRowMask(i, first >= second);
  }
  form.SetRowMaskOn(!rebirth);
  // This row stands outside the loop because it has no counts in the text; it becomes row 6, or
  // row 3 in the rebirth list.
  form.AddLine(rebirth ? "3.随机财富           不 限" : "6.随机财富           不 限");
  if (rebirth) ListOnRow(form, RebirthRewardRowAnswer);
  else ListOnRow(form, TreasureRowAnswer);
  form.ShowMode(TDrel_Form::kTextPage);
}

void DummyList(const std::string& text) {
  TDrel_Form& form = ListStart(kFrameA, "请选择练功木偶", 30, false);
  static constexpr const char* kNumerals[] = {"一", "二", "三", "四", "五", "六"};
  static constexpr const char* kNotes[] = {"适合实战10万玩家", "适合实战500万玩家", "适合实战1千万玩家",
                                           "适合实战5千万玩家", "适合实战1亿玩家", "适合实战1亿5千万玩家"};
  // The number sent with the list is kept for DummyRowAnswer; a text that is not a number is kept
  // as -1.
  form.SetListParam(ListNumberOf(text));
  for (int i = 0; i < 6; ++i)
    form.AddLine(std::string(kNumerals[i]) + "级" + "练功木偶" + "  (" + kNotes[i] + ")");
  ListOnRow(form, DummyRowAnswer);
  form.ShowMode(TDrel_Form::kTextPage);
}

void WalkingForceList(const std::string& text) {
  // Titled with the walking force's name in the art table.
  const std::string title = KFManager ? KFManager->GetSkillName(kWalkingForce, 0) : std::string();
  TDrel_Form& form = ListStart(kFrameC, title, 30, true);
  form.AddLine("加速行走");
  form.AddLine("记忆此地");
  // The text the list was opened with travels in this row's RowText, out of sight, for the answer
  // to read.
  form.AddRow({.Text = "选择欲前往的记忆点", .RowText = text});
  ListOnRow(form, WalkingForceMenuAnswer);
  form.ShowMode(TDrel_Form::kTextPage);
}

// The regions whose memory points show the region's name instead of the
// scene's.
std::string MemoryRegionName(uint16_t map) {
  static constexpr std::pair<uint16_t, const char*> kRegions[] = {
      {1000, "野外1"},    {2000, "野外2"}, {3000, "野外3"},  {4000, "野外4"}, {5000, "京城外"},
      {6000, "西域"},     {7000, "野外7"}, {8000, "扬州外"}, {9000, "大漠"},  {9151, "东北"},
      {9350, "西伯利亚"}, {9351, "云南"},  {9352, "新疆"}};
  // Only the exact ids match: 9351 gives the region's name, while 9353 falls through to the scene
  // table.
  for (const auto& [id, name] : kRegions)
    if (id == map) return name;
  return Tqm_SceneCtrl::GetSceneName(map);
}

void MemoryPointList(const std::string& text) {
  // The mode is the first byte, so an empty text has nothing to read and the window is left as it
  // is.
  if (text.empty()) return;
  const uint8_t mode = static_cast<uint8_t>(text[0]);
  TDrel_Form& form = ListStart(kFrameB, "", 30, true);
  // The mode decides what choosing a point does: 2 saves the present place there, 3 travels to it.
  // For another mode this function sets neither a title nor an answer.
  if (mode == 2) {
    form.SetTitle("记忆此地");
    ListOnRow(form, MemoryPointSaveRowAnswer);
  } else if (mode == 3) {
    form.SetTitle("前往此记忆点");
    ListOnRow(form, MemoryPointGoRowAnswer);
  }
  const FieldReader r(text, "memory points");
  int32_t n = 0;
  // Points start after the mode byte and take 6 bytes each: map, x, y. A text of 13 bytes gives
  // points at 1 and 7; a cut last point is left out.
  for (size_t at = 1; at + 6 <= r.Size(); at += 6) {
    ++n;
    const uint16_t map = r.U16(at, "map");
    const std::string name = map != 0 ? MemoryRegionName(map) : std::string();
    // An unused point keeps its row, because the row's number is the point's number; dropping it
    // would shift the points after it. Value 0 marks it as holding no map.
    if (name.empty()) {
      form.AddRow({.Text = ListNumberText(n) + "." + "无纪录", .Value = 0});
      continue;
    }
    form.AddRowValue(map);  // the row's value: the point's map
    // The columns are padded by bytes, so the name's column starts with its number, as in "3."
    // followed by the name.
    form.AddLine(ListFormat("%-14s", ListNumberText(n) + "." + name) +
                 ListFormat("%-8s", "X:" + ListNumberText(r.U16(at + 2, "x"))) +
                 ListFormat("%-8s", "Y:" + ListNumberText(r.U16(at + 4, "y"))));
  }
  form.ShowMode(TDrel_Form::kTextPage);
}

// Tests 18 blocks of ten ids, six thousands times three bases. For n = 11 and base 521 the block
// runs from 11521 to 11530, both ends included.
bool IsCrystallisable(uint16_t id) {
  for (int32_t n : {11, 12, 13, 14, 15, 18})
    for (int32_t base : {521, 621, 721})
      if (id >= n * 1000 + base && id <= n * 1000 + base + 9) return true;
  return false;
}

void CrystalliseList() {
  TDrel_Form& form = ListStart(kFrameD, "请选择要晶化的武器", 50, false);
  form.SetListParam(-1);
  int32_t n = 0;
  if (qm_Role1) {
    // Only the first bag is searched, and slots are not merged: two weapons of the same id get a
    // row each, since their word and byte may differ.
    for (const RoleItemRec& slot : qm_Role1->Bags[0]) {
      if (slot.ItemId == 0 || !IsCrystallisable(slot.ItemId)) continue;
      const std::string name = gamedata::ItemRecordOfId(slot.ItemId).Name();
      // These three values are what CrystalliseAnswer sends and ItemRowHover shows; the RowText is
      // the name without its number, for the question.
      form.AddRow({.Text = ListNumberText(++n) + "." + name,
                   .RowText = name,
                   .Value = slot.ItemId,
                   .Value2 = slot.Word,
                   .Value3 = slot.ItemByte});
    }
  }
  TDrel_Form* window = &form;
  form.SetOnHover([window](int32_t index) { ItemRowHover(*window, index); });
  ListOnRow(form, CrystalliseRowAnswer);
  form.ShowMode(TDrel_Form::kChoiceList);
}

void VirtualExchangeList(const std::string& text) {
  TDrel_Form& form = ListStart(kFrameE, "虚拟物品兑换", 50, false);
  ListHeader(form, "物品名称             所需点数       剩余数量", 54);
  form.SetListParam(-1);
  form.SetSelectedTab(1);
  // Stored before the first call of ShowExchangeTab, which has no other source for its rows; a
  // later change of tab reads the same text again.
  form.SetRecordText(text);
  TDrel_Form* window = &form;
  form.SetOnTab([window](uint8_t tab) { ShowExchangeTab(*window, tab); });
  form.SetOnHover([window](int32_t index) { ItemRowHover(*window, index); });
  ListOnRow(form, ExchangeRowAnswer);
  // Fills the first tab by hand, matching the tab selected above, so the window does not open
  // empty.
  ShowExchangeTab(form, 1);
  form.ShowMode(TDrel_Form::kChoiceList);
  form.SetLayoutVariant(2);  // the tab strip
}

void GangMemberList(const std::string& text) {
  TDrel_Form& form = ListStart(kFrameF, "请选取所要「开除」的帮众", 30, true);
  form.SetTitleColor(0x0841);
  form.SetTextColor(0x001F);
  form.SetTitleTop(24);
  // The window stays open after a choice, so the list is still there while the expulsion is being
  // confirmed.
  form.SetCloseOnSelect(false);
  const FieldReader r(text, "gang members");
  size_t at = 0;
  // Records vary in length: rank, name length, then the name. A rank byte, a length of 6 and six
  // bytes of name move on by 8. The loop needs both leading bytes before it reads either.
  while (at + 2 <= r.Size()) {
    const uint8_t rank = r.U8(at, "rank");
    const size_t n = r.U8(at + 1, "name length");
    if (at + 2 + n > r.Size()) break;  // a cut record is left out
    const std::string name(r.Span(at + 2, n, "name"));
    at += 2 + n;
    // RowText holds the bare name, so the answer need not cut it out of the line with the rank.
    form.AddRow({.Text = "第" + ListNumberText(rank) + "位阶" + "  " + name, .RowText = name});
  }
  ListOnRow(form, GangMemberRowAnswer);
  form.ShowMode(TDrel_Form::kChoiceList);
}

void PokePrizeList(const std::string& text) {
  TDrel_Form& form = ListStart(kFrameA, "玄穹戳戳乐", 20, true);
  ListHeader(form, "请选择「戳戳乐」的「头奖」物品", 50);
  const FieldReader r(text, "first prizes");
  int32_t n = 0;
  // Each prize takes 4 bytes, the id and then the points for one square; a shorter tail is left
  // out.
  for (size_t at = 0; at + 4 <= r.Size(); at += 4) {
    const uint16_t id = r.U16(at, "item id");
    const std::string name = gamedata::ItemRecordOfId(id).Name();
    form.AddLine(ListNumberText(++n) + "." + name + " (" + "「每格」所需点数:" + ListNumberText(r.U16(at + 2, "points")) +
                 "点" + ")");
    // Name and id are added for each line in the same pass, so row n of the texts and values
    // belongs to line n.
    form.AddRowText(name);
    form.AddRowValue(id);
  }
  ListOnRow(form, PrizeRowAnswer);
  form.ShowMode(TDrel_Form::kChoiceList);
}

void IslandList(const std::string& text) {
  TDrel_Form& form = ListStart(kFrameC, "请选择欲前往岛屿", 30, true);
  // The rows follow the order of kIslandNames, so an island's row number is its place in that
  // table plus 1.
  for (const char* name : kIslandNames) form.AddLine(name);
  // The opener's text is not shown as a line; it is kept for the answer.
  form.AddRowText(text);
  ListOnRow(form, IslandRowAnswer);
  form.ShowMode(TDrel_Form::kTextPage);
}

void MigrationList() {
  TDrel_Form& form = ListStart(kFrameD, "转伺服器", 20, true);
  ListHeader(form, "请选择即将「移民」到哪台伺服器", 16);
  // Loaded on each opening, before ServerList is read below.
  form.LoadServerList();
  const std::string current = CurrentServerAddress ? CurrentServerAddress() : std::string();
  for (size_t i = 0; i < TDrel_Form::kServerCount; ++i) {
    const auto& [name, address] = form.ServerList()[i];
    // Nameless entries get no row, so row numbers and server entries can drift apart: with only
    // entries 1 and 3 named, rows 1 and 2 carry the values 1 and 3.
    if (name.empty()) continue;
    // The mark for the present server goes into the shown text only; RowText keeps the plain name.
    form.AddRow({.Text = address == current ? name + " (※目前)" : name, .RowText = name});
    form.AddRowValue(static_cast<int32_t>(i + 1));  // the entry the row stands for
  }
  ListOnRow(form, MigrationRowAnswer);
  form.ShowMode(TDrel_Form::kChoiceList);
}

// Both ranges include their ends, so 41051 and 41232 are raw materials and 41233 is not.
bool IsRawMaterial(uint16_t id) { return (id >= 41051 && id <= 41232) || (id >= 63601 && id <= 64000); }

void MaterialDepositList() {
  TDrel_Form& form = ListStart(kFrameD, "请选择要存放的物品", 50, false);
  form.SetListParam(-1);
  if (qm_Role1) {
    // The raw materials of the third container, each once (at most 600),
    // with their free count, 0 for one whose pieces are all locked.
    for (int i = 0; i < qm_Role1->UsedOf(3); ++i) {
      const RoleItemRec& slot = qm_Role1->Slot(3, i);
      if (!IsRawMaterial(slot.ItemId) || form.RowValues().size() >= 600) continue;
      bool listed = false;
      // The rows already made serve as the record of what is listed, which works because Value is
      // the item id here.
      for (int32_t v : form.RowValues()) listed = listed || v == slot.ItemId;
      if (listed) continue;
      // Held to 65535, the largest count that fits in 16 bits.
      const int32_t free = std::min(qm_Role1->CountFreeItem(slot.ItemId), 65535);
      const std::string name = gamedata::ItemRecordOfId(slot.ItemId).Name();
      form.AddRow({.Text = ListFormat("%-18s", name) + "   X" + ListNumberText(free),
                   .RowText = name,
                   .Value = slot.ItemId,
                   .Value2 = free});
    }
  }
  ListOnRow(form, MaterialDepositRowAnswer);
  form.ShowMode(TDrel_Form::kChoiceList);
}

void MaterialBoxList() {
  TDrel_Form& form = ListStart(kFrameC, "原料储藏箱", 20, true);
  form.AddLine("1.存入");
  form.AddLine("2.领取");
  ListOnRow(form, MaterialBoxMenuAnswer);
  form.ShowMode(TDrel_Form::kTextPage);
}

void StorageBoxMenu(const std::string& text) {
  // The text is the box item's id: "37123" gives box 1, the second name. A text that is no number
  // gives -1 - 37122, which the range test below turns away.
  const int32_t box = ListNumberOf(text) - kFirstBoxItem;
  if (box < 0 || box > 2) return;
  TDrel_Form& form = ListStart(kFrameC, kBoxNames[static_cast<size_t>(box)], 20, true);
  // StorageBoxMenuAnswer reads the box from here when it sends the open request or opens the
  // put-in window.
  form.SetListParam(box);
  form.AddLine("1.领取");
  form.AddLine("2.存入");
  // StorageBoxMenuAnswer has no branch for this third row, so choosing it sends nothing.
  form.AddLine("3.离开");
  ListOnRow(form, StorageBoxMenuAnswer);
  form.ShowMode(TDrel_Form::kTextPage);
}

}  // namespace

namespace {

// True means the kind is served here, not that rows were made: a builder may return early on a
// text it cannot use.
bool ListBuild(int32_t kind, const std::string& text) {
  switch (kind) {
    case 1: TreasureList(text, false); return true;
    case 2: DummyList(text); return true;
    case 8: WalkingForceList(text); return true;
    case 9: MemoryPointList(text); return true;
    case 10: CrystalliseList(); return true;
    case 13: VirtualExchangeList(text); return true;
    case 14: GangMemberList(text); return true;
    // The same builder as kind 1, with the rebirth rows and answer.
    case 15: TreasureList(text, true); return true;
    case 16: PokePrizeList(text); return true;
    case 17: IslandList(text); return true;
    case 18: MigrationList(); return true;
    case 21: MaterialDepositList(); return true;
    case 22: MaterialBoxList(); return true;
    case 25: StorageBoxMenu(text); return true;
    default: return false;
  }
}

}  // namespace

void ShowItemRemovalList() {
  constexpr choice_lists::ChoiceFrame kRemovalFrame{150, 100, 500, 399, "clrball3"};
  TDrel_Form& form = ListStart(kRemovalFrame, "物品消除", 50, true);
  // The columns start where the rows' points and counts do.
  ListHeader(form, "物品名称" + std::string(14, ' ') + "所需点数" + std::string(15, ' ') + "身上数量", 50);
  form.SetCloseOnSelect(true);
  if (qm_Role1) {
    // Every carried item once, with the pieces carried.
    for (int c = 1; c <= 4; ++c) {
      for (int i = 0; i < qm_Role1->UsedOf(c); ++i) {
        const uint16_t id = qm_Role1->Slot(c, i).ItemId;
        // The id is in Value2 in this list and the count in Value, the other way round from the
        // deposit list, so the search for ids already listed must use RowValues2.
        if (id == 0 || std::find(form.RowValues2().begin(), form.RowValues2().end(), id) != form.RowValues2().end()) continue;
        int32_t count = 0;
        // Counts over the four containers at the id's first appearance, a slot being one piece:
        // two slots in the first and one in the third give 3.
        for (int k = 1; k <= 4; ++k)
          for (int j = 0; j < qm_Role1->UsedOf(k); ++j) count += qm_Role1->Slot(k, j).ItemId == id ? 1 : 0;
        // An id without an entry in the item table is listed with an empty name, so it can still
        // be chosen for removal.
        const std::string name = gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string();
        form.AddRow({.Text = ListFormat("%-16s", name) + "      5点/1个                " + ListNumberText(count),
                     .RowText = name,
                     .Value = count,
                     .Value2 = id});
      }
    }
  }
  ListOnRow(form, ItemRemovalRowAnswer);
  form.ShowMode(TDrel_Form::kChoiceList);
}

void ShowSchoolMergeList() {
  TDrel_Form& form = ListStart(kFrameB, "自创门派名单", 30, true);
  if (FactionManager) {
    // The player-founded schools are the sects numbered from 99 on.
    for (int32_t i = 0; i < FactionManager->GetHighWater(); ++i) {
      const Tqm_Faction* f = FactionManager->Items(i);
      // Places in the table may be empty, hence the null test. School 99 itself is listed, 98 is
      // not. The number goes with the line, as the names shown do not tell the place in the table.
      if (f && f->Id >= kFirstFoundedSchool && !f->Name.empty()) form.AddLineObject(f->Name, f->Id);
    }
  }
  ListOnRow(form, MergeSchoolRowAnswer);
  form.ShowMode(TDrel_Form::kChoiceList);
}

bool ShowAnsweredChoiceList(int32_t kind, const std::string& text) {
  // A window shown with another list is closed first, so no row of it can
  // answer for this kind; the same kind appends.
  const int32_t listKind = list_pages::ChoiceListKind(static_cast<uint8_t>(kind));
  // Done before the rows are built, so even a kind not served here closes another list that is
  // open.
  NpcTalkModule::Get().CloseChoiceListOtherThan(listKind);
  if (!ListBuild(kind, text)) return false;
  // Recorded only once a builder has taken the kind; the next call compares against it to decide
  // between closing and appending.
  NpcTalkModule::Get().SetChoiceListKind(listKind);
  return true;
}
