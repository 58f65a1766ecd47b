// The second NPC service table: each code and sub-service against a
// recording message builder (exact bytes), the message log and the gates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/npcservices/npc_service.h"
#include "features/npcservices/npc_service2.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_movingpics.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "scene/mib_effect.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/npctalk_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace npc_service2_test {
namespace {

using test_support::Hex;

// Drives the second service table directly and records what comes out of it. SetUp puts the
// fixture's own managers, forms and sender into the globals, Run builds an effect, hands it to
// RunNpcService2 and joins the messages the sender callback stored, and Note reads the latest
// notice from the same run. State that a service leaves behind, such as the headquarters number or
// the authorisation mode, is read from the fixture's members. The globals stay replaced until
// TearDown, which frees the text window before it restores them.
class NpcService2 : public ::testing::Test {
 protected:
  void SetUp() override {
    // These two are assigned by value further down, so they have to be saved before the first
    // assignment.
    globals.Keep(qm_NowTime, NpcServiceHooks);
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_CommandForm, &command);
    globals.Set(qm_OrgManager, &orgs);
    globals.Set(qm_Cursor, &cursor);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_MenuHandler, &menu);
    SkillsView().SetHighLevelSkill(&highLevel);
    NpcServiceHooks = TNpcServiceHooks();
    // The hooks read the members when they are called, so a test can change online or
    // seaHeadquarters between two runs without installing them again.
    NpcServiceHooks.OnlineCounter = [this] { return online; };
    NpcServiceHooks.HoldsSeaHeadquarters = [this] { return seaHeadquarters; };
    own = men.CreateOwnMan(5000, 0, 0);
    own->Figure = 1;
    // Four different bytes make the byte order visible: service 49/1 must send them as 04 03 02
    // 01.
    role.FCharacterId = 0x01020304;
    // A clock other than zero lets the timed work test tell a copied time from a field that was
    // left untouched.
    qm_NowTime = 50000;
  }
  void TearDown() override {
    NpcTalkView().FreeTextWindow();
    globals.Restore();
  }

  // Runs the service; the requests as hex joined by "|".
  std::string Run(int32_t code, int32_t code2, bool* waits = nullptr) {
    // Cleared at the start and not at the end, so a test can still read the raw messages of its
    // last run from sent.
    sent.clear();
    notes.Notices.clear();
    TMib_Effect effect;
    effect.Kind = 27;
    effect.Code = code;
    effect.Code2 = code2;
    const bool w = RunNpcService2(effect, nullptr);
    if (waits) *waits = w;
    std::string out;
    for (const std::string& m : sent) {
      if (!out.empty()) out += '|';
      out += Hex(m);
    }
    return out;
  }
  // Gives the last notice of the latest run, as Run clears the list first; no notice at all gives
  // an empty string.
  std::string Note() const { return notes.Notices.empty() ? std::string() : notes.Notices.back().text; }

  test_support::SavedGlobals globals;
  Tqm_ManManager men;
  Tqm_Man* own = nullptr;
  Tqm_Role role;
  Tqm_SceneCtrl scene;
  Tqm_NoteForm notes;
  Tqm_CommandForm command;
  Tqm_OrgManager orgs;
  Tqm_Cursor cursor;
  TPelk_HighLevelSkill highLevel;
  Tqm_MenuHandler menu;
  std::vector<std::string> sent;
  // Returns the full message size, as a link that took every byte would.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  uint32_t online = 0;
  bool seaHeadquarters = false;
};

TEST_F(NpcService2, TheRequestsOfTheTable) {
  struct Case {
    int32_t code, code2;
    const char* hex;
  };
  // Sub-service 4/3 in the table is refused without an organisation.
  role.SetOwnOrgId(7);
  // An empty string means that nothing is sent. Codes 2 and 10 use the low byte of the
  // sub-service: 0x1FF goes out as FF, and 0x1AB as AB widened to four bytes. For code 33 the last
  // byte is not simply the sub-service: 1 and 2 go out as they are, 4 to 6 become 1E to 20, and 9
  // sends the two leading bytes alone.
  const std::vector<Case> cases = {
      {2, 5, "92 01 05"},
      {2, 0x1FF, "92 01 FF"},
      {4, 3, "94 08"},
      {10, 0x1AB, "9B 08 AB 00 00 00"},
      {33, 1, "A3 12 7F E3 00 00 C8 01"},
      {33, 2, "A3 12 7F E3 00 00 C8 02"},
      {33, 4, "A3 12 7F E3 00 00 C8 1E"},
      {33, 5, "A3 12 7F E3 00 00 C8 1F"},
      {33, 6, "A3 12 7F E3 00 00 C8 20"},
      {33, 9, "A3 12"},
      {36, 1, "9E 2A"},
      {36, 2, "9E 2F"},
      {36, 4, "9E 2C"},
      {36, 5, "9E 28"},
      {36, 7, ""},
      {37, 1, "31 1C 01"},
      {37, 4, "31 1C 06"},
      {37, 5, ""},
      {45, 1, "A6 08 01"},
      {45, 3, "A6 08 03"},
      {45, 4, ""},
      {48, 1, "9E 55 01"},
      {48, 7, "9E 55 07"},
      {48, 8, ""},
      {49, 1, "31 AE 03 04 03 02 01 58 02 00 00 01 00"},
      {49, 2, ""},
      {51, 2, "31 C0 02"},
      {51, 3, ""},
      {53, 1, ""},
      {-1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + "/" + std::to_string(c.code2));
    // Starts as true, so the check below passes only if the service really answered that it does
    // not wait.
    bool waits = true;
    EXPECT_EQ(Run(c.code, c.code2, &waits), c.hex);
    EXPECT_FALSE(waits);
  }
}

TEST_F(NpcService2, TheChecksBeforeTheRequests) {
  // The organisation query needs an organisation; it keeps the number.
  EXPECT_EQ(Run(4, 2), "");
  EXPECT_EQ(Note(), "你不是组织成员");
  role.SetOwnOrgId(7);
  EXPECT_EQ(Run(4, 2), "94 08");
  // The request is the same two bytes for sub-services 2 and 3, so the chosen headquarters
  // survives only in this field.
  EXPECT_EQ(orgs.HqIndex, 2);
  // The logistics authorisation modes are kept for the answer.
  for (const auto& [code2, mode] : std::vector<std::pair<int32_t, uint8_t>>{{2, 1}, {3, 2}, {6, 3}}) {
    EXPECT_EQ(Run(36, code2), "9E 2F");
    // The three sub-services send identical bytes; the mode stored here is what tells them apart.
    EXPECT_EQ(highLevel.ExpressAuthMode, mode);
  }
  // The sea headquarters war: only its holder joins.
  EXPECT_EQ(Run(44, 1), "");
  EXPECT_EQ(Note(), "你不是海上总坛组织人员");
  seaHeadquarters = true;
  EXPECT_EQ(Run(44, 1), "9E 46");
  EXPECT_EQ(Run(44, 2), "");
  EXPECT_EQ(Note(), "总坛攻防战尚未开始");
  // The treasure box: the box, then the money.
  EXPECT_EQ(Run(52, 1), "");
  EXPECT_EQ(Note(), "身上无聚宝盒");
  ASSERT_TRUE(role.AddItem(33250, 0, 0, 0));
  role.FMoney = 400000;
  EXPECT_EQ(Run(52, 2), "31 C1 02");
  // The same 400000 that paid for sub-service 2 is too little for sub-service 3.
  EXPECT_EQ(Run(52, 3), "");
  EXPECT_EQ(Note(), "金钱不足");
  notes.Notices.clear();
  EXPECT_EQ(Run(52, 4), "");
  EXPECT_TRUE(notes.Notices.empty());
  // The slot machines' tickets and rules.
  EXPECT_EQ(Run(50, 1), "");
  EXPECT_EQ(Note(), "身上无拉霸卷");
  online = 1199;
  EXPECT_EQ(Run(50, 2), "");
  EXPECT_EQ(Note(), "上线时数不足");
  // At 1200 the refusal changes from the online time to the money, which places the limit between
  // 1199 and 1200.
  online = 1200;
  role.FMoney = 88887;
  EXPECT_EQ(Run(50, 2), "");
  EXPECT_EQ(Note(), "金钱不足");
}

// The organisation query keeps the NPC that raised it for the window of its
// answer, over the NPC of an earlier talk.
TEST_F(NpcService2, TheOrganisationQueryKeepsItsNpc) {
  role.SetOwnOrgId(7);
  command.TalkNpcId = 41001;  // an earlier talk's
  Tqm_NPC npc;
  npc.Number = 41288;
  TMib_Effect effect;
  effect.Kind = 27;
  effect.Code = 4;
  effect.Code2 = 2;
  // Called directly because Run passes no source object, and the NPC's number is what is tested
  // here.
  RunNpcService2(effect, &npc);
  EXPECT_EQ(Hex(sent.at(0)), "94 08");
  EXPECT_EQ(command.TalkNpcId, 41288);
}

TEST_F(NpcService2, AHeadquartersBidIsForTheHeadquartersItsNpcNamed) {
  Tqm_TextInputForm input;
  globals.Set(TextInputForm, &input);
  role.SetOwnOrgId(7);
  // Enters the own man, id 5000, as a member of organisation 7.
  orgs.Items(orgs.AddSlot(7))->Members[0] = {5000, 1};
  orgs.HqIndex = 3;  // an earlier query's headquarters
  EXPECT_EQ(Run(3, 4), "");
  EXPECT_EQ(orgs.HqIndex, 4);
  ASSERT_TRUE(input.Asking());
  input.Editor->SetText("500");
  input.Confirm();
  // After the headquarters number 4 comes the typed amount in eight bytes, low byte first: 500 is
  // 0x1F4, hence F4 01 and six zeros.
  EXPECT_EQ(Hex(sent.at(0)), "92 02 04 F4 01 00 00 00 00 00 00");
  // A cancelled bid sends nothing.
  sent.clear();
  Run(3, 4);
  input.CancelPressed();
  EXPECT_TRUE(sent.empty());
}

TEST_F(NpcService2, TheTimedWorkWaitsUnderItsCursor) {
  bool waits = false;
  EXPECT_EQ(Run(12, 3, &waits), "");
  EXPECT_TRUE(waits);
  EXPECT_EQ(cursor.ActionDuration, 3000);
  EXPECT_EQ(cursor.CurrentCursor, 53);
  EXPECT_EQ(scene.Working, 1);
  EXPECT_EQ(scene.WorkStart, qm_NowTime);
}

TEST_F(NpcService2, TheToolGroupsAreAChoiceWithoutARequest) {
  // This sub-service opens a list instead of sending, so the request table above has no row for
  // it.
  EXPECT_EQ(Run(33, 3), "");
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "请选择工具组");
  ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 27u);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().front(), "进阶渔夫工具组");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().back(), "进阶星系伐木工具组");
  // A row is answered (asked, then exchanged) and a hovered row lists its items.
  EXPECT_TRUE(NpcTalkView().TextWindow()->OnSelect());
  EXPECT_TRUE(NpcTalkView().TextWindow()->OnHover());
}

TEST_F(NpcService2, ReservedIdsAndMerchantsMeetTheirGates) {
  // With id 100 code 10 sends nothing, while codes 2 and 12 still work: the gate belongs to the
  // single code, not to the whole table.
  own->Id = 100;
  EXPECT_EQ(Run(10, 1), "");
  EXPECT_EQ(Run(2, 1), "92 01 01");
  bool waits = false;
  Run(12, 1, &waits);
  EXPECT_TRUE(waits);
  // The usual id comes back so that the figure alone decides the next two runs; the organisation
  // is set so that its absence cannot be the reason for the refusal of code 4.
  own->Id = 5000;
  own->Figure = 12;
  role.SetOwnOrgId(7);
  EXPECT_EQ(Run(4, 1), "");
  EXPECT_EQ(Run(45, 1), "A6 08 01");
}

TEST_F(NpcService2, TheArrowsAndTheTrapStartOnceEach) {
  SkillsView skillsView;
  Tqm_MapCtrl map;
  globals.Set(qm_MapCtrl, &map);
  map.OriginX = 320;
  map.OriginY = 640;
  EXPECT_EQ(Run(46, 0), "");
  ASSERT_NE(skillsView.MovingArrow(), nullptr);
  TPelk_MovingArrow* first = skillsView.MovingArrow();
  // Arrow positions are offsets from the map origin: 320 + 800 gives 1120 and 640 + 600 gives
  // 1240.
  EXPECT_EQ(first->Arrows[3].X, 320 + 800);
  EXPECT_EQ(first->Arrows[3].Y, 640 + 600);
  Run(46, 0);
  // A second run must keep the arrows already flying, so the same object is expected, not an equal
  // one.
  EXPECT_EQ(skillsView.MovingArrow(), first);
  // The trap takes the place of a raising NPC of its kinds, which hides.
  TMib_Effect effect;
  effect.Kind = 27;
  effect.Code = 47;
  effect.Code2 = 8;
  Tqm_NPC other, trapNpc;
  other.Number = 41233;
  RunNpcService2(effect, &other);
  EXPECT_EQ(skillsView.MovinGjiguan(), nullptr);
  trapNpc.Number = 41243;
  trapNpc.MapId = 12;
  trapNpc.X = 70;
  trapNpc.Y = 90;
  RunNpcService2(effect, &trapNpc);
  ASSERT_NE(skillsView.MovinGjiguan(), nullptr);
  EXPECT_EQ(skillsView.MovinGjiguan()->Kind, 6);
  EXPECT_EQ(skillsView.MovinGjiguan()->X, 70);
  // NpcId takes the NPC's MapId, 12 here, and not its Number 41243.
  EXPECT_EQ(skillsView.MovinGjiguan()->NpcId, 12);
  EXPECT_EQ(trapNpc.Visible, 0);
  // Frees the arrows and the trap while the local map they were started on still exists.
  FreeMapMovingPics();
}

}  // namespace
}  // namespace npc_service2_test
