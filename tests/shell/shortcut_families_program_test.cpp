// The real program, headless, in the game against the loopback game server:
// items of the families the inventory handles are put on the quick-use bar
// and Alt+1 uses them. Each family answers as its use from the bag does: a
// request to the server, a question whose answer uses the item, a target
// pick, or the refusal line.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "features/skills/pelk_goldstoveform.h"
#include "graphics/widgets/qm_cursor.h"
#include "program_loopback_fixture.h"
#include "support/views/items_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace shortcut_families {
namespace {

// What the role holds before the press.
using Setup = std::function<void(Tqm_Role&)>;

void GiveAdvancedSkill(Tqm_Role& role, uint8_t kind, uint8_t group, uint16_t points) {
  role.FAdvancedSkills[0] = AdvancedSkillRec{group, kind, points, 0};
}

// An ancient weapon of the own records in hand.
void HoldAncientWeapon(Tqm_Role& role) {
  ItemsView items;
  WeaponRecord record = items.WeaponRecords()[0];
  record.Word = 77;
  record.ItemId = 11180;
  items.SetWeaponRecord(0, record);
  role.Equip[5].ItemId = 11180;
  role.Equip[5].Word = 77;
}

struct FamilyCase {
  const char* Name;
  uint16_t Item;
  Setup Prepare;
  // The message-log line the press adds ("" none).
  std::string Line;
  // The question it asks ("" none); yes is answered.
  std::string Question;
  // The use request (0x0B) for the item after the press and the answer.
  bool Used;
  // The cursor the press shows (0: unchanged, -1: any).
  int32_t Cursor;
  // The bar's entry 0 still holds the item afterwards.
  bool EntryStays;
};

class ShortcutFamiliesProgramTest : public ProgramLoopbackTest {
 protected:
  // Puts one piece of the item into a free slot of the bag its kind goes to
  // and on the bar's entry 0; an item of no bag (the fifth container) is
  // on the bar alone.
  static void PutOnBar(uint16_t item) {
    Tqm_Role& role = *qm_Role1;
    const int c = Tqm_Role::ContainerOfItem(item);
    if (c < 1 || c > 4) {
      role.Shortcuts[0] = ShortcutEntry{};
      role.Shortcuts[0].ItemId = item;
      role.Shortcuts[0].Used = 1;
      return;
    }
    const int slot = role.UsedOf(c);
    RoleItemRec& r = role.Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(slot)];
    r = RoleItemRec{};
    r.ItemId = item;
    r.Known = 1;
    role.UsedSlots[static_cast<size_t>(c - 1)] = slot + 1;
    ++role.ItemCounts[static_cast<size_t>(c - 1)];
    role.SetShortcutEntry(0, c, slot);
  }
  static bool NoteLine(const std::string& line) {
    for (const auto& n : qm_NoteForm->Notices)
      if (n.text == line) return true;
    return false;
  }
  // A role as the server sent it, with none of what the cases set.
  static void ResetRole() {
    Tqm_Role& role = *qm_Role1;
    for (int e = 0; e < Tqm_Role::kShortcutEntries; ++e) role.ClearShortcutEntry(e);
    role.FAdvancedSkills.fill({});
    role.FWorkSkills2.fill({});
    role.FWorkSkills.fill({});
    role.FSecondSkills.fill({});
    role.SetOwnSchool(0);
    role.SetOwnOrgId(0);
    role.FLearnPoints = 0;
    role.Equip[5] = {};
    if (qm_Cursor) qm_Cursor->Reset();
    if (qm_NoteForm) qm_NoteForm->Notices.clear();
  }

  void RunCase(const FamilyCase& c) {
    SCOPED_TRACE(c.Name);
    ResetRole();
    if (c.Prepare) c.Prepare(*qm_Role1);
    PutOnBar(c.Item);
    ASSERT_EQ(qm_Role1->Shortcuts[0].ItemId, c.Item);
    const size_t mark = server.Received.size();
    const int32_t cursorBefore = qm_Cursor->CurrentCursor;
    AltKey(SDLK_1);
    if (!c.Line.empty()) {
      EXPECT_TRUE(NoteLine(c.Line)) << c.Line;
    }
    if (!c.Question.empty()) {
      ASSERT_TRUE(qm_OKCancelForm->Asking());
      EXPECT_EQ(qm_OKCancelForm->Prompt, c.Question);
      qm_OKCancelForm->Confirm();
      Step(2);
    } else {
      EXPECT_FALSE(qm_OKCancelForm->Asking());
    }
    EXPECT_TRUE(RunUntil([&] { return UseRequestsOf(c.Item, mark) == (c.Used ? 1 : 0); }, 20));
    if (c.Cursor >= 0) {
      EXPECT_EQ(qm_Cursor->CurrentCursor, c.Cursor != 0 ? c.Cursor : cursorBefore);
    }
    EXPECT_EQ(qm_Role1->Shortcuts[0].ItemId == c.Item, c.EntryStays);
  }
};

TEST_F(ShortcutFamiliesProgramTest, EachFamilyAnswersAsFromTheBag) {
  ASSERT_TRUE(EnterTownQuietly());
  const std::vector<FamilyCase> cases = {
      {"camp fire on the town", 45028, nullptr, "找个好地方，起个火烤肉去罗", "", false, 51, true},
      {"meat for the fire", 45029, nullptr, "放置营火堆上即可烤肉", "", false, 51, true},
      {"pumpkin without the farming level", 44232, nullptr, "农夫技能等级必须5级以上", "", false, 0, true},
      {"pumpkin of a farmer in an organisation", 44232,
       [](Tqm_Role& r) {
         r.FWorkSkills[8].Level = 5;
         r.SetOwnOrgId(12);
       },
       "", "", false, 54, true},
      {"medicine list of another school", 58099, [](Tqm_Role& r) { r.SetOwnSchool(5); }, "必须是第19门派的弟子才能使用",
       "", false, 0, true},
      {"target tool without its skill", 45233, nullptr, "无此进阶技能 无法使用此工具", "", false, 0, true},
      {"target tool with its skill", 45233, [](Tqm_Role& r) { GiveAdvancedSkill(r, 4, 1, 10); }, "", "", false, -1,
       false},
      {"third-tier tool without its skill", 45403, nullptr, "无此进阶技能 无法使用此工具", "", false, 0, true},
      {"seed without the planting grade", 59615, [](Tqm_Role& r) { GiveAdvancedSkill(r, 9, 1, 20); },
       "此进阶技能等级不足 无法种植", "", false, 0, true},
      {"seed with the planting grade", 59615, [](Tqm_Role& r) { GiveAdvancedSkill(r, 9, 1, 90); }, "", "", false, -1,
       false},
      // The sample doll is of no bag: the question comes, the yes finds
      // nothing to use and empties the bar's entry.
      {"restoring doll with an ancient weapon", 37114, HoldAncientWeapon, "", "确定使用还原娃娃?", false, 0, false},
      {"restoring doll without one", 37114, nullptr, "请先装备上古武器", "", false, 0, true},
      {"learning-point store", 48026, [](Tqm_Role& r) { r.FLearnPoints = 65200; }, "", "确定现在要记忆学点吗？", true,
       0, false},
      {"learning-point store short of points", 58264, [](Tqm_Role& r) { r.FLearnPoints = 9999; },
       "学点为10000以上才能记忆", "", false, 0, true},
      {"school manual copy of another school", 58184, [](Tqm_Role& r) { r.SetOwnSchool(11); }, "此抄本非所属门派的物品",
       "", false, 0, true},
  };
  for (const FamilyCase& c : cases) RunCase(c);
}

TEST_F(ShortcutFamiliesProgramTest, WindowsRequestsAndAnswersOfTheSharedPaths) {
  ASSERT_TRUE(EnterTownQuietly());
  // The school manual copy of the own school asks the server for the manual.
  ResetRole();
  qm_Role1->SetOwnSchool(10);
  PutOnBar(58184);
  const size_t mark = server.Received.size();
  AltKey(SDLK_1);
  EXPECT_TRUE(RunUntil([&] { return ReceivedOf(0xA3, mark).size() == 1; }, 20));

  // The explanation item frees its entry and opens the explanation window.
  ResetRole();
  PutOnBar(58256);
  AltKey(SDLK_1);
  ASSERT_NE(SkillsView().ExplainForm(), nullptr);
  EXPECT_TRUE(SkillsView().ExplainForm()->Visible);
  EXPECT_EQ(qm_Role1->Shortcuts[0].ItemId, 0);

  // The learning points change with the yes: all 65200 go into the store.
  ResetRole();
  qm_Role1->FLearnPoints = 65200;
  PutOnBar(48026);
  AltKey(SDLK_1);
  ASSERT_TRUE(qm_OKCancelForm->Asking());
  qm_OKCancelForm->Confirm();
  Step(2);
  EXPECT_EQ(qm_Role1->FLearnPoints, 0);
}

}  // namespace
}  // namespace shortcut_families
}  // namespace shelltest
