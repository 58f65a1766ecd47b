// The windows around the chat line: the messaging button, the channel
// choice, the whisper-target window with its recent partners, the status
// icon hints and the battle event counters; and the free message box.
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "base/qm_textutil.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "controlform_fixture.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/competitions/zor_wcgform.h"
#include "features/sea/drel_boatmenutemp.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/xut_feedstbeast.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "platform/dialog.h"
#include "platform/sysinfo.h"
#include "support/players.h"
#include "support/views/competitions_view.h"
#include "support/views/sea_view.h"
#include "ui/pelk_searchfripop.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_channelpop.h"
#include "ui/qm_messageform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform2.h"
#include "ui/qm_selecttalkerform.h"
#include "ui/qm_talkerpop.h"

namespace controlform_windows_test {

using widget_test::Call;

class PanelWindowsTest : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    globals.Set(qm_NoteForm2, &second);
    globals.Set(qm_ChannelPop, &channels);
    globals.Set(qm_TalkerPop, &talkers);
    globals.Set(qm_SelectTalkerForm, &whisper);
    for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(panel.get()), static_cast<Tqm_GrBasic*>(&channels),
                           static_cast<Tqm_GrBasic*>(&talkers), static_cast<Tqm_GrBasic*>(&whisper)})
      handler.AddForm(w);
  }
  void TearDown() override {
    for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(panel.get()), static_cast<Tqm_GrBasic*>(&channels),
                           static_cast<Tqm_GrBasic*>(&talkers), static_cast<Tqm_GrBasic*>(&whisper),
                           static_cast<Tqm_GrBasic*>(&box)})
      handler.Forget(w);
    ControlFormTest::TearDown();
  }
  void MouseAt(int32_t x, int32_t y) {
    handler.MouseX = x;
    handler.MouseY = y;
  }
  std::vector<std::string> TextsDrawn() const {
    std::vector<std::string> out;
    for (const Call& c : canvas.Of("text")) out.push_back(c.text);
    return out;
  }
  bool Drawn(const std::string& text, int32_t x, int32_t y) const {
    for (const Call& c : canvas.Of("text"))
      if (c.text == text && c.x == x && c.y == y) return true;
    return false;
  }

  Tqm_NoteForm2 second;
  Tqm_ChannelPop channels;
  Tqm_TalkerPop talkers;
  Tqm_SelectTalkerForm whisper;
  Tqm_MessageForm box;
};

// ---- the messaging button ----------------------------------------------------------

TEST_F(PanelWindowsTest, TheBirdLandsAfterTwelveStepsAndOnlyTheLandedBirdIsHit) {
  Tqm_BirdButton& bird = *panel->BirdButton;
  bird.SetMailWaiting(true);
  EXPECT_EQ(bird.Mode, 1);
  panel->LogMode = 1;
  const TRect spot = Tqm_BirdButton::HotSpot(1, second.Top);
  EXPECT_EQ(spot.Left, 680);
  EXPECT_EQ(spot.Top, 525);
  MouseAt(690, 530);
  for (int step = 1; step <= 12; ++step) {
    qm_NowTime += 121;
    handler.Hover = nullptr;
    bird.Draw(handler);
    EXPECT_EQ(bird.Frame, step);
    EXPECT_EQ(handler.Hover == &bird, step == 12) << step;
  }
  qm_NowTime += 121;
  bird.Draw(handler);
  EXPECT_EQ(bird.Frame, 12);  // held landed
  // With the log hidden the bird sits at (668, 408) whatever the log's place.
  const Call last = canvas.Of("rect").back();
  EXPECT_EQ(last.x, 668);
  EXPECT_EQ(last.y, 408);
  EXPECT_EQ(last.rect.Left, 12 * 132);
  // A click fetches the waiting mail, each time while it waits.
  bird.MouseDown(0, 0, 0);
  bird.MouseDown(0, 0, 0);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"38", "38"}));
}

TEST_F(PanelWindowsTest, TheBirdFlapsWhileTheMailListIsOpenAndStopsEarlyInMode2) {
  Tqm_BirdButton& bird = *panel->BirdButton;
  bird.SetMailWaiting(true);
  bird.MailWindowState = 1;
  std::vector<int32_t> frames;
  for (int step = 0; step < 14; ++step) {
    qm_NowTime += 121;
    bird.Draw(handler);
    frames.push_back(bird.Frame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 6, 7, 8, 9, 6}));
  // A landed bird whose mail list opens flaps again (no frame past the strip).
  bird.MailWindowState = 0;
  bird.Frame = 12;
  bird.MailWindowState = 1;
  qm_NowTime += 121;
  bird.Draw(handler);
  EXPECT_EQ(bird.Frame, 6);
  // The bird mode button steps the mode 1 -> 2; mode 2 stops at frame 7.
  bird.MailWindowState = 0;
  panel->BirdModeButton->MouseDown(0, 0, 0);
  EXPECT_EQ(bird.Mode, 2);
  EXPECT_EQ(bird.Frame, 0);
  for (int step = 0; step < 10; ++step) {
    qm_NowTime += 121;
    bird.Draw(handler);
  }
  EXPECT_EQ(bird.Frame, 7);
}

TEST_F(PanelWindowsTest, ABirdClickRefusedWhenMutedIgnoredWithAMailWindowAndOpensTheEditorOtherwise) {
  Tqm_BirdButton& bird = *panel->BirdButton;
  bool muted = true;
  panel->Hooks.PublicChatAllowed = [&] { return !muted; };
  int editors = 0;
  panel->Hooks.OpenMailEditor = [&] {
    ++editors;
    return true;
  };
  bird.MouseDown(0, 0, 0);
  EXPECT_EQ(Notes(), std::vector<std::string>{"您已经被禁言了"});
  muted = false;
  bird.MailWindowState = 2;
  bird.MouseDown(0, 0, 0);
  EXPECT_EQ(editors, 0);
  bird.MailWindowState = 0;
  bird.MouseDown(0, 0, 0);
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(bird.MailWindowState, 3);
  EXPECT_TRUE(sent.empty());
}

// ---- the channel choice ---------------------------------------------------------------

TEST_F(PanelWindowsTest, TheChannelChoiceHasEightRowsOrThreeOnTheAlternateServer) {
  const struct {
    bool alternate;
    uint16_t map;
    bool three;
  } cases[] = {{false, 8000, false}, {true, 17335, false}, {true, 8000, true}, {true, 17337, true}};
  for (const auto& c : cases) {
    link.AlternateServer = c.alternate;
    men.OwnMan->MapNo = c.map;
    EXPECT_EQ(Tqm_ChannelPop::ThreeRows(), c.three) << c.map;
    canvas.calls.clear();
    channels.SetVisible(true);
    MouseAt(0, 0);
    channels.Draw(handler);
    const std::vector<std::string> texts = TextsDrawn();
    if (c.three) {
      EXPECT_EQ(texts, (std::vector<std::string>{"千里传音", "桌频交谈", "队伍交谈"}));
      EXPECT_TRUE(Drawn("桌频交谈", 172, 412 + 114 + 18));
    } else {
      ASSERT_EQ(texts.size(), 8u);
      EXPECT_EQ(texts[7], "客服中心");
      EXPECT_TRUE(Drawn("轻声细语", 172, 412 + 14 + 36));
    }
  }
  link.AlternateServer = false;
  men.OwnMan->MapNo = 8000;
  // A click on a row chooses its channel; outside every row nothing.
  MouseAt(180, 412 + 14 + 18 * 5 + 3);
  channels.MouseDown(0, 0, 0);
  EXPECT_EQ(panel->Channel(), 5);
  MouseAt(100, 300);
  channels.MouseDown(0, 0, 0);
  EXPECT_EQ(panel->Channel(), 5);
}

TEST_F(PanelWindowsTest, ChoosingTheWhisperChannelOpensAnEmptyFocusedNameField) {
  whisper.NameEdit->SetText("old");
  MouseAt(180, 412 + 14 + 18 + 2);
  channels.MouseDown(0, 0, 0);
  EXPECT_EQ(panel->Channel(), 1);
  EXPECT_TRUE(whisper.Visible);
  EXPECT_EQ(handler.Active, whisper.NameEdit);
  EXPECT_EQ(whisper.NameEdit->Text, "");
  // SetChannel 1 does not open it again.
  whisper.SetVisible(false);
  panel->SetChannel(1);
  EXPECT_FALSE(whisper.Visible);
}

// ---- the whisper-target window and the recent partners --------------------------------

TEST_F(PanelWindowsTest, ARecentPartnerFillsTheNameAndOkMakesHimTheTarget) {
  talkers.AddTalker(31, "阿青");
  talkers.AddTalker(44, "Nobody");
  whisper.ClearInput();
  whisper.ShowRecent();
  EXPECT_EQ(handler.Popup, &talkers);
  MouseAt(341 + 20, 222 + 12 + 3);
  talkers.MouseDown(0, 0, 0);
  EXPECT_EQ(whisper.NameEdit->Text, "阿青");
  EXPECT_EQ(panel->WhisperTargetId, 0);  // nothing confirmed yet
  uint16_t enter = 13;
  whisper.NameEdit->KeyDown(enter, 0);
  EXPECT_EQ(panel->WhisperTargetId, 31);
  EXPECT_EQ(panel->Channel(), 1);
  EXPECT_EQ(LastTalkLine(), "交谈对象设为 阿青");
  // A name not on line is a note and keeps the target.
  whisper.NameEdit->SetText("Nobody");
  whisper.Confirm();
  EXPECT_EQ(Notes().back(), "Nobody 不在游戏中");
  EXPECT_EQ(panel->WhisperTargetId, 31);
  // Another chat window may take the name first.
  whisper.OtherChatWindowTakes = [](const std::string&) { return true; };
  whisper.NameEdit->SetText("我");
  whisper.Confirm();
  EXPECT_EQ(panel->WhisperTargetId, 31);
}

// The OK and Cancel pictures follow the client's own text setting, not the
// system's locale.
TEST_F(PanelWindowsTest, TheWhisperWindowsButtonsFollowTheClientsTextSetting) {
  canvas.names = {{"ivt003", 3}, {"ivt003s", 103}, {"ivt004", 4}, {"ivt004s", 104}};
  const struct {
    uint32_t locale;
    int chineseType;
    int32_t ok, cancel;
  } cases[] = {
      {platform::kLocaleSimplifiedChinese, 0, 103, 104},
      {platform::kLocaleSimplifiedChinese, 1, 3, 4},
      {platform::kLocaleTraditionalChinese, 0, 103, 104},
      {platform::kLocaleEnglishUs, 1, 3, 4},
  };
  static int chineseType = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale * 10 + static_cast<uint32_t>(c.chineseType));
    platform::SystemFactOverrides().locale = c.locale;
    chineseType = c.chineseType;
    SetChineseTypeReader([] { return chineseType; });
    const Tqm_SelectTalkerForm form;
    EXPECT_EQ(form.OkButton->Picture, c.ok);
    EXPECT_EQ(form.CancelButton->Picture, c.cancel);
  }
  platform::SystemFactOverrides().locale.reset();
  SetChineseTypeReader(nullptr);
}

TEST_F(PanelWindowsTest, PartnerRowsCutLongNamesAtACharacterStart) {
  EXPECT_EQ(Tqm_TalkerPop::RowText("abcdefghijkl"), "abcdefghijk");
  EXPECT_EQ(Tqm_TalkerPop::RowText("abcdefghij\xB0\xA1"), "abcdefghij");
  EXPECT_EQ(Tqm_TalkerPop::RowText("short"), "short");
  for (int i = 0; i < 11; ++i) talkers.AddTalker(100 + i, JoinText({"p", std::to_string(i)}));
  talkers.AddTalker(105, "again");
  ASSERT_EQ(talkers.Talkers.size(), 10u);
  EXPECT_EQ(talkers.Talkers.front().Name, "p1");
  EXPECT_EQ(talkers.Talkers[4].Name, "p5");
}

TEST_F(PanelWindowsTest, TheShipWindowTakesAWhisperTargetWhileItShows) {
  int32_t shipTarget = 0;
  panel->Hooks.ShipTakesWhisperTarget = [&](int32_t id) {
    shipTarget = id;
    return true;
  };
  panel->WhisperTo(31);
  EXPECT_EQ(shipTarget, 31);
  EXPECT_EQ(panel->WhisperTargetId, 0);
}

// ---- status icon hints -------------------------------------------------------------------

TEST_F(PanelWindowsTest, EachStatusIconNamesItsValue) {
  role.FSatiety = 80, role.FWater = 7, role.FMoney = 12345, role.FGoodEvil = -20, role.FLearnPoints = 9;
  role.FCombatExp = 321;
  const struct {
    int32_t x;
    std::string hint;
  } icons[] = {{8, "饮食 80"},    {30, "饮水 7"},  {52, "金钱 12345"}, {73, "状态 无"},
               {95, "善恶 -20"}, {118, "学点 9"}, {140, "实战 321"}};
  for (const auto& icon : icons) {
    canvas.calls.clear();
    MouseAt(icon.x, 600 - 130);
    panel->Draw(handler);
    const std::vector<std::string> texts = TextsDrawn();
    EXPECT_NE(std::find(texts.begin(), texts.end(), icon.hint), texts.end()) << icon.hint;
  }
  role.FStatus[2] = 5;
  EXPECT_EQ(panel->StatusText(), "内伤 ");
  EXPECT_TRUE(panel->HasAnyStatus());
  // Between two icons nothing.
  canvas.calls.clear();
  MouseAt(24, 600 - 130);
  panel->Draw(handler);
  for (const std::string& t : TextsDrawn()) EXPECT_NE(t.rfind("饮", 0), 0u) << t;
}

// ---- battle event counters -----------------------------------------------------------------

TEST_F(PanelWindowsTest, BattleCountersFollowTheModeAndExpireTheirTexts) {
  panel->DrawBattleCounters();
  EXPECT_TRUE(canvas.calls.empty());  // no battle
  TQo_Fight fight;
  globals.Set(QoFight, &fight);
  fight.BattleMode = 14;
  fight.BattleMap = 211400;
  panel->Score = 700;
  panel->ScoreLevel = 2;
  panel->ShowPhrase = 1;
  panel->PhraseKind = 1;
  panel->PhraseSlots[2] = {1, 1, 1};
  panel->PhraseSlots[3] = {1, 0, 1};  // one mark: nothing
  panel->CountdownStart = qm_NowTime - 12999;
  panel->DrawBattleCounters();
  EXPECT_TRUE(Drawn("累积分数:700 ≥900", 460, 14));
  EXPECT_TRUE(Drawn(std::string(gamedata::BattlePhrases[0].substr(2, 2)), 240, 160));
  EXPECT_TRUE(Drawn("12", 430, 240));
  EXPECT_EQ(canvas.Of("text").size(), 3u);
  canvas.calls.clear();
  qm_NowTime += 1000;
  panel->DrawBattleCounters();
  EXPECT_EQ(canvas.Of("text").size(), 2u);  // the countdown is over
  // The event text shows for its seconds and is then emptied.
  fight.BattleMap = 1713300;
  panel->EventText = "go";
  panel->EventTextSeconds = 3;
  panel->EventTextStart = qm_NowTime;
  panel->FinishState = 2;
  panel->FinishStart = qm_NowTime;
  panel->FinishSlots[4] = {1, 1, 1};
  canvas.calls.clear();
  qm_NowTime += 2999;
  panel->DrawBattleCounters();
  EXPECT_TRUE(Drawn("go", 255, 14));
  EXPECT_TRUE(Drawn("2", 430, 240));
  qm_NowTime += 9000;
  panel->DrawBattleCounters();
  EXPECT_TRUE(panel->EventText.empty());
  EXPECT_EQ(panel->EventTextStart, 0u);
  EXPECT_EQ(panel->FinishState, 0);
  EXPECT_EQ(panel->FinishSlots[4].Flag, 0);
  // Side scores, and the trees' count that follows the bird mode button.
  fight.BattleMode = 23;
  fight.SideScores[1] = 42;
  canvas.calls.clear();
  panel->DrawBattleCounters();
  EXPECT_TRUE(Drawn(std::string(gamedata::BattleSideNames[1]) + ":42", 350, 14));
  fight.BattleMode = 29;
  TQo scene;
  globals.Set(qm_Qo, &scene);
  scene.RemainingCount = 6;
  panel->LogMode = 0;
  panel->ApplyLogMode();  // hidden: the button at -52
  canvas.calls.clear();
  panel->DrawBattleCounters();
  EXPECT_TRUE(Drawn("剩余圣诞树:6", 596, 498));
  // Mode 5 and others draw nothing here.
  fight.BattleMode = 7;
  canvas.calls.clear();
  panel->DrawBattleCounters();
  EXPECT_TRUE(canvas.calls.empty());
}

// The slaying rankings of modes 5 and 25 and the top three of mode 28.
// In a drawn frame of the panel the large counters are plain text of the
// large font, the small yellow ones outlined text of the normal font.
TEST_F(PanelWindowsTest, BattleCountersAreDrawnInTheirSizesAndOutlines) {
  TQo_Fight fight;
  globals.Set(QoFight, &fight);
  panel->SetVisible(true);
  const auto textAt = [&](int32_t x, int32_t y) -> std::optional<widget_test::Call> {
    for (const widget_test::Call& c : canvas.Of("text"))
      if (c.x == x && c.y == y) return c;
    return std::nullopt;
  };
  fight.BattleMode = 14;
  fight.BattleMap = 211400;
  panel->CountdownStart = qm_NowTime - 5000;
  canvas.calls.clear();
  panel->Draw(handler);
  const struct {
    int32_t x, y;
    int kind;
    uint8_t mode;
    int32_t colour;
  } cases[] = {{460, 14, 2, 0, 0xFC00}, {430, 240, 2, 0, 0xF800}};
  for (const auto& c : cases) {
    const auto call = textAt(c.x, c.y);
    ASSERT_TRUE(call) << c.x << "," << c.y;
    EXPECT_EQ(call->kind, c.kind) << c.x << "," << c.y;
    EXPECT_EQ(call->mode, c.mode) << c.x << "," << c.y;
    EXPECT_EQ(call->textColor, c.colour) << c.x << "," << c.y;
  }
  fight.BattleMode = 25;
  canvas.calls.clear();
  panel->Draw(handler);
  const auto slay = textAt(700, 14);
  ASSERT_TRUE(slay);
  EXPECT_EQ(slay->kind, 0);
  EXPECT_EQ(slay->mode, 1);
}

TEST_F(PanelWindowsTest, RankingCountersShowTheirFilledPlaces) {
  TQo_Fight fight;
  globals.Set(QoFight, &fight);
  role.SlayValue = 12;
  role.SlayRanking[1] = {"甲", 30};
  role.SlayRanking[3] = {"丙", 10};  // place 2 is empty: not written
  role.SlayRecords[1] = {40, 25};
  role.SlayRecords[2] = {20, 99};  // no such school: not written
  struct Case {
    uint8_t mode;
    int32_t sub;
    std::vector<std::tuple<std::string, int32_t, int32_t>> drawn;
  };
  const Case cases[] = {
      {5, 9605, {}},
      {5, 9614, {}},
      {5, 9606, {{"人斩值:12", 700, 14}, {"1. 甲: 30", 600, 214}, {"3. 丙: 10", 600, 242}}},
      {25, 0, {{"人斩值:0", 700, 14}, {"1. 少林寺: 40", 650, 364}}},
      {28, 1738999, {}},
      {28, 1739600, {{"第1名:阿青(88)", 10, 5}, {"第2名:从缺", 10, 21}, {"第3名:从缺", 10, 37}, {"自 己:3", 10, 53}}},
  };
  panel->Hooks.RankingPlace = [](int place, std::string& name, int64_t& value) {
    if (place != 1) return false;
    name = "阿青";
    value = 88;
    return true;
  };
  panel->Hooks.OwnRankingValue = [] { return int64_t{3}; };
  for (const Case& c : cases) {
    fight.BattleMode = c.mode;
    fight.BattleMap = c.sub;
    canvas.calls.clear();
    panel->DrawBattleCounters();
    EXPECT_EQ(canvas.Of("text").size(), c.drawn.size()) << int{c.mode} << " " << c.sub;
    for (const auto& [text, x, y] : c.drawn) EXPECT_TRUE(Drawn(text, x, y)) << text;
  }
}

// The clock's hint follows the second log while it shows, and so does the
// input method's name, which is not drawn while the log is hidden.
TEST_F(PanelWindowsTest, TheClockHintAndTheInputMethodFollowTheSecondLog) {
  panel->Hooks.ImeName = [] { return std::string("拼音"); };
  const int32_t l2 = second.Top;
  const auto drawnAt = [&](int32_t x, int32_t y) {
    std::vector<std::string> texts;
    for (const Call& c : canvas.Of("text"))
      if (c.x == x && c.y == y) texts.push_back(c.text);
    return texts;
  };
  handler.MouseX = 700;
  handler.MouseY = l2 - 35;
  canvas.calls.clear();
  panel->Draw(handler);
  EXPECT_EQ(drawnAt(580, l2 - 42), std::vector<std::string>{Tqm_ControlForm::ClockHintText()});
  EXPECT_EQ(drawnAt(765, l2 - 42), std::vector<std::string>{"拼音"});
  EXPECT_NE(Tqm_ControlForm::ClockHintText().find("玄穹1年"), std::string::npos);
  panel->ApplyLogMode();  // hidden: the clock at its fixed place
  handler.MouseY = 600 - 30;
  canvas.calls.clear();
  panel->Draw(handler);
  EXPECT_EQ(drawnAt(580, 600 - 42), std::vector<std::string>{Tqm_ControlForm::ClockHintText()});
  EXPECT_TRUE(drawnAt(765, l2 - 42).empty());
}

// The friend pick list shows the rows its scroll position reaches and hands
// over the entry index, not the row.
TEST_F(PanelWindowsTest, TheFriendPickListHandsOverTheEntryUnderTheMouse) {
  settings.FriendNames.clear();
  for (int i = 0; i < 12; ++i) settings.FriendNames.push_back(JoinText({"f", std::to_string(i)}));
  TPelk_SearchFriPop pop;
  EXPECT_EQ(pop.Value, -1);
  pop.SetCount(static_cast<int32_t>(settings.FriendNames.size()));
  pop.SetVisible(true);
  std::vector<int32_t> picked;
  pop.OnPick = [&](int32_t entry) { picked.push_back(entry); };
  pop.LineDown();
  pop.LineDown();
  // Row 1 of the list scrolled by two: entry 3.
  handler.MouseX = 90 + 20;
  handler.MouseY = 50 + 22 + 20 + 5;
  canvas.calls.clear();
  pop.Draw(handler);
  const auto texts = canvas.Of("text");
  ASSERT_EQ(texts.size(), static_cast<size_t>(pop.ShownRows));
  EXPECT_EQ(texts.front().text, "f2");
  EXPECT_EQ(texts[1].text, "f3");
  EXPECT_EQ(texts[1].textColor, 0x07E0);  // under the mouse
  EXPECT_EQ(texts[0].textColor, 0x001F);
  pop.MouseDown(0, 0, 0);
  EXPECT_EQ(picked, std::vector<int32_t>{3});
  // Beside the rows (the scroll bar) nothing is handed over.
  handler.MouseX = 90 + 133;
  pop.MouseDown(0, 0, 0);
  EXPECT_EQ(picked.size(), 1u);
  // A list that shrank under the shown rows hands over nothing past its end.
  handler.MouseX = 90 + 20;
  settings.FriendNames.resize(3);
  pop.MouseDown(0, 0, 0);
  EXPECT_EQ(picked.size(), 1u);
}

// ---- the message box ---------------------------------------------------------------------

TEST_F(PanelWindowsTest, InTheGameAMessageGoesToTheGamesOwnBox) {
  platform::SetDialogsHeadless(true);
  platform::TakeShownDialogs();
  globals.Set(qm_MessageForm, &box);
  handler.AddForm(&box);
  int closed = 0;
  ShowMessageThen("到了", [&] { ++closed; });
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  EXPECT_EQ(box.Caption, "到了");
  EXPECT_EQ(handler.ModalRoot, &box);
  EXPECT_EQ(closed, 0);  // the callback waits for OK
  box.Confirm();
  EXPECT_EQ(closed, 1);
  // Before the game stage (no control panel yet) it is the same box.
  globals.Set(qm_ControlForm, static_cast<Tqm_ControlForm*>(nullptr));
  ShowMessageThen("before", [&] { ++closed; });
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  EXPECT_EQ(box.Caption, "before");
  EXPECT_EQ(closed, 1);
  box.Confirm();
  EXPECT_EQ(closed, 2);
  // Only a failure before the window manager exists (at start-up) is a
  // platform box.
  globals.Set(qm_MenuHandler, static_cast<Tqm_MenuHandler*>(nullptr));
  ShowMessageThen("at start", [&] { ++closed; });
  EXPECT_EQ(platform::TakeShownDialogs(), std::deque<std::string>{"at start"});
  EXPECT_EQ(closed, 3);
}

// ---- the message logs beside the panel ---------------------------------------------------

TEST_F(PanelWindowsTest, ADoubleClickedLineNamesTheTalkTargetOfTheWindowThatHoldsTheChatLine) {
  TDrel_CtrlBoat& boat = SeaView().PlaceBoatPanel(std::make_unique<TDrel_CtrlBoat>());
  Tzor_Warkind_19_Form& battle = CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
  Tqm_PlayerManager online;
  test_support::AddPlayers(online, {Tqm_Player(31, "阿青")});
  test_support::ScopedGlobal onlineGuard(qm_PlayerManager, &online);
  // The window clears its pointer as it goes.
  // The sailing window names the control panel's target and turns its own
  // channel to whispering.
  struct Case {
    bool boatShown, battleShown, panelShown;
    int32_t speaker;
    int32_t boatTarget, battleTarget, panelTarget;
  } cases[] = {
      {true, true, true, 31, 31, 0, 31},  {false, true, false, 31, 0, 31, 0}, {false, true, true, 31, 0, 0, 31},
      {false, false, true, 31, 0, 0, 31}, {false, false, false, 31, 0, 0, 0}, {true, true, true, -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.boatShown << c.battleShown << c.panelShown << " " << c.speaker);
    log.Clear();
    log.AddTalkLine("<全>阿青: hi", 1, c.speaker, false);
    boat.SetVisible(c.boatShown);
    boat.ChannelButton->SetChoice(0);
    battle.Visible = c.battleShown;
    battle.TalkTarget = 0;
    panel->SetVisible(c.panelShown);
    panel->WhisperTargetId = 0;
    MouseAt(log.Left + 30, log.Top + 34);
    log.DblClick();
    EXPECT_EQ(boat.ChannelButton->Value == 1 ? 31 : 0, c.boatTarget);
    EXPECT_EQ(battle.TalkTarget, c.battleTarget);
    EXPECT_EQ(panel->WhisperTargetId, c.panelTarget);
  }
}

TEST_F(PanelWindowsTest, TheWorkStatusLineDropsWithTheCollapsedPanel) {
  role.WorkKind = 3;
  role.FWorkSkills[2] = {7, 1234};
  for (const auto& [collapsed, y] : {std::pair<uint8_t, int32_t>{0, 428}, {1, 538}}) {
    panel->Collapsed = collapsed;
    canvas.calls.clear();
    log.DrawWorkStatus();
    EXPECT_TRUE(Drawn("Lv   /", log.Left + 60, y)) << int{collapsed};
    EXPECT_TRUE(Drawn("1234", log.Left + 128, y)) << int{collapsed};
  }
}

TEST_F(PanelWindowsTest, DraggingTheSecondLogsTopCarriesThePanelsLogAndBirdButtons) {
  second.MouseDown(0, second.Left + 5, second.Top + 2);
  second.MouseMove(0, 0, 402);
  EXPECT_EQ(second.Height, 198);
  EXPECT_EQ(panel->LogModeButton->Top, 402 - 657);
  EXPECT_EQ(panel->BirdModeButton->Top, 402 - 652);
  EXPECT_EQ(panel->LogModeButton->Left, 761);
  // Beyond the edge's range nothing moves.
  second.MouseMove(0, 0, 401);
  EXPECT_EQ(panel->LogModeButton->Top, 402 - 657);
  second.MouseUp(0, 0, 401);
  second.MouseMove(0, 0, 450);
  EXPECT_EQ(second.Top, 402);
  EXPECT_EQ(panel->BirdModeButton->Top, 402 - 652);
}

// The input lines of the sea and battle windows take no more bytes than
// their limit: typing on past it changes nothing.
TEST_F(PanelWindowsTest, TheWindowsInputLinesStopAtTheirLimits) {
  struct Case {
    const char* name;
    std::function<std::pair<std::unique_ptr<Tqm_GrBasic>, Tqm_Editor*>()> make;
    size_t limit;
  };
  auto with = [](auto* window, Tqm_Editor* editor) {
    return std::pair<std::unique_ptr<Tqm_GrBasic>, Tqm_Editor*>(std::unique_ptr<Tqm_GrBasic>(window), editor);
  };
  const Case cases[] = {
      {"supply amount", [&] { auto* w = new TDrel_SeaSupply(1); return with(w, w->Editors[1]); }, 7},
      {"ferry chat", [&] { auto* w = new TDrel_BoatMenuTemp(); return with(w, w->ChatEditor); }, 84},
      {"yard chat", [&] { auto* w = new TDrel_BuildStock(); return with(w, w->ChatLine); }, 84},
      {"feeding money", [&] { auto* w = new TXut_RewardFeedForm(); return with(w, w->AmountEditor); }, 5},
      {"sailing chat", [&] { auto* w = new TDrel_CtrlBoat(); return with(w, w->ChatEditor); }, 84},
      {"sailing elevation", [&] { auto* w = new TDrel_CtrlBoat(); return with(w, w->ElevationEdit); }, 2},
      {"war-19 chat", [&] { auto* w = new Tzor_Warkind_19_Form(); return with(w, w->ChatInput); }, 84},
      {"ranking name", [&] { auto* w = new TZor_WCGHistoryForm(); return with(w, w->NameEditor); }, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [window, editor] = c.make();
    ASSERT_NE(editor, nullptr);
    for (size_t i = 0; i < c.limit + 3; ++i) editor->KeyPress('1');
    EXPECT_EQ(editor->Text.size(), c.limit);
  }
}

}  // namespace controlform_windows_test
