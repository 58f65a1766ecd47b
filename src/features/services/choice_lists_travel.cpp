// The travel and service lists: the walking art and its memory points (8,
// 9), the pet merchant's call scroll (11), the nickname and name change
// (12), expelling a gang member (14) and island travel (17).
#include <array>
#include <utility>

#include "base/qm_fieldreader.h"
#include "features/npctalk/drel_form.h"
#include "features/services/choice_answers_pending.h"
#include "features/services/choice_lists_kinds.h"
#include "features/services/list_pages_rows.h"
#include "scene/qm_scenectrl.h"

namespace choice_lists {

namespace {

constexpr std::array<std::pair<uint16_t, const char*>, 13> kMemoryRegionNames = {{
    {1000, "野外1"},
    {2000, "野外2"},
    {3000, "野外3"},
    {4000, "野外4"},
    {5000, "京城外"},
    {6000, "西域"},
    {7000, "野外7"},
    {8000, "扬州外"},
    {9000, "大漠"},
    {9151, "东北"},
    {9350, "西伯利亚"},
    {9351, "云南"},
    {9352, "新疆"},
}};
constexpr std::array<const char*, 6> kPetMerchantRows = {"１.购买Ｑ宝", "２.医疗Ｑ宝",     "３.寄养Ｑ宝",
                                                         "４.提领Ｑ宝", "５.购买Ｑ宝用品", "６.Ｑ宝休息"};
constexpr std::array<const char*, 4> kIslandNames = {"蓬莱岛", "桃花岛", "灵蛇岛", "冰火岛"};
// Memory points that can be chosen (rows beyond are shown only).
constexpr int32_t kMemorySlots = 10;

// Map id 0 gives an empty name, which MemoryPointList takes as the sign of an empty record. The
// region table is asked before the scene names, and only for exact ids: 9151 is found in it, 9152
// goes on to GetSceneName.
std::string MemoryPointName(uint16_t mapId) {
  if (mapId == 0) return std::string();
  for (const auto& [id, name] : kMemoryRegionNames)
    if (id == mapId) return name;
  return Tqm_SceneCtrl::GetSceneName(mapId);
}

void WalkingArtList(const std::string& text) {
  TDrel_Form& f = BeginChoice(8);
  for (const char* row : {"加速行走", "记忆此地", "选择欲前往的记忆点"}) f.AddLine(row);
  // RowTexts gets one entry, the whole text, and not one per row. Code that reads it must use
  // index 0 whichever row was picked.
  f.RowTexts.assign(1, text);
  f.OnSelect = [&f](int32_t row) { OnWalkingSkillChosen(f, row); };
  f.ShowMode(ChoiceMode(8));
}

// The first byte picks the list (2 memorise, 3 travel); the memory points
// follow in whole 6-byte records, a shorter tail is ignored.
void MemoryPointList(const std::string& text) {
  TDrel_Form& f = BeginChoice(9);
  FieldReader r(text, "memory point list");
  // An empty text counts as list 0. That value, like others besides 2 and 3, sets no title or
  // callback here, yet the window is still shown.
  const uint8_t list = r.Remaining() > 0 ? r.NextU8("list") : 0;
  if (list == 2) {
    f.Title = "记忆此地";
    f.OnSelect = [&f](int32_t row) {
      if (row >= 1 && row <= kMemorySlots) OnMemorizePointChosen(f, row);
    };
  } else if (list == 3) {
    f.Title = "前往此记忆点";
    f.OnSelect = [&f](int32_t row) {
      if (row >= 1 && row <= kMemorySlots) OnTravelPointChosen(f, row);
    };
  }
  int32_t n = 0;
  // Six bytes are exactly the three words read below. x and y are read even when the record turns
  // out empty, because the reader must stand at the next record for the following pass.
  while (r.Has(6)) {
    const uint16_t mapId = r.NextU16("map id");
    const uint16_t x = r.NextU16("x");
    const uint16_t y = r.NextU16("y");
    const std::string name = MemoryPointName(mapId);
    // Empty records are numbered too, and they push a 0 to RowValues, so the shown number, the row
    // and the index (row - 1) stay in step. Map ids 1000, 0, 2000 give rows 1 to 3 and the values
    // 1000, 0, 2000.
    const std::string number = std::to_string(++n);
    if (name.empty()) {
      f.AddLine(number + "." + "无纪录");
      f.RowValues.push_back(0);
      continue;
    }
    f.AddLine(number + "." + list_pages::PadRight(name, 14) + "X:" + list_pages::PadRight(std::to_string(x), 8) +
              "Y:" + list_pages::PadRight(std::to_string(y), 8));
    f.RowValues.push_back(mapId);
  }
  f.ShowMode(ChoiceMode(9));
}

void PetMerchantList(const std::string& text) {
  TDrel_Form& f = BeginChoice(11);
  const size_t at = text.find('@');
  // The text "3@7" shows 3 in the header and puts 7 in UserValue. Without an "@" find returns
  // npos, so substr takes the whole text for the header and the number is not parsed.
  f.Header = "剩余使用次数:" + text.substr(0, at);
  f.HeaderTop = 50;
  if (at != std::string::npos) ParseDecimal(text.substr(at + 1), f.UserValue);
  for (const char* row : kPetMerchantRows) f.AddLine(row);
  f.OnSelect = [&f](int32_t row) { OnPetMerchantChosen(f, row); };
  f.ShowMode(ChoiceMode(11));
}

void RenameList() {
  TDrel_Form& f = BeginChoice(12);
  f.AddLine("1.更改外号");
  f.AddLine("2.更改名称(需扣除游戏点数100点)");
  f.OnSelect = [&f](int32_t row) { OnRenameChosen(f, row); };
  f.ShowMode(ChoiceMode(12));
}

// Records {u8 rank, u8 n, n bytes of name}.
void ExpelMemberList(const std::string& text) {
  TDrel_Form& f = BeginChoice(14);
  f.CloseOnSelect = false;
  FieldReader r(text, "gang member list");
  // Names vary in length, so there is no fixed record size to test for and the loop runs while
  // bytes remain. A record with a two-byte name takes four bytes.
  while (r.Remaining() > 0) {
    const uint8_t rank = r.NextU8("rank");
    const std::string name = list_pages::NextShortName(r, "member name");
    f.AddLine("第" + std::to_string(rank) + "位阶" + "  " + name);
    // The bare name is kept beside the line because the line also carries the rank, and a callback
    // would otherwise have to cut the name out again.
    f.RowTexts.push_back(name);
  }
  f.OnSelect = [&f](int32_t row) { OnExpelMemberChosen(f, row); };
  f.ShowMode(ChoiceMode(14));
}

void IslandList(const std::string& text) {
  TDrel_Form& f = BeginChoice(17);
  for (const char* name : kIslandNames) f.AddLine(name);
  // As in WalkingArtList, the whole text is stored once at index 0 for all four islands.
  f.RowTexts.assign(1, text);
  f.OnSelect = [&f](int32_t row) { OnIslandChosen(f, row); };
  f.ShowMode(ChoiceMode(17));
}

}  // namespace

// True means the kind belongs to this group and its list was built, even if it has no rows. False
// means nothing was touched.
bool ShowTravelList(uint8_t kind, const std::string& text) {
  switch (kind) {
    case 8: WalkingArtList(text); return true;
    case 9: MemoryPointList(text); return true;
    case 11: PetMerchantList(text); return true;
    case 12: RenameList(); return true;
    case 14: ExpelMemberList(text); return true;
    case 17: IslandList(text); return true;
    default: return false;
  }
}

}  // namespace choice_lists
