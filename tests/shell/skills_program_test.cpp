// The real program, headless, in the game against the loopback server: a
// click on a row of the practice window sends the practice request (0x63),
// the server's practice step (0x70) updates the row, and 5000 ms later the
// window sends the next request by itself, until a press on the map. And a
// self-made art from the server's opening to the final request, its
// windows worked with the mouse: the lights dragged into their slots, the
// preview opened, replayed and left by its buttons.
#include "base/qm_bytes.h"
#include "features/skills/drel_buildlight.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/drel_wugonpop.h"
#include "features/skills/zor_kfdemo.h"
#include "gamedata/gb_big5.h"
#include "gamedata/item_table.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "program_loopback_fixture.h"
#include "support/global_guard.h"
#include "support/views/skills_view.h"
#include "ui/qm_messageform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using SkillsProgramTest = ProgramLoopbackTest;

TEST_F(SkillsProgramTest, PractiseRepeatsEveryFiveSecondsUntilAPressOnTheMap) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(KFManager, nullptr);
  Tqm_Role& role = *qm_Role1;
  ASSERT_EQ(role.FSkills[0].SkillId, 1001);
  // The demo role's first skill is an internal art (kind 6) it has learnt.
  gamedata::SkillAttr attr;
  attr.Bytes[0] = 1001 & 0xFF;
  attr.Bytes[1] = 1001 >> 8;
  attr.Bytes[7] = 6;
  const int32_t at = KFManager->IndexOfSkill(1001);
  if (at >= 0) KFManager->Attributes[static_cast<size_t>(at)] = attr;
  else KFManager->Attributes.push_back(attr);
  role.FSecondSkills[5] = {40, 10};
  role.FSpecialSkills[5] = 1001;  // and has it equipped
  role.FLearnPoints = 50;

  TDrel_DrillWugon* window = OpenPracticeWindow();
  ASSERT_NE(window, nullptr);
  window->SetVisible(true);
  const TRect r = window->ScreenRect();
  const TPoint row{r.Left + 20, r.Top + TDrel_DrillWugon::kRowsTop + 5};
  Click(row);
  const auto requests = [this] { return server.PracticeRequests.size(); };
  ASSERT_TRUE(RunUntil([&] { return requests() == 1; }));
  EXPECT_EQ(server.PracticeRequests[0].skill, 1001);
  EXPECT_EQ(server.PracticeRequests[0].kind, 5);
  // The step arrives: the row and the role take the new proficiency.
  ASSERT_TRUE(RunUntil([&] { return DrillWugon && DrillWugon->Skills[0].Proficiency == 10; }));
  EXPECT_EQ(role.FSkills[0].Exp, 10u);
  EXPECT_EQ(qm_Cursor->CurrentCursor, 45);
  // Nothing more until 5000 ms have passed; then the next request goes out.
  Step(20);
  EXPECT_EQ(requests(), 1u);
  clock->Advance(5001);
  ASSERT_TRUE(RunUntil([&] { return requests() == 2; }));
  ASSERT_TRUE(RunUntil([&] { return DrillWugon && DrillWugon->Skills[0].Proficiency == 20; }));

  // A press on the map ends the cycle: no request after the next 5000 ms.
  Click(TPoint{100, 300});
  EXPECT_EQ(DrillWugon->Idle, 1);
  clock->Advance(5001);
  Step(30);
  EXPECT_EQ(requests(), 2u);
  ASSERT_NE(DrillWugon, nullptr);
  DrillWugon->Stop();
  EXPECT_EQ(DrillWugon, nullptr);
}

// The practice window's caption switches the automatic essence restore:
// its box explains it, its closing announces it, and an essence short of the
// cap uses the essence items of the quick-use bar at once and at every later
// fall; switched off, essence falls use nothing.
TEST_F(SkillsProgramTest, TheAutomaticEssenceRestoreUsesTheQuickBarsEssenceItems) {
  ASSERT_TRUE(EnterQuietGame());
  Tqm_Role& role = *qm_Role1;
  // The first item of the bag restores 5 essence (its first effect).
  int container = 0, slot = -1;
  for (int c = 1; c <= 4 && slot < 0; ++c)
    for (int i = 0; i < role.UsedOf(c) && slot < 0; ++i)
      if (role.Slot(c, i).ItemId != 0) container = c, slot = i;
  ASSERT_GE(slot, 0);
  const uint16_t pill = role.Slot(container, slot).ItemId;
  const uint16_t at = gamedata::ItemIndexOfId(pill);
  ASSERT_GT(at, 0);
  gamedata::ItemDataRec essence = gamedata::ItemRecords[at];
  essence.SetEffect(0, 22, 5);
  test_support::ScopedGlobal<gamedata::ItemDataRec> record(gamedata::ItemRecords[at], essence);
  ASSERT_TRUE(role.PlaceOnShortcutBar(container, slot));
  role.FMaxEssence = 600;  // the cap: below 80
  role.FEssence = 50;
  const auto uses = [this, pill] {
    size_t n = 0;
    for (const auto& m : server.Received) n += m.code == 0x0B && m.payload.size() >= 2 &&
                                              static_cast<uint8_t>(m.payload[0]) == (pill & 0xFF) ? 1 : 0;
    return n;
  };
  TDrel_DrillWugon* window = OpenPracticeWindow();
  ASSERT_NE(window, nullptr);
  window->SetVisible(true);
  const TRect r = window->ScreenRect();
  const TPoint caption{r.Left + 30, r.Top + 30};
  Click(caption);
  EXPECT_EQ(DrillWugon->AutoRestoreCaption, "取消补精");
  ASSERT_TRUE(RunUntil([] { return qm_MessageForm && qm_MessageForm->Visible; }, 20));
  EXPECT_EQ(qm_MessageForm->Caption, "请把要补精的物品放置快捷列，系统会自动由快捷列扣除物品补精");
  ASSERT_TRUE(RunUntil([&] { return uses() == 1; }));
  Click(Centre(qm_MessageForm->OkButton));
  ASSERT_TRUE(RunUntil([] { return !qm_MessageForm->Visible; }, 20));
  const auto noted = [](const std::string& line) {
    for (int32_t i = 0; i < qm_NoteForm->FullTextCount; ++i)
      if (qm_NoteForm->FullTexts[static_cast<size_t>(i)] == line) return true;
    for (const auto& n : qm_NoteForm->Notices)
      if (n.text == line) return true;
    return false;
  };
  EXPECT_TRUE(noted("自动补精启动，若要停止请按「取消补精」"));
  // Switched off, an essence fall below the cap uses nothing.
  Click(caption);
  EXPECT_EQ(DrillWugon->AutoRestoreCaption, "自动补精");
  const size_t before = uses();
  role.FEssenceSkip = 0;
  role.SetAttribute(22, 40);
  Step(5);
  EXPECT_EQ(uses(), before);
  DrillWugon->Stop();
}

// A known player's invitation to practise together: the yes goes back, the
// server's start shows cursor 78, and its end 8000 ms later names the
// inviter to the server. While the question waits, a window that turns
// modal stops the martial practice.
TEST_F(SkillsProgramTest, PractisingTogetherEndsWithTheInvitersId) {
  ASSERT_TRUE(EnterQuietGame());
  constexpr int32_t kInviter = 20002;
  qm_PlayerManager->Ensure(kInviter)->SetName("Fin");
  const std::string invite = std::string(1, '\x01') + PackLong(kInviter);
  const auto hex = [](const std::string& bytes) { return test_support::Hex(bytes); };

  ASSERT_NE(OpenPracticeWindow(), nullptr);
  server.SendShort(0xB5, invite);
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Asking(); }, 100));
  AskTextPlain("?", [](bool, const std::string&) {});
  EXPECT_EQ(DrillWugon, nullptr);
  Click(Centre(TextInputForm->CancelButton));
  ASSERT_TRUE(RunUntil([] { return !qm_MenuHandler->Modal; }, 100));

  server.SendShort(0xB5, invite);
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm->Asking(); }, 100));
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([&] { return !ReceivedStartingWith(0x94, std::string(1, '\x02')).empty(); }, 100));
  EXPECT_EQ(ReceivedStartingWith(0x94, std::string(1, '\x02')).back(),
            hex(std::string("\x94\x02", 2) + PackLong(kInviter) + std::string(1, '\x01')));
  server.SendShort(0xB5, std::string(1, '\x02'));
  ASSERT_TRUE(RunUntil([] { return qm_Cursor->CurrentCursor == 78; }, 100));
  Step(10);
  EXPECT_TRUE(ReceivedStartingWith(0x94, std::string(1, '\x03')).empty());
  clock->Advance(8001);
  ASSERT_TRUE(RunUntil([&] { return !ReceivedStartingWith(0x94, std::string(1, '\x03')).empty(); }, 100));
  EXPECT_EQ(ReceivedStartingWith(0x94, std::string(1, '\x03')),
            std::vector<std::string>{hex(std::string("\x94\x03", 2) + PackLong(kInviter))});
}

TEST_F(SkillsProgramTest, ASelfMadeArtEndsInItsCreationRequest) {
  ASSERT_TRUE(EnterQuietGame());
  Tqm_Role& role = *qm_Role1;
  // The first art's requirements; a palm art at level 180 as the reference.
  role.FCombatExp = 5000000;
  role.FSecondSkills[5].Level = 60;
  role.FSecondSkills[11].Level = 100;
  role.FFame = 2000;
  role.FWorldExp = 2000;
  role.FComprehension = 45;
  role.FLearnPoints = 65200;
  role.Equip[5].ItemId = 0;
  role.FSkills[0] = RoleSkillRec{0, 180, 0, 1500};
  role.FSpecialSkills[11] = 1500;  // the palm art in use
  gamedata::SkillAttr attr;
  attr.Bytes[0] = 1500 & 0xFF;
  attr.Bytes[1] = 1500 >> 8;
  attr.Bytes[7] = 12;
  const int32_t at = KFManager->IndexOfSkill(1500);
  if (at >= 0) KFManager->Attributes[static_cast<size_t>(at)] = attr;
  else KFManager->Attributes.push_back(attr);
  const auto received = [this](const std::string& bytes) {
    for (const auto& m : server.Received)
      if (m.code == static_cast<uint8_t>(bytes[0]) && m.payload == bytes.substr(1)) return true;
    return false;
  };
  // A question is answered with its OK button.
  const auto confirm = [this] {
    ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Asking() && qm_OKCancelForm->Visible; }, 20));
    Click(Centre(qm_OKCancelForm->OkButton));
    // The pressed look ends after 250 ms, and the dialog goes with it.
    clock->Advance(300);
    EXPECT_TRUE(RunUntil([] { return !qm_OKCancelForm->Visible; }, 5));
  };
  // The windows are worked with the mouse: a drop-down row, then the
  // window's own button.
  const auto pick = [this](TDrel_MainWugon& w, int32_t row, Tqm_Button* button) {
    Click(Centre(w.DropDownButton));
    ASSERT_TRUE(w.Pop && w.Pop->Visible);
    Click(TPoint{w.Pop->Left + 20, w.Pop->Top + 22 + 20 * row + 8});
    if (button) Click(Centre(button));
  };
  server.SendShort(0xB6, std::string{18, 0});
  ASSERT_TRUE(RunUntil([] { return SkillsView().MainWugon() != nullptr; }));
  pick(*SkillsView().MainWugon(), 0, SkillsView().MainWugon()->ConfirmButton);
  ASSERT_TRUE(RunUntil([] { return SkillsView().MainWugon() && SkillsView().MainWugon()->Mode == 2; }, 5));
  pick(*SkillsView().MainWugon(), 3, SkillsView().MainWugon()->ConfirmButton);
  confirm();
  ASSERT_TRUE(RunUntil([&] { return received(std::string{'\x96', 0x0D, 11}); }));
  ASSERT_TRUE(RunUntil([this] {
    for (const auto& m : server.Received)
      if (m.code == 0x30) return true;
    return false;
  }));

  server.SendShort(0xB6, std::string{7, 1, 1});
  ASSERT_TRUE(RunUntil([] { return SkillsView().MainWugon() && SkillsView().MainWugon()->Mode == 3; }));
  pick(*SkillsView().MainWugon(), 0, nullptr);
  EXPECT_EQ(SkillsView().MainWugon()->ReferenceId, 1500);
  // The chosen reference gives the name editor the keys: the name is typed,
  // blanks around it and all (more than 14 bytes are not taken).
  ASSERT_NE(SkillsView().MainWugon()->NameEditor, nullptr);
  EXPECT_EQ(qm_MenuHandler->Active, SkillsView().MainWugon()->NameEditor);
  program->Input().InjectText(reinterpret_cast<const char*>(u8" 青龙一二三四五六七"));
  Step(2);
  EXPECT_EQ(SkillsView().MainWugon()->NameText(), " 青龙一二三四");
  for (int i = 0; i < 4; ++i) {
    program->Input().InjectKey(SDLK_BACKSPACE, true);
    Step();
    program->Input().InjectKey(SDLK_BACKSPACE, false);
    Step();
  }
  EXPECT_EQ(SkillsView().MainWugon()->NameText(), " 青龙");
  Click(Centre(SkillsView().MainWugon()->NextButton));
  ASSERT_TRUE(RunUntil([] { return SkillsView().BuildLight() != nullptr; }, 5));
  ASSERT_NE(SkillsView().LightForm(), nullptr);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 11);

  // Four lights are dragged from the grid into the slots, a sound is picked
  // from the bar's list.
  const auto cell = [](int32_t i) { return TPoint{66 + 84 * ((i - 1) % 8) + 40, (i <= 8 ? 204 : 288) + 40}; };
  const auto slot = [](int32_t k) { return TPoint{120 + 160 * (k - 1) + 40, 98 + 40}; };
  const int32_t cells[4] = {1, 2, 5, 16};
  for (int32_t k = 1; k <= 4; ++k) Drag(cell(cells[k - 1]), slot(k));
  EXPECT_EQ(SkillsView().BuildLight()->SlotLights, (std::array<int32_t, 4>{1, 2, 5, 16}));
  TDrel_LightForm& bar = *SkillsView().LightForm();
  Click(Centre(bar.SoundButton));
  ASSERT_TRUE(bar.SoundList && bar.SoundList->Visible);
  Click(TPoint{bar.SoundList->Left + 20, bar.SoundList->Top + 22 + 8});
  ASSERT_FALSE(bar.ChosenSound.empty());

  // The preview replaces the light screen; its close button leaves it and
  // the bar comes back.
  Click(Centre(bar.PreviewButton));
  ASSERT_NE(SkillsView().KFDemo(), nullptr);
  ASSERT_NE(SkillsView().EditLight(), nullptr);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 10);
  EXPECT_FALSE(bar.Visible);
  ASSERT_TRUE(RunUntil([] { return SkillsView().EditLight()->StepIndex > 5; }, 100));
  Click(Centre(SkillsView().KFDemo()->ReplayButton));
  EXPECT_LT(SkillsView().EditLight()->StepIndex, 3);  // played again from the start
  Click(Centre(SkillsView().KFDemo()->CloseButton));
  EXPECT_EQ(SkillsView().KFDemo(), nullptr);
  EXPECT_EQ(SkillsView().EditLight(), nullptr);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 11);
  ASSERT_EQ(SkillsView().LightForm(), &bar);
  EXPECT_TRUE(bar.Visible);

  const char sound = static_cast<char>(bar.SoundNumber);
  Click(Centre(bar.FinishButton));
  confirm();
  const std::string expected = std::string{'\x96', 0x04, static_cast<char>(1500 & 0xFF), static_cast<char>(1500 >> 8), 11,
                                           1, 2, 5, 16, sound} + GbToBig5("青龙", IsSimplifiedMode(false));
  ASSERT_TRUE(RunUntil([&] { return received(expected); }));
  EXPECT_EQ(SkillsView().LightForm(), nullptr);
  Step(5);
}

// The partner's joint art setting (182/7, phase 2 won, another player its
// creator) shows its confirm and drop-down buttons and no close box; Esc
// lets the partner out: the joint art is given up (0x96 0x0A) and the game
// takes input again.
TEST_F(SkillsProgramTest, ThePartnerLeavesTheJointArtSettingByEsc) {
  ASSERT_TRUE(EnterQuietGame());
  const auto own = static_cast<int32_t>(OwnManOrRoleId());
  server.SendShort(0xB6, std::string{'\x07', '\x02', '\x01'} + PackLong(20001) + PackLong(own));
  ASSERT_TRUE(RunUntil([] { return SkillsView().MainWugon() && SkillsView().MainWugon()->Visible; }, 100));
  TDrel_MainWugon& w = *SkillsView().MainWugon();
  EXPECT_EQ(w.Side, 2);
  EXPECT_EQ(w.CloseButton, nullptr);
  ASSERT_TRUE(qm_MenuHandler->Modal);
  ASSERT_EQ(qm_MenuHandler->ModalRoot, &w);
  const size_t before = ReceivedStartingWith(0x96, std::string(1, '\x0A')).size();
  program->Input().InjectKey(SDLK_ESCAPE, true);
  Step();
  program->Input().InjectKey(SDLK_ESCAPE, false);
  ASSERT_TRUE(RunUntil([] { return SkillsView().MainWugon() == nullptr && !qm_MenuHandler->Modal; }, 100));
  ASSERT_TRUE(RunUntil([&] { return ReceivedStartingWith(0x96, std::string(1, '\x0A')).size() == before + 1; }, 100));
}

}  // namespace
}  // namespace shelltest
