// The children registry: the containers chosen by item kind, the removal
// rules, equipment on and off, the used places and the own-child record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "world/drel_childmanager.h"
#include "world/qm_role.h"

namespace childmanager_test {

// Fills the global item tables with a handful of records, so that kinds and weights resolve
// without any data file. The registry under test is a plain member, and gtest builds a new fixture
// for each test, so no items carry over. The tables are global and do carry over, which is why
// TearDown clears them.
class ChildManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // id, kind, weight
    const struct {
      uint16_t id;
      uint8_t kind, weight;
    } items[] = {{1001, 2, 3}, {1002, 12, 1}, {1003, 44, 2}, {1004, 34, 1}, {1005, 40, 1}, {45001, 20, 5}};
    // Rows are filled from 1 because of the pre-increment: 1001 lands in row 1 and 45001 in row 6.
    // Row 0 stays blank, which is also the row an id without an index entry gives, since TearDown
    // fills the index with 0.
    uint16_t at = 0;
    for (const auto& i : items) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++at];
      r.SetItemId(i.id);
      r.SetKind(i.kind);
      r.SetWeight(i.weight);
      gamedata::ItemIdIndex[i.id] = at;
    }
    gamedata::ItemCount = at;
  }
  void TearDown() override {
    gamedata::ItemRecords.fill({});
    gamedata::ItemIdIndex.fill(0);
    gamedata::ItemCount = 0;
  }
  TDrel_ChildManager children;
};

TEST_F(ChildManagerTest, ItemsGoToTheContainerOfTheirKind) {
  // Containers are numbered from 1 and 0 means none. 1005 has a record, but its kind 40 belongs
  // nowhere; 60000 has no record at all.
  struct Case {
    uint16_t id;
    int container;
  } cases[] = {{1001, 1}, {1002, 2}, {1003, 3}, {1004, 4}, {1005, 0}, {60000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(TDrel_ChildManager::ContainerOf(c.id), c.container);
    const int slot = children.PutItem(c.id, 1, 0);
    if (c.container == 0) {
      // kFull is also the answer for an item that no container takes, so a caller cannot tell that
      // case from a full container by the result.
      EXPECT_EQ(slot, TDrel_ChildManager::kFull);
    } else {
      EXPECT_EQ(children.Containers[static_cast<size_t>(c.container - 1)][static_cast<size_t>(slot)].ItemId, c.id);
    }
  }
  // The loop above left one 1001 in container 1, so this starts at 1 and adds kEntries - 1 more.
  // The next put is the first without a free slot.
  for (int i = 1; i < TDrel_ChildManager::kEntries; ++i) children.PutItem(1001, 1, 0);
  EXPECT_EQ(children.PutItem(1001, 1, 0), TDrel_ChildManager::kFull);
}

TEST_F(ChildManagerTest, RemovalRules) {
  // A work tool: the copy with the lowest byte goes, whatever was asked;
  // equal bytes: the lower slot.
  children.PutItem(45001, 0, 9);
  children.PutItem(45001, 0, 4);
  children.PutItem(45001, 0, 4);
  // The arguments are mode, id, byte and value. Byte 9 is asked for and slot 0 holds it, yet the
  // entry in slot 1 with byte 4 is the one removed.
  children.RemoveItem(1, 45001, 9, 0);
  EXPECT_EQ(children.Containers[2][0].Byte, 9);
  EXPECT_EQ(children.Containers[2][1].ItemId, 0);
  EXPECT_EQ(children.Containers[2][2].ItemId, 45001);
  // Mode 2 takes only an entry marked 16; mode 3 one marked 18 of the same value and byte.
  children.PutItem(1001, 5, 1);
  children.PutItem(1001, 5, 1);
  // Byte 1 and value 5 match both entries, but neither is marked, so the count stays at 2.
  children.RemoveItem(2, 1001, 1, 5);
  EXPECT_EQ(children.CountItem(1001, 1), 2);
  children.MarkItem(1001, 5, 16, 1);
  // Byte 0 and value 0 match neither entry, and the marked one still goes: in this mode the mark
  // decides, not the values asked for.
  children.RemoveItem(2, 1001, 0, 0);
  EXPECT_EQ(children.CountItem(1001, 1), 1);
  // The entry left is the unmarked one. It fits in value and byte, but without mark 18 mode 3
  // leaves it alone.
  children.RemoveItem(3, 1001, 1, 5);
  EXPECT_EQ(children.CountItem(1001, 1), 1);
  children.MarkItem(1001, 5, 18, 1);
  children.RemoveItem(3, 1001, 1, 5);
  EXPECT_EQ(children.CountItem(1001, 1), 0);
}

TEST_F(ChildManagerTest, EquipmentAndUsedPlaces) {
  children.PutItem(1001, 1, 0);
  children.MarkItem(1001, 1, 18, 0);
  // The fields are item id, value and byte, so the 1002 that comes back later is counted under
  // byte 7.
  children.Equipment[5] = {1002, 2, 7};
  // Equipping into an occupied slot: the old item back, the marked one out.
  children.EquipOwnChild(30000001, 1001, 6, 0, 1);
  EXPECT_EQ(children.Equipment[5].ItemId, 1001);
  EXPECT_EQ(children.CountItem(1001, 0), 0);
  EXPECT_EQ(children.CountItem(1002, 7), 1);
  // One is the 1001 now worn in slot 6, the other the 1002 put back into its container. Slots are
  // numbered from 1 in the calls, so slot 6 is Equipment[5].
  EXPECT_EQ(children.CountUsedSlots(), 2);
  // Slot 9 is not counted.
  children.Equipment[8] = {1004, 1, 0};
  EXPECT_EQ(children.CountUsedSlots(), 2);
  children.UnequipOwnChild(30000001, 1001, 6, 0, 1);
  EXPECT_EQ(children.Equipment[5].ItemId, 0);
  EXPECT_EQ(children.CountItem(1001, 0), 1);
  // 1001 weighs 3 and 1002 weighs 1, both in containers now. The 1004 still worn in slot 9 weighs
  // 1 and is not in the sum, which would otherwise be 5.
  EXPECT_EQ(children.GetTotalWeight(), 3 + 1);
  // Compacting moves the used entries to the front in their order.
  children.PutItem(1001, 9, 9);
  // Empties the slot in front of the entry just added, so there is a gap to close. The value 9
  // tells that entry from the other 1001.
  children.Containers[0][0] = {};
  children.CompactItems();
  EXPECT_EQ(children.Containers[0][0].Value, 9);
  EXPECT_EQ(children.Containers[0][1].ItemId, 0);
}

TEST_F(ChildManagerTest, OwnChildRecord) {
  // The record is built by byte offset over zeros, so a field that is not put reads as zero or as
  // an empty entry. Changing the layout in the loader means moving these offsets too.
  std::string record(TDrel_ChildManager::kOwnChildRecordSize, '\0');
  const auto put = [&record](size_t at, const std::string& bytes) { record.replace(at, bytes.size(), bytes); };
  put(11, PackLong(30001234));
  put(15, PackLong(501));
  put(19, PackLong(1234));
  put(23, PackLong(501));
  // 130 does not fit a signed char, so the face must be read as an unsigned byte to come back as
  // 130.
  put(28, std::string{3, static_cast<char>(130)});  // body 3, face 130
  // A name is a length byte and 16 bytes of text, 17 in all, which gives the steps 44, 61, 78 and
  // 95.
  put(44, std::string{3} + "Kid");
  put(61, std::string{2} + "Pa");
  put(78, std::string{40} + "Ma");  // a length past its field is cut to 16
  put(95, PackLong(34560));
  // Equipment entries take 5 bytes each: id word, value word, byte. Index 5 therefore starts at 99
  // + 25 = 124, and nine entries end at 144, where the container entries begin in the same form.
  put(99 + 5 * 5, PackWord(1002) + PackWord(1) + std::string{3});
  put(144, PackWord(1001) + PackWord(4) + std::string{2});
  put(1684, std::string{1, 20} + PackLong(777));
  put(1708, PackWord(44151));
  put(1748, std::string{0, 1});
  put(1750, PackLong(100) + PackLong(200));
  children.LoadOwnChild(record);
  ASSERT_NE(children.OwnChild, nullptr);
  EXPECT_EQ(children.OwnChild->Id, 30001234);
  EXPECT_EQ(children.OwnChild->GetName(), "Kid");
  EXPECT_EQ(children.OwnChild->GetLook(), 130);
  EXPECT_EQ(children.OwnChild->GetStyle(), 3);
  EXPECT_EQ(children.FatherName, "Pa");
  // Only "Ma" was written, so the other 14 characters are the zero bytes behind it. The size shows
  // that the length was cut and the next field was not read into.
  EXPECT_EQ(children.MotherName.size(), 16u);
  EXPECT_EQ(children.GuardianId, children.FirstParentId);
  EXPECT_EQ(children.Equipment[5].ItemId, 1002);
  // Worn items have an order of their own: equipment index 5 shows up as worn item 2.
  EXPECT_EQ(children.OwnChild->WornItems[2].ItemId, 1002);
  EXPECT_EQ(children.CountItem(1001, 2), 1);
  EXPECT_EQ(children.Skills[0].Level, 20);
  EXPECT_EQ(children.Skills[0].Proficiency, 777u);
  EXPECT_EQ(children.KeptResources[0], 44151);
  EXPECT_EQ(children.PickAll, 1);
  EXPECT_EQ(children.InnerThreshold, 200u);
  // A record the payload cuts short changes nothing.
  TDrel_ChildManager other;
  // Checks that nothing is applied before the whole record has been read: neither the figure nor
  // the parent's id is set when the read throws.
  EXPECT_THROW(other.LoadOwnChild(record.substr(0, 1776)), TFieldError);
  EXPECT_EQ(other.OwnChild, nullptr);
  EXPECT_EQ(other.FirstParentId, 0u);
}

// Two consumables of container 3: 2001 gives 40 of kind 27 by its first
// effect, 2002 gives 100 by its second.
void AddConsumables() {
  // These rows lie above the six of the fixture, so both sets can be used together. ItemCount then
  // has to reach the highest row, 21, although the rows between stay blank.
  const struct {
    uint16_t at, id;
    uint32_t code0, amount0, code1, amount1;
  } rows[] = {{20, 2001, 27, 40, 0, 0}, {21, 2002, 5, 1, 27, 100}};
  for (const auto& row : rows) {
    gamedata::ItemDataRec& r = gamedata::ItemRecords[row.at];
    r.SetItemId(row.id);
    r.SetKind(20);
    r.SetEffect(0, row.code0, row.amount0);
    r.SetEffect(1, row.code1, row.amount1);
    gamedata::ItemIdIndex[row.id] = row.at;
  }
  gamedata::ItemCount = 21;
}

TEST_F(ChildManagerTest, ConsumablesFeedTheParentUpToTheThreshold) {
  AddConsumables();
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[&sent](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  // Declared after the sender, so it is destroyed first and the global never points at a sender
  // that is gone.
  test_support::ScopedGlobal senderGuard(qm_MsgSender, &sender);
  const auto request27 = [](uint16_t id, uint16_t value, uint8_t byte) {
    return std::string("\xA4\x1B", 2) + PackWord(id) + PackWord(value) + std::string(1, static_cast<char>(byte));
  };
  // With a threshold of 200, the first case runs 100 + 40 + 40 = 180, and 2002 would make it 280.
  // In the second, 190 + 40 = 230 is already past it, but the first item is used regardless.
  struct Case {
    const char* name;
    int64_t current;
    bool used;
    std::vector<std::string> sent;
  } cases[] = {
      // Two copies of one id and byte go out with the first copy's value;
      // 2002 would pass the threshold after them.
      {"two within", 100, true, {request27(2001, 1, 0), request27(2001, 1, 0)}},
      // The first alone passes it: still used, and nothing after it.
      {"the first passes", 190, true, {request27(2001, 1, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    children.ClearItems();
    children.PutItem(2001, 1, 0);
    // Its value 2 differs from the first copy's on purpose: the expected second request carries
    // value 1, not 2.
    children.PutItem(2001, 2, 0);
    children.PutItem(2002, 0, 0);
    EXPECT_EQ(children.FeedParent(27, c.current, 200), c.used);
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(children.CountItemAnyByte(2002), 1);
  }
  children.ClearItems();
  // With nothing to use the result is false, however far the value lies below the threshold.
  EXPECT_FALSE(children.FeedParent(27, 0, 200));
}

TEST_F(ChildManagerTest, WorkToolsSeedsAndReach) {
  // Skill 4 needs a seed and one of its two tools.
  gamedata::ItemDataRec& seed = gamedata::ItemRecords[30];
  seed.SetItemId(44201);
  seed.SetKind(20);
  gamedata::ItemIdIndex[44201] = 30;
  gamedata::ItemDataRec& hoe = gamedata::ItemRecords[31];
  hoe.SetItemId(45014);
  hoe.SetKind(20);
  gamedata::ItemIdIndex[45014] = 31;
  gamedata::ItemCount = 31;
  // The result is the item to work with, and for skill 4 that is the seed, not the tool. -1 is a
  // missing tool for skill 1, but for skill 4 it is a missing seed, and -2 is the missing tool.
  // 45001 serves skill 2 and not skill 1.
  struct Case {
    uint8_t skill;
    std::vector<uint16_t> held;
    int32_t item;
  } cases[] = {
      {1, {45001}, -1}, {2, {45001}, 45001}, {4, {44201}, -2}, {4, {45014}, -1}, {4, {45014, 44201}, 44201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.skill));
    children.ClearItems();
    for (uint16_t id : c.held) children.PutItem(id, 0, 0);
    children.ChosenSkill = c.skill;
    EXPECT_EQ(children.PickWorkItem(), c.item);
  }
  // Reach is at most the item's distance (squared), from the own child's
  // screen point.
  children.CreateChild(30000001);
  // Set by hand, because there is no own man here whose id would make this the own child. The
  // registry was empty, so the new child sits in slot 0.
  children.OwnChild = children.Items(0);
  children.OwnChild->X = 300;
  children.OwnChild->Y = 300;
  // The reach of 45010 is 130 and that of 45002 is 230, with the limit itself included. An id
  // without a reach fails even at distance 0.
  EXPECT_TRUE(children.IsInWorkReach(300 + 130, 300, 45010));
  EXPECT_FALSE(children.IsInWorkReach(300 + 131, 300, 45010));
  EXPECT_TRUE(children.IsInWorkReach(300, 300 - 230, 45002));
  EXPECT_FALSE(children.IsInWorkReach(300, 300, 12345));
}

TEST_F(ChildManagerTest, AWorkTargetPickIsCheckedThenRequested) {
  gamedata::ItemDataRec& axe = gamedata::ItemRecords[30];
  axe.SetItemId(45010);
  axe.SetKind(20);
  gamedata::ItemIdIndex[45010] = 30;
  gamedata::ItemCount = 30;
  std::vector<std::string> sent, notes;
  Tqm_MsgSender sender{[&sent](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  test_support::SavedGlobals globals;
  globals.Set(qm_MsgSender, &sender);
  globals.Keep(RoleHooks);
  RoleHooks.Note = [&notes](const std::string& text, uint8_t) { notes.push_back(text); };
  // The zone depends on x, so the mouse at -1 finds none even for skill 1. That lets the third
  // case pass the tool and reach checks and stop only at the zone.
  children.WorkHooks.SkillZoneAt = [](int32_t x, int32_t, int32_t skill) { return skill == 1 && x > 0 ? 9 : -1; };
  children.CreateChild(30000001);
  children.OwnChild = children.Items(0);
  children.OwnChild->X = 0;  // the mouse stands at -1, -1 without a window manager
  children.OwnChild->Y = 0;
  // The first note says that the child carries no tool for this skill, the second that there is no
  // seed.
  struct Case {
    uint8_t skill;
    bool tool;
    const char* note;  // "" none
    bool sends;
  } cases[] = {
      {1, false, "小孩身上没有此技能的工具", false},
      {4, false, "没有种子", false},
      {1, true, "", false},  // in reach, but no zone there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.skill));
    notes.clear();
    sent.clear();
    children.ClearItems();
    if (c.tool) children.PutItem(45010, 0, 0);
    children.ChosenSkill = c.skill;
    children.OnWorkTargetPicked();
    EXPECT_EQ(notes, std::string(c.note).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});
    // A refusal with a note drops the chosen skill. Clicking where there is no zone keeps it, so
    // the player can click again.
    EXPECT_EQ(children.ChosenSkill, std::string(c.note).empty() ? c.skill : 0);
    EXPECT_EQ(!sent.empty(), c.sends);
  }
  // A zone there: skill, zone and tool go out, and the child keeps them.
  children.WorkHooks.SkillZoneAt = [](int32_t, int32_t, int32_t) { return 9; };
  // Relies on what the last case left behind: skill 1 still chosen, the tool 45010 held and the
  // list of sent messages empty.
  children.OnWorkTargetPicked();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\xA4\x10\x01\x09", 4) + PackWord(45010));
  EXPECT_EQ(children.OwnChild->WorkZone, 9);
  EXPECT_EQ(children.OwnChild->WorkItem, 45010);
  // The hook holds a reference to the local notes and the global sender is a local too, so both
  // are put back before they go out of scope.
  globals.Restore();
}

TEST_F(ChildManagerTest, TheInnerForceRuleAsksTheChildInTheBattlesThatAllowIt) {
  AddConsumables();
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[&sent](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_Role role;
  TQo_Fight fight;
  test_support::SavedGlobals globals;
  globals.Set(qm_MsgSender, &sender);
  globals.Set(ChildManager, &children);
  globals.Keep(QoFight);
  children.CreateChild(30000001);
  children.OwnChild = children.Items(0);
  // A force of 200 asks and 201 does not, so the limit itself counts as fallen. At 200 the item's
  // 40 passes the threshold, but a first item is used anyway.
  children.InnerThreshold = 200;
  struct Case {
    const char* name;
    bool battle;
    uint8_t mode;
    int64_t force;
    bool asks;
  } cases[] = {
      {"fallen to the threshold", true, 1, 200, true},
      {"above it", true, 1, 201, false},
      {"a battle kind without the child's help", true, 6, 100, false},
      {"another one", true, 32, 100, false},
      {"outside a battle", false, 1, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    children.ClearItems();
    // Put in again for each case, so that silence comes from the rule and not from an empty
    // container.
    children.PutItem(2001, 1, 0);
    fight.BattleMode = c.mode;
    // The last case keeps mode 1, which would allow the request, so only the missing battle can
    // hold it back.
    QoFight = c.battle ? &fight : nullptr;
    // Setting the attribute is the trigger: the role reaches the child through the global
    // ChildManager, and nothing here calls the registry directly.
    role.SetAttribute(27, c.force);
    EXPECT_EQ(!sent.empty(), c.asks);
  }
  globals.Restore();
}

TEST_F(ChildManagerTest, TheWorkMenuPickWaitsForTheMapClick) {
  std::vector<std::string> notes;
  Tqm_Cursor cursor;
  test_support::SavedGlobals globals;
  globals.Set(qm_Cursor, &cursor);
  globals.Set(ChildManager, &children);
  globals.Keep(RoleHooks);
  RoleHooks.Note = [&notes](const std::string& text, uint8_t) { notes.push_back(text); };
  children.CreateChild(30000001);
  children.OwnChild = children.Items(0);
  // A busy child refuses without a word.
  children.OwnChild->State = 5;
  // The refusal must leave no trace: no skill is chosen and the cursor does not start waiting for
  // a click.
  EXPECT_FALSE(children.ChildSkillMenuPick(3));
  EXPECT_EQ(children.ChosenSkill, 0);
  EXPECT_EQ(cursor.PickMode, 0);
  children.OwnChild->State = 0;
  EXPECT_TRUE(children.ChildSkillMenuPick(3));
  EXPECT_EQ(children.ChosenSkill, 3);
  EXPECT_EQ(cursor.PickMode, 1);
  EXPECT_EQ(cursor.CurrentCursor, 64);
  // The map click comes back to the work pick: no tool, a note, no skill.
  ASSERT_TRUE(cursor.PickHandler);
  // A copy stays valid if the pick ends and the cursor lets go of its handler while the call is
  // still running.
  const Tqm_Cursor::PickMethod handler = cursor.PickHandler;  // as the click takes it
  handler(1, 0, 10, 10);
  EXPECT_EQ(notes, std::vector<std::string>{"小孩身上没有此技能的工具"});
  EXPECT_EQ(children.ChosenSkill, 0);
  EXPECT_EQ(cursor.PickMode, 0);
  globals.Restore();
}

}  // namespace childmanager_test
