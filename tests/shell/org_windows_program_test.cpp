// The real program, headless, against the loopback game server: the
// organisation messages open the rank view, the rules (whose edited rule
// goes back to the server when the window is closed), the invitation and
// the members on line, each drawn as in its stored picture; the guardian
// gods' record and the god's token open the god window, whose point
// allocation reaches the server byte for byte. The role notices (0x9D 6)
// name the headquarters' holders, the ninth the sea headquarters, whose
// keeper opens his menu only to a member of the holding organisation.
#include "base/qm_bytes.h"
#include <SDL.h>

#include "features/items/qm_itemform.h"
#include "features/lists/prompt_answers.h"
#include "features/org/qm_askjoinorgform.h"
#include "features/org/qm_orgruleform.h"
#include "features/org/qm_vieworgrankform.h"
#include "features/pets/zor_godangel.h"
#include "graphics/dxsurface.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "ui/drel_form.h"
#include "ui/qm_addbutton.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"

namespace shelltest {
namespace {

std::string OrgEntry(const std::string& name, uint8_t rank, const std::string& title) {
  return std::string(1, static_cast<char>(name.size())) + name + std::string(1, static_cast<char>(rank)) +
         std::string(1, static_cast<char>(title.size())) + title;
}

class OrgWindowsProgramTest : public ProgramLoopbackTest {
 protected:
  // The game with the own role leading organisation 7.
  bool EnterAsLeader() {
    if (!EnterQuietGame()) return false;
    qm_Role1->SetOwnOrgId(7);
    Tqm_Organization* org = qm_OrgManager->Items(qm_OrgManager->AddSlot(7));
    org->Name = "GreenHall";
    org->Members[0] = {static_cast<uint32_t>(OwnMan()->Id), 1};
    return true;
  }
  // Presses a button whose picture the sample data does not hold (a click
  // hits only a picture's opaque pixels): the press goes to the button.
  void Press(Tqm_Button* b) {
    const TPoint p = Centre(b);
    program->Input().InjectMouseMove(p.X, p.Y);
    Step(2);
    b->MouseDown(0, p.X, p.Y);
    Step(2);
  }
};

TEST_F(OrgWindowsProgramTest, OrganisationMessagesOpenTheirWindows) {
  ASSERT_TRUE(EnterAsLeader());
  // 88: the rank view.
  server.SendShort(0x58, PackWord(3) + Int64ToBytes(1234567890123) + PackWord(15) + OrgEntry("Boss", 1, "Chief") +
                             OrgEntry("Aide", 2, "") + OrgEntry("Scout", 4, ""));
  ASSERT_TRUE(
      RunUntil([] { return OrgView().ViewOrgRankForm() && OrgView().ViewOrgRankForm()->Visible; }, 50));
  ExpectScreen(TRect{65, 37, 757, 537}, "org_rank_view");
  size_t mark = server.Received.size();
  Click(Centre(OrgView().ViewOrgRankForm()->CloseButton));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0x24, mark).empty(); }, 50));
  EXPECT_EQ(ReceivedOf(0x24, mark), std::vector<std::string>{"24 05 01"});
  EXPECT_EQ(OrgView().ViewOrgRankForm(), nullptr);

  // 89: the rules; rule 2 edited, then the window closed.
  server.SendShort(0x59, std::string("\x01\x07" "Be kind", 9) + std::string("\x02\x05" "Share", 7));
  ASSERT_TRUE(RunUntil([] { return OrgView().OrgRuleForm() && OrgView().OrgRuleForm()->Visible; }, 50));
  ExpectScreen(TRect{65, 37, 757, 537}, "org_rules");
  Tqm_OrgRuleForm& rules = *OrgView().OrgRuleForm();
  rules.RowClick(2);
  ASSERT_NE(rules.Editor, nullptr);
  rules.Editor->Memo->Lines = {"Share all"};
  Press(rules.Editor->OkButton);
  EXPECT_EQ(rules.Modified, 1);
  Step(20);
  mark = server.Received.size();
  Click(Centre(rules.CloseButton));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0x24, mark).empty(); }, 50));
  std::string expected = "46 01 07 " + test_support::Hex("Be kind") + " 02 09 " + test_support::Hex("Share all");
  for (int r = 3; r <= 15; ++r) expected += " " + test_support::Hex(std::string{static_cast<char>(r), '\0'});
  EXPECT_EQ(ReceivedOf(0x46, mark), std::vector<std::string>{expected});

  // 84: the invitation of a player on line, answered yes to him.
  server.SendLong(0x40, loopback::Players({{.id = 4242, .name = "Ann"}}));
  ASSERT_TRUE(RunUntil([] { return qm_PlayerManager && qm_PlayerManager->Find(4242); }, 50));
  std::string record(1807, '\0');
  record[0] = 9;
  record.replace(1, 9, "BlueCourt");
  record[21] = 3;
  record.replace(22, 3, "Ann");
  server.SendLong(0x54, PackLong(4242) + record);
  ASSERT_TRUE(RunUntil([] { return OrgView().AskJoinOrgForm() && OrgView().AskJoinOrgForm()->Visible; }, 50));
  ExpectScreen(TRect{109, 49, 719, 499}, "org_invitation");
  mark = server.Received.size();
  Press(OrgView().AskJoinOrgForm()->YesButton);
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0x4F, mark).empty(); }, 50));
  EXPECT_EQ(ReceivedOf(0x4F, mark), std::vector<std::string>{"4F 01 92 10 00 00"});

  // 92: the members on line.
  server.SendShort(0x5C, OrgEntry("Boss", 1, "Chief") + OrgEntry("Aide", 2, "Hand"));
  ASSERT_TRUE(RunUntil([] { return OrgView().OrgManOnLine() && OrgView().OrgManOnLine()->Visible; }, 50));
  ExpectScreen(TRect{230, 65, 699, 435}, "org_members_online");
  EXPECT_EQ(OrgView().OrgManOnLine()->Count(), 2);
  Click(Centre(OrgView().OrgManOnLine()->CloseButton));
  ASSERT_TRUE(RunUntil([] { return OrgView().OrgManOnLine() == nullptr; }, 20));
}

TEST_F(OrgWindowsProgramTest, GuardianGodPointsReachTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  // The mouse has not moved yet: resting at the screen's edge it scrolls the
  // view a step each frame, so the map under the window's corners would
  // depend on how many frames the server's messages took. Mid-screen, and
  // the view centred on the own character, it stays put.
  program->Input().InjectMouseMove(400, 300);
  Step(2);
  qm_MapCtrl->CenterOn(OwnMan()->GetX(), OwnMan()->GetY());
  Step(2);
  // 169/186: god 1 empty; god 2 of kind 1 at level 3 with 5 points, its
  // attributes at levels 2, 5, 7, 0, 3, 1.
  std::string gods(48, '\0');
  gods[24] = 1;
  gods[25] = 3;
  const char attributes[] = {2, 5, 7, 0, 3, 1};
  for (int n = 0; n < 6; ++n) gods[24 + 2 + n] = attributes[n];
  gods[24 + 8] = 40;
  gods[24 + 9] = 85;
  gods[24 + 10] = 5;
  server.SendShort(0xA9, std::string(1, static_cast<char>(186)) + gods);
  ASSERT_TRUE(RunUntil([] { return ListsView().DeitySlotToFill(1).Kind == 1; }, 50));
  // The god's token (37185 + kind) used from the inventory's third page
  // opens the window on the god that holds the kind: the second one.
  constexpr uint16_t kToken = 37186;
  RoleItemRec& token = qm_Role1->Bags[2][static_cast<size_t>(qm_Role1->UsedSlots[2])];
  token = RoleItemRec{};
  token.ItemId = kToken;
  token.Known = 1;
  ++qm_Role1->UsedSlots[2];
  ++qm_Role1->ItemCounts[2];
  ++qm_Role1->ItemTotal;
  CtrlKey(SDLK_3);
  ASSERT_TRUE(RunUntil([] { return ItemsView().Inventory() && ItemsView().Inventory()->Visible; }, 20));
  Click(Centre(ItemsView().Inventory()->Tabs[3]));
  Tqm_ItemImage* slot = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (Tqm_ItemImage* s : ItemsView().Inventory()->ItemSlots)
          if (s->ShownId == kToken) slot = s;
        return slot != nullptr;
      },
      20));
  const TPoint at = Centre(slot);
  program->Input().InjectMouseMove(at.X, at.Y);
  Step(2);
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, at.X, at.Y);
  Step();
  program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, at.X, at.Y);
  ASSERT_TRUE(RunUntil([] { return PetsView().GodAngelForm() && PetsView().GodAngelForm()->Visible; }, 20));
  EXPECT_EQ(ListsView().CurrentDeitySlot(), 2);
  ExpectScreen(TRect{250, 60, 695, 470}, "guardian_god");
  Click(Centre(PetsView().GodAngelForm()->Buttons[6]));
  ASSERT_TRUE(
      RunUntil([] { return PetsView().GodAngelPointForm() && PetsView().GodAngelPointForm()->Visible; }, 20));
  TZor_God_Angel_Point& points = *PetsView().GodAngelPointForm();
  for (int n : {1, 1, 6}) {
    Press(points.AddButtons[static_cast<size_t>(n)]);
    Step(5);
  }
  EXPECT_EQ(points.Pending[1], 2);
  EXPECT_EQ(points.Pending[6], 1);
  ExpectScreen(TRect{300, 60, 598, 414}, "guardian_god_points");
  const size_t mark = server.Received.size();
  Press(points.ConfirmButton);
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Visible; }, 20));
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0x31, mark).empty(); }, 50));
  EXPECT_EQ(ReceivedOf(0x31, mark), std::vector<std::string>{"31 93 02 02 00 00 00 00 01"});
  EXPECT_EQ(PetsView().GodAngelPointForm(), nullptr);
}


// The own organisation (7) holds the sea headquarters while the ninth holder
// of the role notices names it; a list of eight leaves the holder.
TEST_F(OrgWindowsProgramTest, TheSeaHeadquartersMenuIsForItsHolder) {
  ASSERT_TRUE(EnterAsLeader());
  const auto sendHolders = [&](uint8_t n, uint16_t ninth) {
    std::string payload{static_cast<char>(6), static_cast<char>(n)};
    for (uint8_t i = 1; i <= n; ++i) payload += PackWord(i == 9 ? ninth : static_cast<uint16_t>(20 + i));
    server.SendShort(0x9D, payload);
  };
  const auto menuShown = [] {
    const TDrel_Form* form = NpcTalkView().TextWindow();
    return form && form->Visible && form->Title() == "海上总坛";
  };
  const struct {
    const char* what;
    uint8_t count;
    uint16_t ninth;
    bool menu;
  } cases[] = {
      {"the own organisation holds it", 9, 7, true},
      {"another organisation holds it", 9, 8, false},
      {"a list of eight keeps the holder", 8, 0, false},
      {"the own organisation again", 9, 7, true},
      {"nobody holds it", 9, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sendHolders(c.count, c.ninth);
    ASSERT_TRUE(RunUntil([] { return qm_OrgManager->HqHolders[7] == 28; }, 50));
    if (NpcTalkView().TextWindow()) NpcTalkView().TextWindow()->Close();
    qm_NoteForm->Notices.clear();
    SceneHooks.RunNpcServiceCode(132, nullptr);
    Step();
    EXPECT_EQ(menuShown(), c.menu);
    const std::string last = qm_NoteForm->Notices.empty() ? "" : qm_NoteForm->Notices.back().text;
    EXPECT_EQ(last, c.menu ? "" : "你不是海上总坛组织人员");
    qm_OrgManager->HqHolders[7] = 0;
  }
}

}  // namespace
}  // namespace shelltest
