// The battle's command buttons: which of the 34 buttons a battle offers,
// their captions, and their places on the screen from the layout files.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "battle/battle_feature_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "platform/file_write.h"
#include "platform/paths.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_msgbox.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Decides at battle setup which command buttons are on and what they say, then finds where they
// stand. SetUpCommandButtons fills CommandTable in two passes, a rule per button and then the
// changes of the battle mode, and ends with LoadButtonLayout. That one reads the character's own
// file or the shared one, turns to the default file when entry 0 does not hold the own id, and
// saves an own file if there was none.
constexpr int32_t kLayoutRecords = 35;  // entry 0 and the 34 buttons

// Indexed by button number, so the order matters; the empty texts keep the places of 0, 26 and 29.
// Captions 35 to 37 belong to no button of their own: battle mode 15 puts them on buttons 2, 3 and
// 4.
const char* const kButtonCaptions[] = {
    "",           "移动(W)",   "一般攻击(A)", "特殊攻击(S)", "暗器(T)",     "毒术(P)",     "医疗(M)",
    "防御(G)",    "闪躲",      "养精蓄锐(R)", "逃跑(E)",     "自动",        "装备",        "武功",
    "系统",       "属性",      "阵法(D)",     "内功(I)",     "轻功(J)",     "封穴(H)",     "驯服",
    "佣兵",       "提升攻击力", "提升防御力",  "回复气,内力", "提升闪避率",  "",            "绝学(F)",
    "『 人斩数 』", "",        "跌(Z)",       "留(X)",       "召(C)",       "酬(V)",       "和平(L)",
    "撞击城墙(A)", "放置炸弹(S)", "引爆(T)",
};

int32_t OwnLayoutId() {
  if (qm_Role1) return static_cast<int32_t>(qm_Role1->FCharacterId);
  const Tqm_Man* own = OwnMan();
  return own ? own->Id : 0;
}

// Asks in the opposite order to OwnLayoutId: the man first, the role only when there is none. This
// id is compared with record 0 of a layout, while OwnLayoutId names the file.
int32_t OwnManId() {
  const Tqm_Man* own = OwnMan();
  return own ? own->Id : OwnLayoutId();
}

// Reads at most 35 (x, y) records of the file into the table; with stopAfterFirst
// the reading stops after record 0 when it names another character. False
// when the file is missing; a short tail record is left out.
bool ReadLayoutFile(TQo_Fight& f, const std::string& path, bool stopAfterFirst, int32_t ownId) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FieldReader r(bytes, "button layout");
  // A record is 8 bytes, so a 20-byte file gives 20 / 8 = 2 records. Entries past the last record
  // keep their earlier values, and an empty file changes nothing yet still returns true.
  const size_t records = std::min<size_t>(bytes.size() / 8, kLayoutRecords);
  if (bytes.size() / 8 > static_cast<size_t>(kLayoutRecords))
    LogWarning("button layout " + path + ": records past the 35th are ignored");
  for (size_t n = 0; n < records; ++n) {
    TableStructure& e = f.CommandTable[static_cast<std::ptrdiff_t>(n)];
    e.Left = r.I32(8 * n, "x");
    e.Top = r.I32(8 * n + 4, "y");
    // Entry 0 is already overwritten here, which is how the caller sees the foreign id; the button
    // positions are still untouched.
    if (n == 0 && stopAfterFirst && e.Left != ownId) break;
  }
  return true;
}

void DefaultBoostButtons(TQo_Fight& f) {
  for (int32_t k = 0; k < 4; ++k) {
    f.CommandTable[22 + k].Left = 30 + 40 * k;
    f.CommandTable[22 + k].Top = 400;
  }
  f.CommandTable[26].Left = 15;
  f.CommandTable[26].Top = 440;
}

bool BoostButtonsAll(const TQo_Fight& f, int32_t value) {
  for (int32_t i = 22; i <= 25; ++i)
    if (f.CommandTable[i].Left != value) return false;
  return true;
}

}  // namespace

const char* TQo_Fight::ButtonCaption(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(std::size(kButtonCaptions))) return "";
  return kButtonCaptions[index];
}

bool TQo_Fight::IsOnMap1750Or1751() {
  const int32_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  return map == 1750 || map == 1751;
}

bool TQo_Fight::KnowsUniqueSkill() const {
  const uint8_t lock = Players[0].SideRole;
  if (lock == 1 || lock == 2) return false;
  if (!qm_Role1) return false;
  for (const RoleSkillRec& s : qm_Role1->FSkills)
    if (s.SkillId >= 5500 && s.SkillId <= 5532) return true;
  return false;
}

// n is 1 to 4 for buttons 30 to 33, and the range test comes first because n also indexes
// ExtraCommandUsed. Without a role or the hook the answer is false.
bool TQo_Fight::ExtraCommandAvailable(uint8_t n) const {
  if (n < 1 || n > 4) return false;
  const uint8_t lock = Players[0].SideRole;
  if (BattleMode == 5 && (lock == 1 || lock == 2)) return false;
  if (!qm_Role1 || !BattleFeatureHooks.WeaponOffersCommand) return false;
  // The weapon in hand offers the commands its own record lists: a school
  // weapon by the cultivated records, an ancient weapon by the attribute
  // records; a command used once in this battle is not offered again.
  const RoleEquipRec& weapon = qm_Role1->Equip[5];
  const uint16_t item = weapon.ItemId;
  bool offered = false;
  if (item >= 15901 && item <= 15906 && ExtraCommandUsed[n] == 0)
    offered = BattleFeatureHooks.WeaponOffersCommand(WeaponTable::Cultivated, weapon.Word, n);
  // None of these ranges overlaps 15901 to 15906, so a weapon is looked up in at most one of the
  // two tables.
  const bool ancient = (item >= 11180 && item <= 11184) || (item >= 12181 && item <= 12185) ||
                       (item >= 13105 && item <= 13109) || (item >= 14095 && item <= 14099) ||
                       (item >= 15119 && item <= 15123) || (item >= 18120 && item <= 18124);
  if (!ancient || ExtraCommandUsed[n] != 0) return offered;
  return offered || BattleFeatureHooks.WeaponOffersCommand(WeaponTable::Attribute, weapon.Word, n);
}

void TQo_Fight::SetUpCommandButtons() {
  const int32_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  for (int32_t i = 1; i <= kButtonCount; ++i) {
    TableStructure& b = CommandTable[i];
    // Each button starts afresh, so nothing an earlier battle mode set stays behind, such as the
    // captions of mode 15.
    b.Enabled = 1;
    b.Caption = ButtonCaption(i);
    if (b.Caption.size() > 20) b.Caption.resize(20);
    switch (i) {
      case 4:
        if (BattleMode == 10 && ((map >= 1706 && map <= 1715) || map == 1717 || map == 1718)) b.Enabled = 0;
        break;
      case 8: case 11: case 21:
        b.Enabled = 0;
        break;
      case 22: case 23: case 24: case 25: case 26:
        if (!CanUseBoostCommands()) b.Enabled = 0;
        break;
      case 27:
        if (!KnowsUniqueSkill()) b.Enabled = 0;
        break;
      case 28: case 29:
        if (!IsOnMap1750Or1751()) b.Enabled = 0;
        break;
      case 30: case 31: case 32: case 33:
        b.Enabled = ExtraCommandAvailable(static_cast<uint8_t>(i - 29)) ? 1 : 0;
        break;
      case 34:
        if (BattleMode != 26) b.Enabled = 0;
        break;
      default:
        break;
    }
  }
  auto setAll = [&](std::initializer_list<std::pair<int, int>> ranges, uint8_t on) {
    for (const auto& [first, last] : ranges)
      for (int32_t i = first; i <= last; ++i) CommandTable[i].Enabled = on;
  };
  const uint8_t lock = Players[0].SideRole;
  // Runs after the per-button rules because it overrides them. Ranges include both ends: in mode 5
  // with SideRole 1 or 2, only 1, 3, 10 and 14 of the first 21 buttons stay on.
  switch (BattleMode) {
    case 5:
      if (lock == 1 || lock == 2) setAll({{2, 2}, {4, 9}, {11, 13}, {15, 21}, {27, 27}}, 0);
      break;
    case 6:
      if (map == 64) setAll({{1, 1}, {4, 5}, {18, 19}}, 0);
      break;
    case 11:
      setAll({{5, 5}, {7, 8}, {10, 13}, {15, 21}, {27, 27}}, 0);
      break;
    case 12:
      if (map == 2807) setAll({{4, 6}, {9, 10}}, 0);
      break;
    case 13:
      setAll({{5, 5}, {7, 8}, {10, 13}, {15, 21}, {27, 27}}, 0);
      if (!(BattleMap >= 9601 && BattleMap <= 9605)) {
        // Button 10 was just switched off by the range above, so this line has to follow that
        // call.
        CommandTable[10].Enabled = 1;
        setAll({{4, 4}, {6, 6}, {22, 26}, {28, 28}}, 0);
      }
      break;
    case 14:
      if (BattleMap == 211400) {
        if (qm_ControlForm && qm_ControlForm->BattleFlag) setAll({{1, kButtonCount}}, 0);
        else setAll({{2, 13}, {15, 21}, {27, 27}}, 0);
      }
      break;
    case 15:
      CommandTable[2].Caption = ButtonCaption(35);
      CommandTable[3].Caption = ButtonCaption(36);
      CommandTable[4].Caption = ButtonCaption(37);
      setAll({{5, 9}, {11, 13}, {15, 21}, {27, 27}}, 0);
      break;
    case 25:
      setAll({{4, 6}}, 0);
      break;
    case 32:
      if (map == 2807) setAll({{4, 5}, {18, 19}}, 0);
      break;
    default:
      break;
  }
  LoadButtonLayout();
}

std::string TQo_Fight::ButtonLayoutPath() {
  return TQo::DataPath("prlfile\\Btn" + std::to_string(OwnLayoutId()) + ".prl");
}

void TQo_Fight::LoadButtonLayout() {
  const int32_t ownId = OwnManId();
  const std::string own = ButtonLayoutPath();
  const bool ownExists = platform::FileExists(own);
  const std::string source = ownExists ? own : TQo::DataPath("FightDat\\Button.dat");
  try {
    if (ReadLayoutFile(*this, source, true, ownId)) {
      // Four x values that are all 0, or all the own id, count as buttons not yet placed; one
      // differing x keeps the whole group as read.
      if (BoostButtonsAll(*this, 0) || BoostButtonsAll(*this, ownId)) DefaultBoostButtons(*this);
    }
  } catch (const std::exception& e) {
    LogWarning(std::string("button layout: ") + e.what());
  }
  if (CommandTable[0].Left != ownId) {
    try {
      if (ReadLayoutFile(*this, TQo::DataPath("FightDat\\BtDefine.dat"), false, ownId)) {
        if (BoostButtonsAll(*this, 0)) DefaultBoostButtons(*this);
        if (CommandTable[34].Left == 0) {
          CommandTable[34].Left = 700;
          CommandTable[34].Top = 370;
        }
        // An x of 0 counts as not placed. Each of 30 to 33 is tested by itself and gets x = 50,
        // 94, 138 or 182.
        for (int32_t k = 0; k < 4; ++k)
          if (CommandTable[30 + k].Left == 0) {
            CommandTable[30 + k].Left = 50 + 44 * k;
            CommandTable[30 + k].Top = 15;
          }
      }
    } catch (const std::exception& e) {
      AddErrorLog(std::string("BtDefine.dat Error: ") + e.what());
      ShowMessage("BtDefine.dat Error");
    }
  }
  if (!ownExists) SaveButtonLayout();
}

// Record 0 takes the own fighter's CharId in place of an x, which is what lets LoadButtonLayout
// accept the file later. The file is 35 * 8 = 280 bytes long.
void TQo_Fight::SaveButtonLayout() {
  const std::string path = ButtonLayoutPath();
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) platform::MakeDirectories(path.substr(0, slash));
  std::string bytes;
  auto put = [&](int32_t v) {
    // Lowest byte first: 700 = 0x2BC becomes BC 02 00 00. The unsigned cast gives negative
    // positions a plain bit pattern to shift.
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
  };
  for (int32_t n = 0; n < kLayoutRecords; ++n) {
    put(n == 0 ? Players[0].CharId : CommandTable[n].Left);
    put(CommandTable[n].Top);
  }
  if (!platform::WriteWholeFile(path, bytes))
    LogWarning("button layout: " + path + " could not be written; the layout stays as it was");
}
