// The own child's work: the tools and seeds of the four work skills, their
// reach, the work request of a picked target, and the consumables the child
// gives its parent in battle.
#include <algorithm>
#include <vector>

#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/stall.h"
#include "world/drel_childmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// PickWorkItem walks this table from the front and takes the first seed held, so the order is the
// order of use: a child holding 44205 and 55001 plants 44205.
constexpr uint16_t kChildSeeds[] = {44201, 44202, 44203, 44204, 44205, 44211, 44218, 44219, 44220, 44221,
                                    44222, 44226, 44227, 44228, 44229, 44231, 55001, 55002, 55003, 55028,
                                    55029, 55030, 55031, 55032, 55033, 55034, 55035, 55036, 55037, 55038,
                                    55039, 55040, 55041, 55042, 55043, 55044, 55045, 55046, 55047, 55048};

// The id stays a full int32_t, so the negative results of PickWorkItem match nothing here;
// narrowing it to 16 bits first could turn them into valid-looking ids.
bool IsChildSeed(int32_t id) {
  return std::find(std::begin(kChildSeeds), std::end(kChildSeeds), id) != std::end(kChildSeeds);
}

// The reach of a work item in pixels; 0: never in reach.
int64_t ChildWorkReach(int32_t id) {
  if (IsChildSeed(id)) return 110;
  switch (id) {
    case 45014: case 45026: case 45036: case 45040: case 45214: return 110;
    case 45007: case 45010: case 45021: case 45023: case 45034: case 45035: case 45038: case 45039: return 130;
    case 45001: case 45018: case 45033: case 45037: return 200;
    case 45002: return 230;
    default: return 0;
  }
}

// Two bytes, low byte first, even when one of them is zero: 45014 is 0xAFD6 and becomes D6 AF.
std::string ChildWord(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

}  // namespace

// Returns the id of the item to work with, -1 when the skill has no tool or seed at hand or no
// skill is chosen, and -2 when a seed is there but its tool is not. OnWorkTargetPicked picks its
// message by these two values.
int32_t TDrel_ChildManager::PickWorkItem() const {
  // One row per skill, in order of preference: with 45010 and 45023 both held, skill 1 uses 45010.
  // Zeros pad the rows and are skipped because held() rejects id 0. The fourth row is not read,
  // since skill 4 looks for a seed below.
  static constexpr uint16_t kTools[4][3] = {{45010, 45023, 0}, {45001, 45002, 45018}, {45007, 45021, 0}, {0, 0, 0}};
  const auto held = [this](uint16_t id) { return id != 0 && CountItemAnyByte(id) > 0; };
  if (ChosenSkill >= 1 && ChosenSkill <= 3) {
    for (uint16_t id : kTools[ChosenSkill - 1])
      if (held(id)) return id;
    return -1;
  }
  if (ChosenSkill != 4) return -1;
  int32_t seed = -1;
  for (uint16_t id : kChildSeeds)
    if (held(id)) {
      seed = id;
      break;
    }
  if (seed < 0) return -1;
  return held(45014) || held(45026) ? seed : -2;
}

// The child's map position minus the map origin gives its screen position, which is compared with
// the given screen point. Squares are compared, so no root is needed, and 64-bit values keep them
// from overflowing. The edge counts as in reach: for 45010 the reach is 130, and offsets of 50 and
// 120 give 2500 + 14400 = 16900 = 130 * 130, which passes.
bool TDrel_ChildManager::IsInWorkReach(int32_t screenX, int32_t screenY, int32_t itemId) const {
  const int64_t reach = ChildWorkReach(itemId);
  if (!OwnChild || reach == 0) return false;
  const int64_t ox = qm_MapCtrl ? qm_MapCtrl->OriginX : 0, oy = qm_MapCtrl ? qm_MapCtrl->OriginY : 0;
  const int64_t dx = OwnChild->X - ox - screenX, dy = OwnChild->Y - oy - screenY;
  return dx * dx + dy * dy <= reach * reach;
}

// Starts the pick for skill 1 to 4 and returns false, changing nothing, for another number or
// while the own child's State is 1 to 6. Without a cursor object the skill is still recorded and
// the result is true, but no click handler is set.
bool TDrel_ChildManager::ChildSkillMenuPick(uint8_t skill) {
  // The pick cursors of each skill: the one shown, and the one over a target.
  static constexpr const char* kCursors[4][2] = {{"cursor\\Cur01_02.cur", "cursor\\Cur01_04.ani"},
                                                 {"cursor\\Cur14_04.ani", "cursor\\Cur14_03.ani"},
                                                 {"cursor\\Cur08_02.cur", "cursor\\Cur08_04.ani"},
                                                 {"cursor\\Cur45_01.ani", "cursor\\Cur44_01.ani"}};
  if (skill < 1 || skill > 4) return false;
  if (OwnChild && OwnChild->State >= 1 && OwnChild->State <= 6) return false;
  ChosenSkill = skill;
  if (!qm_Cursor) return true;
  Tqm_Cursor::LoadNumbered(64, kCursors[skill - 1][0]);
  Tqm_Cursor::LoadNumbered(67, kCursors[skill - 1][1]);
  qm_Cursor->ChangeCursor(64);
  // The cursor is not locked: a locked cursor would swallow the very click
  // the pick waits for, and its reset after the pick would not take.
  if (WorkHooks.EnterChildPick) WorkHooks.EnterChildPick();
  // The handler captures nothing and looks up ChildManager when the click comes, so it holds no
  // pointer to this object.
  qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
    if (ChildManager) ChildManager->OnWorkTargetPicked();
  });
  return true;
}

// The cursor and pick flags are reset before any check, so each early return below leaves pick
// mode ended. The item is looked up now and not at the menu choice, so what the child holds at the
// click decides.
void TDrel_ChildManager::OnWorkTargetPicked() {
  if (qm_Cursor) qm_Cursor->Reset();
  if (WorkHooks.ClearPickFlags) WorkHooks.ClearPickFlags();
  const int32_t item = PickWorkItem();
  // Clears ChosenSkill after the note. The calls below may still test ChosenSkill in their
  // argument, because that is evaluated before this body runs.
  const auto refuse = [this](const char* text) {
    RoleNote(text);
    ChosenSkill = 0;
  };
  if (item == -1) return refuse(ChosenSkill == 4 ? "没有种子" : "小孩身上没有此技能的工具");
  if (item == -2) return refuse("小孩身上没有此技能的工具");
  const int32_t mx = MenuMouseX(), my = qm_MenuHandler ? qm_MenuHandler->MouseY : -1;
  if (!IsInWorkReach(mx, my, item)) return refuse("距离太远，无法工作");
  const int32_t ox = qm_MapCtrl ? qm_MapCtrl->OriginX : 0, oy = qm_MapCtrl ? qm_MapCtrl->OriginY : 0;
  const int32_t zone = WorkHooks.SkillZoneAt ? WorkHooks.SkillZoneAt(ox + mx, oy + my, ChosenSkill) : -1;
  // A target without a zone ends the pick without a note, and ChosenSkill keeps its value, unlike
  // after a refusal.
  if (zone < 0) return;
  // Layout: skill byte, zone byte, then item words. Skill 4 sends 45014 followed by the seed, six
  // bytes in total; the other skills send their tool alone, four bytes.
  std::string payload{static_cast<char>(ChosenSkill), static_cast<char>(zone)};
  payload += ChosenSkill == 4 ? ChildWord(45014) + ChildWord(static_cast<uint16_t>(item))
                              : ChildWord(static_cast<uint16_t>(item));
  if (qm_MsgSender) SendChildRequest(*qm_MsgSender, 16, payload);
  if (OwnChild) {
    OwnChild->WorkZone = static_cast<uint8_t>(zone);
    OwnChild->WorkItem = static_cast<uint16_t>(item);
  }
}

// Uses up items of Containers[2] in slot order while current plus their amounts stays within
// threshold. With current 100, threshold 200 and amounts 60, 60, 30, the first brings 160 and is
// used, the second would bring 220 and ends the loop, and the 30 is not tried. Returns whether
// anything was used.
bool TDrel_ChildManager::FeedParent(uint32_t kind, int64_t current, int64_t threshold) {
  std::vector<ChildItemEntry> used;
  int64_t total = 0;
  for (ChildItemEntry& e : Containers[2]) {
    if (e.ItemId == 0 || gamedata::ItemIndexOfId(e.ItemId) == 0) continue;
    const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(e.ItemId);
    int64_t amount;
    // The first effect wins when both have the wanted kind, so an item adds one amount and not the
    // sum.
    if (rec.EffectCode(0) == kind) amount = rec.EffectAmount(0);
    else if (rec.EffectCode(1) == kind) amount = rec.EffectAmount(1);
    else continue;
    total += amount;
    const bool within = current + total <= threshold;
    // The first one is used even when it alone passes the threshold.
    if (within || used.empty()) {
      // The entry is copied before its slot is emptied, since the requests below are built from
      // the copies.
      used.push_back(e);
      e = {};
    }
    if (!within) break;
  }
  // Copies of one id and byte go together, with the first copy's value.
  struct Group {
    ChildItemEntry First;
    int32_t Count = 0;
  };
  std::vector<Group> groups;
  for (const ChildItemEntry& e : used) {
    auto g = std::find_if(groups.begin(), groups.end(), [&e](const Group& x) { return x.First.ItemId == e.ItemId; });
    if (g != groups.end() && g->First.Byte == e.Byte) ++g->Count;
    else groups.push_back({e, 1});
  }
  // A group of three copies sends three requests, each with the id word, the value word and the
  // byte.
  for (const Group& g : groups)
    for (int32_t k = 0; k < g.Count; ++k)
      if (qm_MsgSender)
        SendChildRequest(*qm_MsgSender, 27, ChildWord(g.First.ItemId) + ChildWord(g.First.Value) +
                                               std::string(1, static_cast<char>(g.First.Byte)));
  return !used.empty();
}
