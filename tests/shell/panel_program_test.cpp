// The real program, headless, against the loopback server: what the control
// panel and the message log show and send in the game: the map name on the
// panel's information line, the tag buttons' commands, the names of martial
// skills in the log, the jail's closed channels, the quiet channel on a
// cart, the attribute sheet's resistance cap after the third rebirth and
// the places of the merchant sheet's texts.
#include <SDL.h>

#include <string>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "features/items/qm_infoform.h"
#include "features/items/qm_infoform2.h"
#include "features/items/qm_itemform.h"
#include "features/sea/drel_cartmanager.h"
#include "features/skills/qm_wugonform.h"
#include "features/trade/pya_store.h"
#include "features/trade/trade_module.h"
#include "gendata/pictures_look.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "shell/money_buttons_setup.h"
#include "support/hex.h"
#include "support/views/items_view.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_tagbutton.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace panel_program_test {

using Server = loopback::LoopbackServer;

class PanelProgramTest : public ProgramLoopbackTest {
 protected:
  static bool LogHolds(const std::string& line) {
    if (!qm_NoteForm) return false;
    for (const Tqm_NoticeTicker::Notice& n : qm_NoteForm->Notices)
      if (n.text == line) return true;
    for (const std::string& l : qm_NoteForm->Lines)
      if (l.find(line) != std::string::npos) return true;
    for (int32_t i = 0; i < qm_NoteForm->FullTextCount; ++i)
      if (qm_NoteForm->FullTexts[static_cast<size_t>(i)].find(line) != std::string::npos) return true;
    return false;
  }
  // Types a line into the chat line and sends it with Enter once the two
  // seconds between lines have passed; the chat messages (0x04) the server
  // received for it, in hex.
  std::vector<std::string> SendChatLine(const char* utf8) {
    program->Input().InjectText(utf8);
    Step(2);
    const uint32_t last = qm_ControlForm->LastChatTime;
    RunUntil([&] { return qm_NowTime - last > 2100; });
    const size_t mark = server.Received.size();
    program->Input().InjectKey(SDLK_RETURN, true);
    program->Input().InjectKey(SDLK_RETURN, false);
    Step(5);
    return ReceivedOf(0x04, mark);
  }
};

TEST_F(PanelProgramTest, ThePanelNamesTheMapTheOwnCharacterStandsOn) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_NE(qm_ControlForm, nullptr);
  EXPECT_EQ(qm_ControlForm->SceneName, "落霞镇");
  server.MoveOwnTo(1000, 200, 600, 2);
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->MapId == 1000 && !qm_SceneCtrl->SceneWait; }));
  EXPECT_EQ(qm_ControlForm->SceneName, "野外");
}

// The info line's calendar, drawn on the bar's header every frame, lies
// whole in the header's dark recess: behind its last character there is
// neither the header's wooden border nor the map.
TEST_F(PanelProgramTest, TheCalendarLiesWholeInTheBarsHeader) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_NE(qm_ControlForm, nullptr);
  ASSERT_FALSE(qm_ControlForm->BarHidden);
  const std::string calendar = Tqm_ControlForm::CalendarText(qm_SceneCtrl->Month, qm_SceneCtrl->Day,
                                                             qm_SceneCtrl->Period, qm_SceneCtrl->Quarter);
  ASSERT_EQ(calendar.size(), 18u);  // in the GBK bytes the line is drawn from
  Step(2);
  const int32_t left = 386, right = left + 8 * static_cast<int32_t>(calendar.size());
  const int32_t top = qm_ControlForm->Top - 130;
  int32_t ink = 0, other = 0;
  for (int32_t y = top; y < top + 16; ++y)
    for (int32_t x = right - 16; x < right; ++x) {
      const uint16_t c = DXDraw->Surface.Pixel(x, y);
      if (c == 0xFFFF) ++ink;
      else if (c != gendata::kLookInk && c != 0x0000) ++other;
    }
  EXPECT_GT(ink, 10);  // the last character is drawn
  EXPECT_EQ(other, 0);
}

// A new account's tag pages: the panel's buttons show the command panel's
// pictures and names (the first page's 8007 is the sect command window);
// Ctrl+Down turns to the second page.
TEST_F(PanelProgramTest, TheTagButtonsShowTheirCommandsPicturesAndNames) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(qm_ControlForm, nullptr);
  ASSERT_NE(qm_CommandForm, nullptr);
  struct Slot {
    int32_t id;
    const char* name;  // "" where the command panel holds no command
  };
  const auto expect = [](const std::vector<Slot>& slots) {
    for (size_t i = 0; i < qm_ControlForm->TagButtons.size(); ++i) {
      const Tqm_TagButton& b = qm_ControlForm->TagButtons[i];
      if (i >= slots.size()) {
        EXPECT_TRUE(b.Empty) << i;
        continue;
      }
      SCOPED_TRACE(slots[i].id);
      const bool held = *slots[i].name != '\0';
      EXPECT_EQ(b.CommandId, slots[i].id);
      EXPECT_EQ(b.Empty, !held);
      if (held) {
        EXPECT_GE(b.Picture, 0);
        EXPECT_EQ(b.Picture, qm_CommandForm->PictureOfCommand(slots[i].id));
      }
      EXPECT_EQ(Tqm_TagButton::CommandName(b.CommandId), slots[i].name);
    }
  };
  expect({{1000, "千里传音"},
          {2008, "组织队伍"},
          {2009, "招募队员"},
          {2002, "求救"},
          {2006, "参战"},
          {8004, "安全交易"},
          {8007, "门派"},
          {8010, "查询死亡公告"}});
  CtrlKey(SDLK_DOWN);
  ASSERT_EQ(qm_GameSet->TagPage, 2);
  expect({{3002, "设定内力成数"}, {2000, "PK战斗"}, {2007, "观战"}});
}

// The martial skills are named from the skill table wherever a message
// names one.
TEST_F(PanelProgramTest, TheMessagesNameTheMartialSkillsFromTheSkillTable) {
  ASSERT_TRUE(EnterQuietGame());
  struct Case {
    uint8_t code;
    std::string payload;
    const char* line;
  } cases[] = {
      // A book studied: skill, level, proficiency, learning points, essence.
      {0x68, PackWord(1001) + PackWord(5) + PackLong(100) + PackWord(3) + PackWord(80), "研读太祖长拳后，目前的精：80"},
      {0x68, PackWord(1206) + PackWord(2) + PackLong(9) + PackWord(3) + PackWord(75), "研读降龙十八掌后，目前的精：75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    server.SendShort(c.code, c.payload);
    EXPECT_TRUE(RunUntil([&] { return LogHolds(c.line); }, 100));
  }
}

// In a jail the world, sect, organisation and party channels stay closed;
// the quiet channel still goes out.
TEST_F(PanelProgramTest, TheJailClosesThePublicChannels) {
  ASSERT_TRUE(EnterQuietGame());
  server.MoveOwnTo(98, 400, 400, 2);
  ASSERT_TRUE(RunUntil([] { return OwnMan() && OwnMan()->MapNo == 98; }));
  static const std::string kJail = "被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道";
  qm_ControlForm->SelectChannel(0);
  EXPECT_TRUE(SendChatLine(reinterpret_cast<const char*>(u8"放我出去")).empty());
  EXPECT_TRUE(LogHolds(kJail));
  qm_ControlForm->SelectChannel(2);
  EXPECT_EQ(SendChatLine(reinterpret_cast<const char*>(u8"有人吗")).size(), 1u);
}

// Riding a cart seen from inside, the quiet channel goes to the fellow
// passengers on the map instead of the characters in view.
TEST_F(PanelProgramTest, OnACartTheQuietChannelGoesToTheFellowPassengers) {
  ASSERT_NE(EnterTown(), nullptr);
  ASSERT_TRUE(RunUntil([] { return SeaView().CartManager() != nullptr; }));
  TDrel_CartManager& carts = *SeaView().CartManager();
  server.StartDemoCarts();
  ASSERT_TRUE(RunUntil([&] { return carts.FindCart(Server::kDemoCart) >= 0; }));
  server.ArriveDemoCart();
  ASSERT_TRUE(RunUntil([] { return qm_Role1->FCarriageId == Server::kDemoCart; }));
  // A character of the crowd on the map boards too.
  const Tqm_Man* fellow = nullptr;
  for (int32_t i = 0; i < ManManager->GetCount() && !fellow; ++i) {
    const Tqm_Man* m = ManManager->Items(i);
    if (m && m != OwnMan() && m->Id < 300000) fellow = m;
  }
  ASSERT_NE(fellow, nullptr);
  const uint32_t fellowId = static_cast<uint32_t>(fellow->Id);
  server.SendShort(0xB9, std::string(1, '\x04') + PackWord(Server::kDemoCart) + std::string(1, '\0') +
                             PackLong(fellowId) + std::string(1, '\x08'));
  TDrel_Cart& cart = *carts.Items(carts.FindCart(Server::kDemoCart));
  ASSERT_TRUE(RunUntil([&] { return cart.Seats[8] == static_cast<int32_t>(fellowId); }));
  carts.EnterInsideView(cart);
  qm_ControlForm->SelectChannel(2);
  // The line typed, then the chat line's Enter.
  program->Input().InjectText(reinterpret_cast<const char*>(u8"走吧"));
  Step(2);
  const uint32_t last = qm_ControlForm->LastChatTime;
  RunUntil([&] { return qm_NowTime - last > 2100; });
  const size_t mark = server.Received.size();
  ASSERT_TRUE(qm_ControlForm->ChatEdit->OnEnter);
  qm_ControlForm->ChatEdit->OnEnter();
  Step(2);
  const std::vector<std::string> sent = ReceivedOf(0x04, mark);
  ASSERT_EQ(sent.size(), 1u);
  // The attached-item block, the passenger block, the text.
  EXPECT_EQ(sent[0], test_support::Hex(std::string("\x04\x00\x01", 3) + PackLong(fellowId) + "走吧"));
}

// The server's list of the characters past their third rebirth holds the own
// one: the attribute sheet's resistance page shows the higher cap.
TEST_F(PanelProgramTest, TheThirdRebirthRaisesTheResistanceCapOnTheSheet) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(qm_ControlForm, nullptr);
  Click(Centre(&qm_ControlForm->SysButtons[1]));
  Tqm_InfoForm* sheet = ItemsView().AttributeSheet();
  ASSERT_TRUE(sheet && sheet->Visible);
  for (int i = 0; i < 40 && sheet->Page < 4; ++i) {
    Click(Centre(sheet->RightArrow));
    Step(15);
  }
  ASSERT_EQ(sheet->Page, 4);
  // The points left and the cap, drawn at their screen place.
  const TRect cap{506, 350, 570, 366};
  ExpectScreen(cap, "resist_cap_210");
  server.SendShort(
      0xBC, std::string(1, '\x60') + PackLong(20001) + PackLong(static_cast<uint32_t>(Server::LoginReply{}.loginId)));
  ASSERT_TRUE(RunUntil([] { return qm_Role1->ThirdTransformMark != 0; }));
  ExpectScreen(cap, "resist_cap_250");
}

// The side column's buttons each show their window and hide the one shown
// before: the skill panel, the attribute sheet, the inventory, the commands.
TEST_F(PanelProgramTest, TheSideColumnShowsOneOfItsWindowsAtATime) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(qm_ControlForm, nullptr);
  auto shown = [](const Tqm_GrBasic* w) { return w != nullptr && w->Visible; };
  Click(Centre(&qm_ControlForm->SysButtons[0]));
  Step(2);
  ASSERT_TRUE(shown(SkillsView().WugonForm()));
  Click(Centre(&qm_ControlForm->SysButtons[1]));
  Step(2);
  EXPECT_TRUE(shown(ItemsView().AttributeSheet()));
  EXPECT_FALSE(shown(SkillsView().WugonForm()));
  Click(Centre(&qm_ControlForm->SysButtons[Tqm_ControlForm::kInventorySysButton]));
  Step(2);
  EXPECT_TRUE(shown(ItemsView().Inventory()));
  EXPECT_FALSE(shown(ItemsView().AttributeSheet()));
  Click(Centre(&qm_ControlForm->SysButtons[0]));
  Step(2);
  EXPECT_TRUE(shown(SkillsView().WugonForm()));
  EXPECT_FALSE(shown(ItemsView().Inventory()));
  Click(Centre(&qm_ControlForm->SysButtons[3]));
  Step(2);
  EXPECT_TRUE(shown(qm_CommandForm));
  EXPECT_FALSE(shown(SkillsView().WugonForm()));
}

// The attribute button opens the merchant's sheet for a merchant's face and
// the own sheet for any other; opening one sheet hides the inventory but
// leaves the other sheet as it was.
TEST_F(PanelProgramTest, TheAttributeButtonLeavesTheOtherSheetAsItWas) {
  ASSERT_TRUE(EnterQuietScene());
  ASSERT_NE(qm_ControlForm, nullptr);
  auto shown = [](const Tqm_GrBasic* w) { return w != nullptr && w->Visible; };
  Tqm_Man* own = OwnMan();
  const uint8_t face = own->GetFace();
  own->SetFace(140);
  Click(Centre(&qm_ControlForm->SysButtons[1]));
  Step(2);
  ASSERT_TRUE(shown(ItemsView().MerchantSheet()));
  ASSERT_FALSE(shown(ItemsView().AttributeSheet()));
  own->SetFace(face);
  Click(Centre(&qm_ControlForm->SysButtons[Tqm_ControlForm::kInventorySysButton]));
  Step(2);
  ASSERT_TRUE(shown(ItemsView().Inventory()));
  // The inventory's button hid both sheets; the merchant's comes back.
  own->SetFace(140);
  Click(Centre(&qm_ControlForm->SysButtons[1]));
  Step(2);
  EXPECT_TRUE(shown(ItemsView().MerchantSheet()));
  EXPECT_FALSE(shown(ItemsView().Inventory()));
  own->SetFace(face);
  Click(Centre(&qm_ControlForm->SysButtons[1]));
  Step(2);
  EXPECT_TRUE(shown(ItemsView().AttributeSheet()));
  EXPECT_TRUE(shown(ItemsView().MerchantSheet()));
}

// The merchant's sheet centres the name and the middle attribute rows and
// ends the trade skills' numbers at the right edge of their boxes, for the
// texts the opening writes, among them a value the server just sent.
TEST_F(PanelProgramTest, TheMerchantSheetAlignsTheTextsItIsOpenedWith) {
  ASSERT_TRUE(EnterQuietScene());
  ASSERT_NE(qm_ControlForm, nullptr);
  server.SendRoleAttributes({{34, 200}});
  ASSERT_TRUE(RunUntil([] { return qm_Role1->FComposure == 200; }));
  OwnMan()->SetFace(140);
  Click(Centre(&qm_ControlForm->SysButtons[1]));
  Step(2);
  Tqm_InfoForm2* sheet = ItemsView().MerchantSheet();
  ASSERT_TRUE(sheet && sheet->Visible);
  auto textWidth = [](const Tqm_FixedLabel* l) { return static_cast<int32_t>(l->Caption.size()) * l->CharWidth; };
  ASSERT_FALSE(sheet->RoleName->Caption.empty());
  EXPECT_EQ(sheet->RoleName->CaptionX, (128 - textWidth(sheet->RoleName)) / 2);
  ASSERT_EQ(sheet->AttributeValues[5]->Caption, "200");
  EXPECT_EQ(sheet->AttributeValues[5]->CaptionX, (72 - 24) / 2);
  for (size_t k = 0; k < 3; ++k) {
    for (const Tqm_FixedLabel* l : {sheet->SkillLevels[k], sheet->SkillProfs[k]}) {
      ASSERT_FALSE(l->Caption.empty());
      EXPECT_EQ(l->CaptionX + textWidth(l), l->Width) << k;
    }
  }
}

// The two money buttons stand at the top right, their places written to the
// account's file at the start: a button dragged elsewhere keeps its new
// place there, and the next game start puts it back there (a place file cut
// short moves only the buttons it holds whole, with a warning line); a click
// on the first opens the mall, which asks the server for its goods.
TEST_F(PanelProgramTest, TheMoneyButtonsOpenTheMallAndKeepTheirPlaces) {
  ASSERT_TRUE(EnterTownQuietly());
  Tqm_DragButton* mall = MoneyButton(0);
  Tqm_DragButton* other = MoneyButton(1);
  ASSERT_NE(mall, nullptr);
  ASSERT_NE(other, nullptr);
  const std::string file = accountfiles::PrlPath(accountfiles::AccountFile::MoneyButtons,
                                                 static_cast<uint32_t>(qm_StageCtrl->LoginId));
  const auto places = [](int32_t l0, int32_t t0, int32_t l1, int32_t t1) {
    return PackLong(static_cast<uint32_t>(l0)) + PackLong(static_cast<uint32_t>(t0)) +
           PackLong(static_cast<uint32_t>(l1)) + PackLong(static_cast<uint32_t>(t1));
  };
  EXPECT_EQ(ReadAll(file), places(660, 5, 710, 5));
  ASSERT_NE(mall->Picture, -1);
  EXPECT_EQ(other->Width, 44);
  EXPECT_EQ(other->Height, 44);

  const size_t mark = server.Received.size();
  Drag(Centre(other), TPoint{400, 200});
  EXPECT_EQ(other->Left, 378);
  EXPECT_EQ(other->Top, 178);
  EXPECT_EQ(ReadAll(file), places(660, 5, 378, 178));
  Click(Centre(other));
  EXPECT_FALSE(TradeModule::Get().IsMallShown());
  Click(Centre(mall));
  EXPECT_TRUE(TradeModule::Get().IsMallShown());
  EXPECT_EQ(ReceivedOf(0x31, mark), std::vector<std::string>{"31 77"});
  EnsurePyaStore().Close();

  TakeDownMoneyButtons();
  SetUpMoneyButtons();
  ASSERT_NE(MoneyButton(1), nullptr);
  EXPECT_EQ(MoneyButton(1)->Left, 378);
  EXPECT_EQ(MoneyButton(1)->Top, 178);
  EXPECT_EQ(ReadAll(file), places(660, 5, 378, 178));

  WriteAll(file, PackLong(100) + PackLong(120) + PackLong(300));
  TakeDownMoneyButtons();
  SetUpMoneyButtons();
  ASSERT_NE(MoneyButton(0), nullptr);
  EXPECT_EQ(MoneyButton(0)->Left, 100);
  EXPECT_EQ(MoneyButton(0)->Top, 120);
  EXPECT_EQ(MoneyButton(1)->Left, 710);
  EXPECT_EQ(MoneyButton(1)->Top, 5);
  ASSERT_NE(WarningLog, nullptr);
  EXPECT_NE(ReadAll(WarningLog->FilePath()).find("ends inside a record"), std::string::npos);
}

}  // namespace panel_program_test
}  // namespace shelltest
