// The chat line of the battle mode 19 panel: the request, echo and drink of
// every channel, the refusals that keep the line and those that finish it,
// the throttle, the world repeat guard, the banned-word cut of the sent text,
// the history and the whisper partner.
#include <functional>

#include "features/competitions/zor_warkind19form.h"
#include "support/views/competitions_view.h"
#include "ui/controlform_fixture.h"

namespace war19_chat_test {

class War19ChatTest : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    gamedata::BannedWordList->Add("BAD");
    Arrange();
  }
  void TearDown() override {
    CompetitionsView().FreeWarkind19Form();
    ControlFormTest::TearDown();
  }
  // A new panel standing in for the hidden control panel; a role in a
  // school, an organisation and a team, with drink and experience; a
  // marked friend and the whisper partner on line; the log empty.
  void Arrange() {
    panel->Hooks = {};
    panel->SetVisible(false);
    w = &CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
    role.FStatus.fill(0);
    role.SetOwnSchool(3);
    role.SetOwnOrgId(5);
    role.FWater = 20;
    role.FCombatExp = 200;
    role.FDrinkExempt = 0;
    men.OwnMan->Group = 9;
    men.OwnMan->FreeFollowerD();
    settings.FriendNames = {"阿青"};
    settings.FriendTags = {"“"};
    settings.FriendIds = {"31"};
    settings.LastWorldLine.clear();
    settings.WorldRepeatCount = 0;
    w->TalkTarget = 31;
    sent.clear();
    log.Notices.clear();
    log.FullTextCount = 0;
  }
  // Types a line and presses Enter, 2 s after the last one.
  void Type(int32_t channel, const std::string& text, uint32_t after = 2000) {
    w->ChannelButton->SetChoice(channel);
    w->ChatInput->SetText(text);
    qm_NowTime += after;
    w->ChatInput->OnEnter();
  }

  Tzor_Warkind_19_Form* w = nullptr;
};

TEST_F(War19ChatTest, EveryChannelSendsEchoesAndPaysItsDrink) {
  struct Case {
    int32_t channel;
    std::string bytes, echo;
    uint8_t kind, water;
  } cases[] = {
      {0, "02 01 00 68 69", "<全>我: hi", 1, 15},
      {1, "03 1F 00 00 00 00 68 69", "<密>我->阿青: hi", 3, 15},
      {2, "04 00 00 68 69", "<轻>我: hi", 7, 15},
      {3, "02 04 00 68 69", "<门>我: hi", 4, 13},
      {4, "02 05 00 68 69", "<组>我: hi", 5, 11},
      {5, "02 06 00 68 69", "<队>我: hi", 6, 10},
      {6, "04 FF 01 1F 00 00 00 00 68 69", "<友>我: hi", 13, 10},
      {7, "C7 04 68 69", "<客>我: hi", 7, 10},
      {8, "02 02 00 68 69", "<仙>我: hi", 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    sent.clear();
    Type(c.channel, "hi");
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.bytes});
    EXPECT_EQ(LastTalkLine(), c.echo);
    EXPECT_EQ(log.LineInfo[static_cast<size_t>(log.LineCount - 1)].kind, c.kind);
    EXPECT_EQ(w->ChatInput->Text, "");
    EXPECT_EQ(role.FWater, c.water);
    EXPECT_TRUE(Notes().empty());
  }
  EXPECT_EQ(men.OwnMan->BubbleText, "hi");
  EXPECT_EQ(w->ChatHistoryIndex, 9);
}

TEST_F(War19ChatTest, RefusalsKeepTheLineOrFinishIt) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int32_t channel;
    std::string note;
    bool finishes;  // the line goes into the history and the input empties
  } cases[] = {
      {"no public speech: world", [this] { panel->Hooks.PublicChatAllowed = [] { return false; }; }, 0, "", false},
      {"no public speech: ninth", [this] { panel->Hooks.PublicChatAllowed = [] { return false; }; }, 8, "", false},
      {"all speech barred", [this] { panel->Hooks.ChatAllowed = [] { return false; }; }, 2, "", false},
      {"no school", [this] { role.SetOwnSchool(0); }, 3, "", false},
      {"no organisation", [this] { role.SetOwnOrgId(0); }, 4, "", false},
      {"no team", [this] { men.OwnMan->Group = 0; }, 5, "", false},
      {"fainted", [this] { role.FStatus[9] = 71; }, 7, "昏迷中......", false},
      {"world drink short", [this] { role.FWater = 4; }, 0, "饮水度不足", true},
      {"team drink short", [this] { role.FWater = 0; }, 5, "饮水度不足", true},
      {"no partner", [this] { w->TalkTarget = 0; }, 1, "未选定交谈对象", true},
      {"partner left", [this] { w->TalkTarget = 44; }, 1, "此人不在线上", true},
      {"no marked friend", [this] { settings.FriendTags = {""}; }, 6, "请在好友名单设定交谈的朋友", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange();
    c.arrange();
    Type(c.channel, "hi");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(log.FullTextCount, 0);
    EXPECT_EQ(Notes(), c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});
    EXPECT_EQ(w->ChatInput->Text, c.finishes ? "" : "hi");
    EXPECT_EQ(w->ChatHistory[0], c.finishes ? "hi" : "");
  }
}

TEST_F(War19ChatTest, DrinkIsFreeForExemptRolesSmallExperienceAndACompanion) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int32_t channel;
    uint8_t water;
  } cases[] = {
      {"exempt", [this] { role.FDrinkExempt = 1; }, 3, 20},
      {"world with little experience", [this] { role.FCombatExp = 100; }, 0, 20},
      {"companion", [this] { men.OwnMan->SetFollowerD(4); }, 4, 20},
      {"sect line", [] {}, 3, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange();
    c.arrange();
    Type(c.channel, "hi");
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(role.FWater, c.water);
  }
  Arrange();
  // Little experience and no drink still speak on the world channel.
  role.FCombatExp = 50;
  role.FWater = 0;
  Type(0, "hi");
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(War19ChatTest, TheThrottleTheWorldRepeatAndTheServiceChannelWhileBarred) {
  role.FCombatExp = 0;  // world lines cost no drink
  Type(2, "first", 1500);  // 1.5 s after the panel was made: stays
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(w->ChatInput->Text, "first");
  Type(2, "one");
  Type(2, "two", 1500);  // too soon: stays
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(w->ChatInput->Text, "two");
  sent.clear();
  // A world line goes out at most three times in a row (blanks around it
  // do not make it another line).
  Type(0, "same");
  Type(0, " same ");
  Type(0, "same");
  Type(0, "same");
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(Notes(), std::vector<std::string>{"换个话题吧"});
  EXPECT_EQ(w->ChatInput->Text, "same");
  Type(0, "other");
  Type(0, "same");
  EXPECT_EQ(sent.size(), 5u);
  sent.clear();
  panel->Hooks.ChatAllowed = [] { return false; };
  Type(7, "help");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"C7 04 68 65 6C 70"});
}

TEST_F(War19ChatTest, BannedWordsAreCutFromTheSentTextInEitherCase) {
  Type(2, "xBaDy");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"04 00 00 78 79"});
  EXPECT_EQ(LastTalkLine(), "<轻>我: xBaDy");  // the log shows the line as typed
  EXPECT_EQ(Tzor_Warkind_19_Form::CutBannedWords("中文BAD", "中文BAD"), "中文");
  // A match across a character boundary is no match.
  const std::string split = "\xB0" "BAD";  // a lead byte takes the B
  EXPECT_EQ(Tzor_Warkind_19_Form::CutBannedWords(split, split), split);
}

TEST_F(War19ChatTest, HistoryPagesWrapRound) {
  w->ChatHistory[19] = "last";
  w->ChatHistory[0] = "first";
  w->ChatInput->OnPageUp();
  EXPECT_EQ(w->ChatHistoryIndex, 19);
  EXPECT_EQ(w->ChatInput->Text, "last");
  w->ChatInput->OnPageDown();
  EXPECT_EQ(w->ChatHistoryIndex, 0);
  EXPECT_EQ(w->ChatInput->Text, "first");
}

TEST_F(War19ChatTest, WhisperPartnersByIdAndByName) {
  w->TalkTarget = 0;
  w->ChannelButton->SetChoice(4);
  w->SetTalkerById(44);  // not on line
  EXPECT_EQ(w->TalkTarget, 0);
  w->SetTalkerById(31);
  EXPECT_EQ(w->TalkTarget, 31);
  EXPECT_EQ(w->ChatChannel(), 1);
  EXPECT_EQ(LastTalkLine(), "交谈对象设为 阿青");
  EXPECT_EQ(log.LineInfo[static_cast<size_t>(log.LineCount - 1)].kind, 3);
  w->TalkTarget = 0;
  w->SetTalkerByName(false, "阿青");
  EXPECT_EQ(w->TalkTarget, 0);
  w->SetTalkerByName(true, "无人");
  EXPECT_EQ(Notes(), std::vector<std::string>{"无人 不在游戏中"});
  w->ChannelButton->SetChoice(0);
  w->SetTalkerByName(true, "阿青");
  EXPECT_EQ(w->TalkTarget, 31);
  EXPECT_EQ(w->ChatChannel(), 1);
  EXPECT_EQ(log.LineInfo[static_cast<size_t>(log.LineCount - 1)].kind, 2);
}

}  // namespace war19_chat_test
