// Sample small tables: dat\Effect.dat, dat\DayLoginItem.dat,
// dat\PlugIn_MoveMap.dat and the scrambled banned-word list Dat\DirtyWord.Dat
// (with an empty line).
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/byte_field.h"
#include "gamedata/data_file.h"
#include "gamedata/day_login_table.h"
#include "gamedata/dirty_word.h"
#include "gamedata/effect_table.h"
#include "gamedata/plugin_common.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace {

// Appends the number of records as four bytes. The three record tables below begin with it, so it
// must be called before any record is added and must match the number that follows.
void PutCount(std::vector<std::uint8_t>& out, std::size_t n) {
  std::uint8_t b[4];
  gamedata::PutU32(b, 0, static_cast<std::uint32_t>(n));
  out.insert(out.end(), b, b + 4);
}

void WriteEffects(const std::string& root) {
  struct Effect {
    std::int32_t id, kind;
    const char* name;
    const char* message;
    // The texts hold name:value items, with a semicolon between items of the same list, as in the
    // first list of record 6.
    const char* lists[4];
  };
  // Ids run from 1 to 12 without a gap, while a kind may be shared: records 1 and 2, 3 and 4, and
  // 8 and 9 have the same one.
  const Effect kEffects[] = {
      {1, 1, "狂暴丹", "狂暴丹药效中", {"", "NewKuangBaoDan:20", "", ""}},
      {2, 1, "超级狂暴丹", "超级狂暴丹药效中", {"", "SuperKuangBaoDan:40", "", ""}},
      {3, 2, "铁甲丹", "铁甲丹药效中", {"", "NewTieJiaDan:20", "", ""}},
      {4, 2, "超级铁甲丹", "超级铁甲丹药效中", {"", "SuperTieJiaDan:40", "", ""}},
      {5, 3, "大补丸", "气血上限提升", {"CheckMaxLife:1000", "AddMaxLife:500", "AddNowLife:500", ""}},
      {6, 4, "自修加倍丹", "自修加倍丹药效中", {"CheckPlayTime:3;AddMaxLife:50", "AddTrainWuGongExp:2", "", ""}},
      {7, 5, "经验加倍符", "实战经验加倍", {"", "AddFightExpRate:200", "AddPotentRate:150", ""}},
      {8, 6, "无常丹", "抵抗状态", {"CheckPlayTimeLowTo:5", "ResistConditionWuchangdan:1", "OddsResistLv:3", ""}},
      {9, 6, "御灵散", "抵抗状态", {"", "ResistConditionYulingsan:1;OddsResistValue:30", "", ""}},
      {10, 7, "金戈铁马", "铠甲加成", {"", "KaiTypeAddDefendValue:80;KaiTypeAddAttackValue:60", "JinGeTieMa:1", ""}},
      {11, 8, "护体神功", "减免伤害",
       {"", "ReliefDamageValue:100;ReliefDamageRate:10;ReliefDamageMaxValue:500", "", ""}},
      {12, 9, "化血大法", "化血", {"", "Wugon_HuaXueValue:50;Wugon_HuaXueRate:5", "Wugon_HuaneiValue:30;Wugon_HuaneiRate:3", ""}},
  };
  std::vector<std::uint8_t> out;
  PutCount(out, std::size(kEffects));
  for (const Effect& e : kEffects) {
    gamedata::EffectRecord r;
    r.SetId(e.id);
    r.SetKind(e.kind);
    r.SetName(e.name);
    r.SetMessage(e.message);
    // lists has four entries, so kEffectListCount must not exceed four, or the loop would read
    // past the row.
    for (int l = 0; l < gamedata::kEffectListCount; ++l) r.SetListText(l, e.lists[l]);
    out.insert(out.end(), r.bytes.begin(), r.bytes.end());
  }
  gamedata::WriteDataFile(platform::ResolvePath(root, "dat\\Effect.dat"), out);
}

void WriteDayLogin(const std::string& root) {
  std::vector<std::uint8_t> out;
  const int kDays = 7;
  PutCount(out, kDays);
  for (int day = 1; day <= kDays; ++day) {
    gamedata::DayLoginItemRec r;
    r.day = day;
    // The first reward alternates by day: 28056 on odd days and 28055 on even ones, with the day
    // itself as the second number.
    r.rewards[0] = {static_cast<std::uint16_t>(28055 + day % 2), static_cast<std::uint16_t>(day)};
    // Days 2, 4 and 6 also fill the second slot, with 20, 40 and 60.
    if (day % 2 == 0) r.rewards[1] = {63057, static_cast<std::uint16_t>(10 * day)};
    // Day 7 is odd, so it fills the first and third slots and leaves the second as the record was
    // created; the slots in use need not be adjacent.
    if (day == kDays) r.rewards[2] = {23052, 1};
    auto b = gamedata::EncodeDayLoginRecord(r);
    out.insert(out.end(), b.begin(), b.end());
  }
  gamedata::WriteDataFile(platform::ResolvePath(root, "dat\\DayLoginItem.dat"), out);
}

void WriteMoveMaps(const std::string& root) {
  struct Place {
    std::uint8_t shown;
    const char* name;
    std::uint32_t map;
    std::int32_t x, y;
  };
  // A flag marks a group heading; its places follow it.
  const Place kPlaces[] = {{1, "城市", 0, 0, 0},      {0, "洛阳城", 1, 400, 300}, {0, "扬州城", 2, 380, 260},
                           {1, "门派", 0, 0, 0},      {0, "少林寺", 11, 220, 180}, {0, "武当山", 12, 240, 200},
                           {1, "野外", 0, 0, 0},      {0, "伐木场", 31, 300, 320}};
  std::vector<std::uint8_t> out;
  PutCount(out, std::size(kPlaces));
  std::int32_t i = 0;
  for (const Place& p : kPlaces) {
    // The running index counts headings too: they get 0, 3 and 6, and the last place gets 7. It
    // follows the order of kPlaces, so inserting a row renumbers those after it.
    auto b = gamedata::EncodePlaceRecord({p.shown, i++, p.name, p.map, p.x, p.y});
    out.insert(out.end(), b.begin(), b.end());
  }
  gamedata::WriteDataFile(platform::ResolvePath(root, "dat\\PlugIn_MoveMap.dat"), out);
}

void WriteDirtyWords(const std::string& root) {
  const char* const kWords[] = {"外挂", "私服", "", "GM", "fuck", "代练", "刷钱", "系统公告"};
  std::string text;
  // The unscrambling function is used here to scramble, which relies on it undoing itself when
  // applied twice. The line break is added afterwards and stays plain, so the file can be split
  // into lines before they are decoded. Unlike the other tables this one has no count in front.
  for (const char* w : kWords) text += gamedata::UnscrambleLine(w) + "\r\n";
  gamedata::WriteDataFile(platform::ResolvePath(root, "Dat\\DirtyWord.Dat"),
                          std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The three writers share no data and each writes its own file, so their order is free. The word
// list is registered separately under its own name.
gendata::RegisterFamily effects("tables_effects", [](const std::string& root) {
  WriteEffects(root);
  WriteDayLogin(root);
  WriteMoveMaps(root);
});
gendata::RegisterFamily dirtyWords("tables_words", WriteDirtyWords);

}  // namespace
