// The chat line: the request and the echo of every channel on both servers,
// the refusals and their notes, the throttle, the repeat guard of the world
// channel and the banned-word cuts.
#include "controlform_fixture.h"
#include "features/skills/pelk_highlevelskill.h"
#include "protocol/qm_msgsender.h"
#include "support/views/skills_view.h"

namespace controlform_chat_test {

class ChatLineTest : public ControlFormTest {
 protected:
  void SetUp() override {
    ControlFormTest::SetUp();
    Arrange();
  }
  // A new panel on the main server; a role in a sect, an organisation and a
  // party, with water; a marked friend on line; the log empty.
  void Arrange() {
    panel = std::make_unique<Tqm_ControlForm>();
    qm_ControlForm = panel.get();
    sender.ChatLine = panel->ChatEdit;
    link.AlternateServer = 0;
    sent.clear();
    log.Notices.clear();
    log.FullTextCount = 0;
    role.FStatus.fill(0);
    role.SetOwnSchool(3);
    role.SetOwnOrgId(5);
    role.FWater = 10;
    men.OwnMan->Group = 9;
    settings.FriendNames = {"阿青"};
    settings.FriendTags = {"“"};
    settings.FriendIds = {"31"};
    panel->WhisperTargetId = 31;
  }
};

TEST_F(ChatLineTest, EveryChannelSendsItsRequestAndEchoesTheLine) {
  struct Case {
    bool alternate;
    int32_t channel;
    std::string bytes;
    std::string echo;
    uint8_t kind;
  } cases[] = {
      {false, 0, "02 01 00 68 69", "<全>我: hi", 1},
      {false, 1, "03 1F 00 00 00 00 68 69", "<密>我->阿青: hi", 3},
      {false, 2, "04 00 00 68 69", "<轻>我: hi", 7},
      {false, 3, "02 04 00 68 69", "<门>我: hi", 4},
      {false, 4, "02 05 00 68 69", "<组>我: hi", 5},
      {false, 5, "02 06 00 68 69", "<队>我: hi", 6},
      {false, 6, "04 FF 01 1F 00 00 00 00 68 69", "<友>我: hi", 13},
      {false, 7, "C7 04 68 69", "<客>我: hi", 7},
      {false, 8, "02 02 00 68 69", "<仙>我: hi", 0},
      {true, 0, "31 2E 01 68 69", "<全>我: hi", 1},
      {true, 1, "31 2E 02 68 69", "<桌>我: hi", 7},
      {true, 2, "31 2E 03 68 69", "<队>我: hi", 5},
      {true, 3, "31 2F 1F 00 00 00 68 69", "<密>我->阿青: hi", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.alternate) + " channel " + std::to_string(c.channel));
    link.AlternateServer = c.alternate ? 1 : 0;
    settings.LastWorldLine.clear();
    sent.clear();
    Say(c.channel, "hi");
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.bytes});
    EXPECT_EQ(LastTalkLine(), c.echo);
    EXPECT_EQ(log.LineInfo[static_cast<size_t>(log.LineCount - 1)].kind, c.kind);
    EXPECT_EQ(panel->ChatEdit->Text, "");
    EXPECT_TRUE(Notes().empty());
  }
  // The quiet line also shows over the own character; the sect line costs water.
  EXPECT_EQ(men.OwnMan->BubbleText, "hi");
  EXPECT_EQ(role.FWater, 8);
}

TEST_F(ChatLineTest, TheQuietChannelNamesTheCharactersInView) {
  Tqm_Man* near = men.Items(men.AddMan(40));
  near->X = 300, near->Y = 250;
  Tqm_Man* far = men.Items(men.AddMan(41));
  far->X = 1000, far->Y = 250;
  Say(2, "hi");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"04 01 28 00 00 00 00 68 69"});
}

TEST_F(ChatLineTest, RefusalsNoteOrStopAndSaySoInTheLog) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool alternate;
    int32_t channel;
    std::string note;  // "" for a silent refusal
    bool finishes;     // the line enters the history and the input empties
  } cases[] = {
      {"no target", [this] { panel->WhisperTargetId = 0; }, false, 1, "未选定交谈对象", true},
      {"target off line", [this] { panel->WhisperTargetId = 99; }, false, 1, "此人不在线上", true},
      {"alternate: no target", [this] { panel->WhisperTargetId = 0; }, true, 3, "未选定交谈对象", true},
      {"thirsty", [this] { role.FWater = 1; }, false, 3, "饮水度不足", true},
      {"no marked friend", [this] { settings.FriendTags = {"__"}; }, false, 6, "请在好友名单设定交谈的朋友", true},
      {"no sect", [this] { role.SetOwnSchool(0); }, false, 3, "", false},
      {"no organisation", [this] { role.SetOwnOrgId(0); }, false, 4, "", false},
      {"no party", [this] { men.OwnMan->Group = 0; }, false, 5, "", false},
      {"muted", [this] { panel->Hooks.ChatAllowed = [] { return false; }; }, false, 1, "", false},
      {"public mute: world", [this] { panel->Hooks.PublicChatAllowed = [] { return false; }; }, false, 0, "", false},
      {"public mute: dave", [this] { panel->Hooks.PublicChatAllowed = [] { return false; }; }, false, 8, "", false},
      {"public mute: alternate party", [this] { panel->Hooks.PublicChatAllowed = [] { return false; }; }, true, 2, "",
       false},
      {"jail", [this] { panel->Hooks.IsJailScene = [](uint16_t map) { return map == 8000; }; }, false, 4,
       "被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道", false},
      {"coma", [this] { role.FStatus[9] = 71; }, false, 0, "昏迷中......", false},
      {"alternate: channel 4", [] {}, true, 4, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange();
    link.AlternateServer = c.alternate ? 1 : 0;
    c.arrange();
    Say(c.channel, "hi");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(log.FullTextCount, 0);
    EXPECT_EQ(Notes(), c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});
    EXPECT_EQ(panel->ChatEdit->Text, c.finishes ? "" : "hi");
    EXPECT_EQ(panel->ChatHistory[0], c.finishes ? "hi" : "");
  }
}

TEST_F(ChatLineTest, MutedPlayersStillReachTheServiceChannelAndTheComaLimitIsAboveSeventy) {
  panel->Hooks.ChatAllowed = [] { return false; };
  role.FStatus[9] = 70;
  Say(7, "hi");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"C7 04 68 69"});
  // In a coma the note comes even for an empty input.
  role.FStatus[9] = 71;
  Say(7, "");
  EXPECT_EQ(Notes(), std::vector<std::string>{"昏迷中......"});
}

TEST_F(ChatLineTest, TheJailLeavesThePrivateChannelsOpen) {
  panel->Hooks.IsJailScene = [](uint16_t) { return true; };
  for (int32_t channel : {1, 2, 6, 7, 8}) {
    sent.clear();
    Say(channel, "hi");
    EXPECT_EQ(sent.size(), 1u) << channel;
  }
  EXPECT_TRUE(Notes().empty());
}

TEST_F(ChatLineTest, ASecondLineWithinTwoSecondsOfAnAcceptedOneDoesNothing) {
  panel->WhisperTargetId = 0;  // refused after the throttle was taken: still counts
  Say(1, "one");
  panel->ChannelButton.SetChoice(0);
  panel->ChatEdit->SetText("two");
  qm_NowTime += 1999;
  panel->SendChatLine();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(panel->ChatEdit->Text, "two");
  qm_NowTime += 1;
  panel->SendChatLine();
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ChatLineTest, OneWorldLineGoesOutAtMostThreeTimesInARow) {
  for (int i = 0; i < 3; ++i) Say(0, "hello");
  EXPECT_EQ(sent.size(), 3u);
  Say(0, " hello ");  // blanks around it: still the same line
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(Notes(), std::vector<std::string>{"换个话题吧"});
  EXPECT_EQ(panel->ChatEdit->Text, " hello ");
  // Another line resets the count.
  Say(0, "other");
  Say(0, "hello");
  Say(0, "hello");
  EXPECT_EQ(sent.size(), 6u);
  // The stored line with blanks, then the same without them: not a repeat.
  settings.LastWorldLine = " x ";
  settings.WorldRepeatCount = 2;
  Say(0, "x");
  EXPECT_EQ(sent.size(), 7u);
}

TEST_F(ChatLineTest, AWhisperWithTheWhisperSwitchOffWarnsAfterSending) {
  settings.ChannelSwitchBytes[1] = 0;
  Say(1, "hi");
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(Notes(), std::vector<std::string>{"你的密频没有打开喔！"});
}

TEST_F(ChatLineTest, BannedWordsAreCutBeforeSendingAndTheLineKeepsItsHistory) {
  Say(0, "我说bad话");
  EXPECT_EQ(SentHex(), std::vector<std::string>{Hex(std::string("\x02\x01\x00", 3) + "我说话")});
  EXPECT_EQ(LastTalkLine(), "<全>我: 我说话");
  EXPECT_EQ(panel->ChatHistory[0], "我说话");
  EXPECT_EQ(panel->ChatHistoryIndex, 1);
}

TEST_F(ChatLineTest, CutsFallOnCharacterStartsSoNoDoubleByteCharacterIsSplit) {
  const std::string text = "中文bad";           // D6 D0 CE C4 62 61 64
  const std::string straddling = text.substr(1, 2);  // D0 CE: the end of one character, the start of the next
  gamedata::BannedWordList->Add(straddling);
  EXPECT_EQ(panel->FilterBannedWords(text, text), "中文");
  // A word that is all of a text.
  EXPECT_EQ(panel->FilterBannedWords("bad", "bad"), "");
  // No search text: nothing cut.
  EXPECT_EQ(panel->FilterBannedWords("bad", ""), "bad");
  // Found only in the search text while the list finds nothing in the text:
  // the text stays.
  EXPECT_EQ(panel->FilterBannedWords("xyz", "bad"), "xyz");
}

TEST_F(ChatLineTest, TheSectChannelCostsTwoWaterUnlessExemptBoostedOrFollowedByAMaster) {
  TPelk_HighLevelSkill skills;
  SkillsView().SetHighLevelSkill(&skills);
  struct Case {
    const char* what;
    std::function<void()> arrange;
    uint8_t water;
  } cases[] = {
      {"plain", [] {}, 8},
      {"drink exemption", [this] { role.FDrinkExempt = 1; }, 10},
      {"bonus state", [&] { skills.ProficiencyBoost = 1; }, 10},
      {"other boost", [&] { skills.ProficiencyBoost = 2; }, 8},
      {"hired master", [this] { men.OwnMan->SetFollowerD(1200); }, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange();
    role.FDrinkExempt = 0;
    skills.ProficiencyBoost = 0;
    men.OwnMan->FreeFollowerD();
    c.arrange();
    Say(3, "hi");
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(role.FWater, c.water);
  }
}

TEST_F(ChatLineTest, HistoryPagesWrapRound) {
  panel->ChatHistory[19] = "last";
  panel->ChatHistory[0] = "first";
  panel->ChatHistoryPrev();
  EXPECT_EQ(panel->ChatHistoryIndex, 19);
  EXPECT_EQ(panel->ChatEdit->Text, "last");
  panel->ChatHistoryNext();
  EXPECT_EQ(panel->ChatHistoryIndex, 0);
  EXPECT_EQ(panel->ChatEdit->Text, "first");
}

}  // namespace controlform_chat_test
