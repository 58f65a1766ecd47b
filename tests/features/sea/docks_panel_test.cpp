// The shipyard's bottom panel beside the control panel: its chat line goes
// out through the control panel's, its channel button and channel list keep
// both panels on one channel, the whisper-target choice reaches it, the part
// order window hides and shows its chat controls, and hiring a worker asks
// through the one-line input that suggests the players nearby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/drel_buildship.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_channelpop.h"
#include "features/sea/drel_doshipitem.h"
#include "graphics/qm_editor.h"
#include "support/seen_men.h"
#include "support/views/org_view.h"
#include "support/views/sea_view.h"
#include "ui/controlform_fixture.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_selecttalkerform.h"
#include "ui/qm_textinputform.h"

namespace docks_panel_test {

class YardPanelTest : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    globals.Keep(DrelTextInputForm, qm_SelectTalkerForm, TextInputForm);
    DrelTextInputForm = nullptr;
    qm_SelectTalkerForm = nullptr;
    TextInputForm = nullptr;
  }
  void TearDown() override {
    CloseBuildStock();
    SeaView().FreeBuildShip();
    if (DrelTextInputForm) DrelTextInputForm->Close();
    handler.ResetForms();
    ControlFormTest::TearDown();
  }
  // The own character's yard for a ship of the class, opened on the
  // control panel's channel; two orderable parts.
  TDrel_BuildStock& OpenPanel(uint8_t shipClass, int32_t channel = 2) {
    panel->ChannelButton.SetChoice(channel);
    SeaView().PlaceBuildShip(std::make_unique<TDrel_BuildShip>(false));
    SeaView().BuildShip()->ShipClass = shipClass;
    SeaView().BuildShip()->CaptainId = 7;
    ShipItemRec gun;
    gun.Id = 20;
    gun.Name = "gun";
    gun.NewDurability = 9;
    gun.Kind = 6;
    SeaView().BuildShip()->ShipItems.Items = {gun};
    SeaView().BuildShip()->EnterYard();
    EXPECT_NE(SeaView().BuildStock(), nullptr);
    return *SeaView().BuildStock();
  }
  bool LowerRowShown() const {
    return SeaView().BuildStock()->LowerBackButton->Visible || SeaView().BuildStock()->LowerOnButton->Visible;
  }
};

TEST_F(YardPanelTest, ThePanelStartsOnTheControlPanelsChannelWithItsChatLineFocused) {
  TDrel_BuildStock& p = OpenPanel(2, 4);
  EXPECT_EQ(p.ChannelButton->Value, 4);
  EXPECT_EQ(p.ChannelButton->Caption, panel->ChannelButton.Caption);
  EXPECT_EQ(handler.Active, p.ChatLine);
  EXPECT_EQ(p.ChatLine->MaxLength, 84);
  EXPECT_NE(handler.ZOrder.IndexOf(p.ChannelList), -1);
  EXPECT_EQ(p.ChannelList->OwnerKind, 1);
  // Closing the panel takes its channel list out of the window manager.
  TDrel_ChannelPop* list = p.ChannelList;
  CloseBuildStock();
  EXPECT_EQ(handler.ZOrder.IndexOf(list), -1);
}

// Both panels step together; a class-1 ship's lower row stays hidden after
// the click (activating the chat line shows the whole panel again).
TEST_F(YardPanelTest, TheChannelButtonStepsBothPanels) {
  for (const uint8_t shipClass : {1, 3}) {
    SCOPED_TRACE(shipClass);
    TDrel_BuildStock& p = OpenPanel(shipClass, 0);
    EXPECT_EQ(LowerRowShown(), shipClass != 1);
    for (int32_t i = 1; i <= 7; ++i) {
      p.ChannelButton->MouseDown(0, 0, 0);
      EXPECT_EQ(p.ChannelButton->Value, i % 7);
      EXPECT_EQ(panel->ChannelButton.Value, i % 7);
      EXPECT_EQ(panel->ChannelButton.Caption, p.ChannelButton->Caption);
      EXPECT_EQ(handler.Active, p.ChatLine);
      EXPECT_EQ(LowerRowShown(), shipClass != 1);
    }
    CloseBuildStock();
    SeaView().FreeBuildShip();
  }
}

// A row of the panel's channel list sets the channel of both panels; the
// private channel opens the whisper-target window's empty name line; the
// area above the rows picks nothing.
TEST_F(YardPanelTest, TheChannelListPicksARowForThePanel) {
  Tqm_SelectTalkerForm talker;
  qm_SelectTalkerForm = &talker;
  talker.NameEdit->SetText("old");
  TDrel_BuildStock& p = OpenPanel(1);
  TDrel_ChannelPop& list = *p.ChannelList;
  EXPECT_EQ(list.Left, 152);
  EXPECT_EQ(list.Top, 322);
  struct Case {
    int32_t y;
    int32_t channel;  // -1: unchanged
  } cases[] = {{list.Top + 2, -1}, {list.Top + 14 + 18 * 5 + 3, 5}, {list.Top + 14 + 3, 0}, {list.Top + 14 + 18 + 3, 1}};
  int32_t channel = p.ChannelButton->Value;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    handler.MouseX = list.Left + 20;
    handler.MouseY = c.y;
    list.MouseDown(0, handler.MouseX, handler.MouseY);
    if (c.channel >= 0) channel = c.channel;
    EXPECT_EQ(p.ChannelButton->Value, channel);
    EXPECT_EQ(panel->ChannelButton.Value, channel);
    EXPECT_FALSE(LowerRowShown());
  }
  EXPECT_EQ(talker.NameEdit->Text, "");
  EXPECT_EQ(handler.Active, talker.NameEdit);
  handler.RemoveForm(&talker);
  handler.Forget(&talker);
}

// Enter hands the line to the control panel; the panel's line is emptied
// exactly when the control panel sent (and emptied) its own.
TEST_F(YardPanelTest, EnterSendsThroughTheControlPanel) {
  TDrel_BuildStock& p = OpenPanel(2, 2);
  p.ChatLine->SetText("hi");
  qm_NowTime += 2000;
  p.ChatLine->OnEnter();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"04 00 00 68 69"});
  EXPECT_EQ(p.ChatLine->Text, "");
  // A line held back (too soon after the last) stays in both lines.
  sent.clear();
  p.ChatLine->SetText("again");
  qm_NowTime += 500;
  p.ChatLine->OnEnter();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(p.ChatLine->Text, "again");
  EXPECT_EQ(panel->ChatEdit->Text, "again");
  // Page Up brings back the control panel's last line.
  p.ChatLine->SetText("");
  p.ChatLine->OnPageUp();
  EXPECT_EQ(p.ChatLine->Text, panel->ChatEdit->Text);
}

// The whisper-target choice names the talk target through the panel; a
// name not on line gives the note alone and keeps the channel.
TEST_F(YardPanelTest, TheTalkTargetIsSetByNameOrNoted) {
  TDrel_BuildStock& p = OpenPanel(2, 0);
  panel->WhisperTargetId = 0;
  p.SetTalkTarget("nobody");
  EXPECT_EQ(Notes(), std::vector<std::string>{" 不在游戏中"});
  EXPECT_EQ(p.ChannelButton->Value, 0);
  EXPECT_EQ(panel->WhisperTargetId, 0);
  p.SetTalkTarget("阿青");
  EXPECT_EQ(panel->WhisperTargetId, 31);
  EXPECT_EQ(LastTalkLine(), "交谈对象设为 阿青");
  EXPECT_EQ(p.ChannelButton->Value, 1);
  EXPECT_EQ(panel->ChannelButton.Value, 1);
}

// The order window hides the chat controls and the rows' forward buttons;
// closing it shows them again, the lower row only for ships above class 1.
TEST_F(YardPanelTest, ThePartOrderWindowHidesTheChatControlsWhileOpen) {
  for (const uint8_t shipClass : {1, 2}) {
    SCOPED_TRACE(shipClass);
    TDrel_BuildStock& p = OpenPanel(shipClass);
    SeaView().BuildShip()->OpenPartOrder();
    ASSERT_NE(SeaView().DoShipItem(), nullptr);
    for (Tqm_GrBasic* w : std::vector<Tqm_GrBasic*>{p.ChannelButton, p.ChatLine, p.UpperOnButton, p.LowerOnButton})
      EXPECT_FALSE(w->Visible);
    CloseDoShipItem();
    EXPECT_TRUE(p.ChannelButton->Visible);
    EXPECT_TRUE(p.ChatLine->Visible);
    EXPECT_TRUE(p.UpperOnButton->Visible);
    EXPECT_EQ(LowerRowShown(), shipClass != 1);
    CloseBuildStock();
    SeaView().FreeBuildShip();
  }
}

// Hiring asks through the one-line input that suggests the players near
// the own character; with nobody near it only notes so.
TEST_F(YardPanelTest, HiringAsksForANearbyPlayerThenHisSalary) {
  SeaView seaView;
  OpenPanel(2);
  seaView.BuildShip()->YardNo = 3;
  seaView.BuildShip()->OpenPartOrder();
  ASSERT_NE(seaView.DoShipItem(), nullptr);
  seaView.DoShipItem()->Selected = 0;
  seaView.DoShipItem()->AskWorker();
  EXPECT_EQ(Notes(), std::vector<std::string>{"码头附近无人可邀请"});
  EXPECT_EQ(DrelTextInputForm, nullptr);

  Tqm_Man* near = men.Items(men.AddMan(31));
  near->MapNo = 8000;
  near->PlaceAt(300, 250, 4);
  Tqm_MapCtrl view;
  globals.Set(qm_MapCtrl, &view);
  test_support::DrawMenAroundOwnMan(view, men);
  seaView.DoShipItem()->AskWorker();
  ASSERT_NE(DrelTextInputForm, nullptr);
  EXPECT_EQ(DrelTextInputForm->ListKind, 3);
  EXPECT_EQ(DrelTextInputForm->Suggestions, std::vector<std::string>{"阿青"});
  EXPECT_EQ(DrelTextInputForm->Prompt, "请选择要帮你做「gun」物件的人？");
  DrelTextInputForm->Editor->SetText("阿青");
  DrelTextInputForm->Confirm();
  EXPECT_EQ(seaView.DoShipItem()->WorkerNameText, "阿青");
  sent.clear();
  seaView.DoShipItem()->SalaryEntered(true, 500);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9C 02 1F 00 00 00 03 14 F4 01 00 00"});
  EXPECT_EQ(seaView.DoShipItem(), nullptr);
}

}  // namespace docks_panel_test
