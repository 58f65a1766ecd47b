// The chat and notice handlers, reached through the dispatcher: the chat
// line of each type with its speaker rules and links, the notices to the two
// logs, second names, the sale broadcast and the payload-length box.
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/items/items_module.h"
#include "gamedata/dirty_word.h"
#include "gamedata/item_table.h"
#include "handlers/chat.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "support/players.h"
#include "support/views/competitions_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform2.h"
#include "ui/qm_talkerpop.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

class DispatchChat : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    chatGlobals.Set(qm_NowTime, 5000u);
    chatGlobals.Set(ManManager, &men);
    chatGlobals.Set(qm_GameSet, &settings);
    chatGlobals.Set(qm_Role1, &role);
    chatGlobals.Set(qm_NoteForm2, &second);
    chatGlobals.Set(qm_TalkerPop, &talkers);
    chatGlobals.Keep(ShowSpeakerIds, ServerTime, SavingInProgress);
    role.SetCharacterId(1);
    men.CreateOwnMan(1, 500, 500);
    men.Items(men.AddMan(7))->PlaceAt(100, 100, 4);
    test_support::AddPlayers(players, {{1, "me"}, {7, "seven"}, {8, "eight"}});
    settings.ChannelSwitchBytes.fill(1);
    gamedata::ItemRecords[7].SetName("sword");
    gamedata::ItemIdIndex[500] = 7;
  }
  void TearDown() override {
    gamedata::ItemIdIndex[500] = 0;
    gamedata::ItemRecords[7] = {};
    chatGlobals.Restore();
    DispatchTest::TearDown();
  }
  static std::string Chat(int type, uint32_t speaker, const std::string& text, const std::string& items = "",
                          int count = 0) {
    return Bytes({type}) + PackLong(speaker) + Bytes({count}) + items + text;
  }
  static std::string Link(uint16_t id, uint16_t word, uint8_t b) {
    return std::string{char(id & 0xFF), char(id >> 8), char(word & 0xFF), char(word >> 8), char(b)};
  }
  // The whole text of the last message (its lines may be wrapped).
  std::string LastLine() const { return notes.LineCount == 0 ? std::string("(none)") : notes.FullTextOf(notes.LineCount - 1); }
  uint8_t LastKind() const { return notes.LineInfo[static_cast<size_t>(notes.LineCount - 1)].kind; }

  test_support::SavedGlobals chatGlobals;
  Tqm_ManManager men;
  Tqm_GameSet settings;
  Tqm_Role role;
  Tqm_NoteForm2 second;
  Tqm_TalkerPop talkers;
};

TEST_F(DispatchChat, EachTypeGoesToItsChannelLine) {
  const struct {
    int type;
    std::string line;
    uint8_t kind;
  } cases[] = {
      {1, "<全>seven: hi", 1},  {2, "<仙>seven: hi", 2}, {3, "<密>seven: hi", 3}, {4, "<门>seven: hi", 4},
      {5, "<组>seven: hi", 5},  {6, "<队>seven: hi", 6}, {7, "<轻>seven: hi", 7}, {8, "<卖>seven: hi", 8},
      {9, "<谣>seven: hi", 9},  {12, "<友>seven: hi", 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    stage.Dispatch(0x04, Chat(c.type, 7, "hi"));
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(LastKind(), c.kind);
  }
  // Only the first line of a message names its speaker; rumours name none.
  EXPECT_EQ(notes.LineInfo[0].speakerId, 7);
  EXPECT_EQ(notes.LineInfo[8].speakerId, -1);
  // The whisperer joins the partners; the murmur shows a bubble.
  ASSERT_EQ(talkers.Talkers.size(), 1u);
  EXPECT_EQ(talkers.Talkers[0].Id, 7);
  EXPECT_EQ(men.FindMan(7)->BubbleText, "hi");
  EXPECT_EQ(men.FindMan(7)->BubbleVisible, 1);
  // An item link in a murmur shows in the bubble as the item's name, never
  // as the link's bytes (whose zero byte would end the text).
  const std::string link{'\0', char(0x39), char(0x30), char(2), char(0), char(1)};
  stage.Dispatch(0x04, Chat(7, 7, "see " + link + "!", link.substr(1), 1));
  const std::string bubble = men.FindMan(7)->BubbleText;
  EXPECT_EQ(bubble.find('\0'), std::string::npos) << bubble;
  EXPECT_EQ(bubble.substr(0, 6), "see 【");
  EXPECT_EQ(bubble.substr(bubble.size() - 3), "】!");
}

TEST_F(DispatchChat, SpeakerRules) {
  settings.StopListenIds = {"8", "250"};
  // A game master is named by his id and never refused.
  stage.Dispatch(0x04, Chat(1, 250, "hello"));
  EXPECT_EQ(LastLine(), "<全>GM250: hello");
  const int32_t lines = notes.LineCount;
  stage.Dispatch(0x04, Chat(1, 8, "refused"));  // on the stop-listen list
  stage.Dispatch(0x04, Chat(1, 99, "who"));     // unknown, not type 2
  EXPECT_EQ(notes.LineCount, lines);
  stage.Dispatch(0x04, Chat(2, 99, "who"));
  EXPECT_EQ(LastLine(), "<仙>: who");
  // Speaker ids shown after the name for an own id up to 1100.
  ShowSpeakerIds = 1;
  stage.Dispatch(0x04, Chat(1, 7, "x"));
  EXPECT_EQ(LastLine(), "<全>seven 7: x");
  // The friend channel (switch 12, the twelfth byte) switched off drops
  // type 12; switch 13 beside it does not; unknown types add no line.
  settings.ChannelSwitchBytes[12] = 0;
  int32_t before = notes.LineCount;
  stage.Dispatch(0x04, Chat(12, 7, "friend"));
  EXPECT_EQ(notes.LineCount, before + 1);
  settings.ChannelSwitchBytes[12] = 1;
  settings.ChannelSwitchBytes[11] = 0;
  before = notes.LineCount;
  stage.Dispatch(0x04, Chat(12, 7, "friend"));
  stage.Dispatch(0x04, Chat(10, 7, "other"));
  EXPECT_EQ(notes.LineCount, before);
}

TEST_F(DispatchChat, TheEnterRecordsFlagByteShowsTheSpeakersIds) {
  test_support::SavedGlobals hooks;
  hooks.Keep(ItemsHooks, GdItemHooks, EnterGameFlag, ExtraChannelEnabled, ShowSpeakerIds, TestIdFlag, TesterFlag, GmFlag);
  stage.Dispatch(0x04, Chat(1, 7, "x"));
  EXPECT_EQ(LastLine(), "<全>seven: x");
  // The clock, no items, the equipment, the own man's record, the role
  // record and the tail, whose second byte is the flag.
  std::string payload = PackLong(0) + Bytes({0, 0}) + std::string(45 + 50 + 879 + 22, '\0');
  payload[980 + 1] = 1;
  stage.FollowingStage = 3;
  stage.Dispatch(30, payload);
  ASSERT_EQ(stage.CurrentStage, 3);
  stage.Dispatch(0x04, Chat(1, 7, "x"));
  EXPECT_EQ(LastLine(), "<全>seven 7: x");
}

TEST_F(DispatchChat, BannedWordsAreCutOutOfReceivedChat) {
  auto saved = std::move(gamedata::BannedWordList);
  gamedata::BannedWordList = std::make_unique<gamedata::NJL_DirtyWord>();
  gamedata::BannedWordList->Add("BAD");
  qm_ControlForm = new Tqm_ControlForm();
  const struct {
    std::string text, line;
  } cases[] = {
      // Once the text holds a listed word, it is looked for in upper case.
      {"so BAD", "<全>seven: so "}, {"BAD and bad", "<全>seven:  and "}, {"fine", "<全>seven: fine"},
  };
  for (const auto& c : cases) {
    stage.Dispatch(0x04, Chat(1, 7, c.text));
    EXPECT_EQ(LastLine(), c.line);
  }
  gamedata::BannedWordList = std::move(saved);
}

TEST_F(DispatchChat, HiddenCheckIsAnsweredOnlyWhenExact) {
  stage.Dispatch(0x04, Bytes({3}) + PackLong(7) + "@=k?mutis~");
  EXPECT_EQ(SentCodes(), std::vector<int>{0x61});
  EXPECT_EQ(notes.LineCount, 0);
  stage.Dispatch(0x04, Bytes({3}) + PackLong(7) + Bytes({0}) + "@=k?mutis~ ");
  EXPECT_EQ(SentCodes().size(), 1u);
  EXPECT_EQ(LastLine(), "<密>seven: @=k?mutis~ ");
}

TEST_F(DispatchChat, FlowersAndWishes) {
  const struct {
    int type;
    uint32_t target;
    std::string text;
    std::string line;
  } cases[] = {
      {11, 1, "love", "<情>seven: me, love"},
      {11, 8, "   ", "<情>seven送花给eight"},
      {11, 8, " \t\r\n", "<情>seven送花给eight"},
      {11, 8, "dear", "<情>seven封eight说: dear"},
      {13, 1, "", "<愿>seven默然不语地送了一个天灯给你"},
      {13, 1, "luck", "<愿>seven: me,luck"},
      {13, 8, "luck", "<愿>seven为eight许愿: luck"},
      {13, 8, "", "<愿>seven默然不语地送了一个天灯给eight"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    stage.Dispatch(0x04, Chat(c.type, 7, PackLong(c.target) + c.text));
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(LastKind(), 14);
  }
  const int32_t lines = notes.LineCount;
  stage.Dispatch(0x04, Chat(11, 7, PackLong(99) + "x"));  // unknown target
  EXPECT_EQ(notes.LineCount, lines);
  EXPECT_THROW(OnChat(stage.Handlers, Chat(11, 7, "ab")), TFieldError);  // no target id
}

TEST_F(DispatchChat, AttachedLinksAreVouchedFor) {
  const std::string marker = std::string(1, '\0') + Link(500, 2, 3);
  stage.Dispatch(0x04, Chat(1, 7, "a" + marker + "b", Link(500, 2, 3), 1));
  EXPECT_EQ(LastLine(), "<全>seven: a【sword】b");
  EXPECT_EQ(notes.LineItems[0][0].id, 500);
  // A link the server did not vouch for vanishes.
  stage.Dispatch(0x04, Chat(1, 7, "a" + marker + "b", Link(500, 9, 3), 1));
  EXPECT_EQ(LastLine(), "<全>seven: ab");
  // The murmur's speech bubble shows the same: the item's name only for a
  // link its line's block lists, nothing for one typed in by hand.
  const struct {
    const char* what;
    std::string block;
    int count;
    std::string bubble;
  } murmurs[] = {
      {"listed", Link(500, 2, 3), 1, "a【sword】b"},
      {"another listed", Link(501, 2, 3) + Link(500, 2, 3), 2, "a【sword】b"},
      {"no block", "", 0, "ab"},
      {"differs in its byte", Link(500, 2, 4), 1, "ab"},
      {"differs in its value", Link(500, 9, 3), 1, "ab"},
  };
  for (const auto& m : murmurs) {
    SCOPED_TRACE(m.what);
    stage.Dispatch(0x04, Chat(7, 7, "a" + marker + "b", m.block, m.count));
    EXPECT_EQ(men.FindMan(7)->BubbleText, m.bubble);
    EXPECT_EQ(LastLine(), "<轻>seven: " + m.bubble);
  }
  // More than five attachments, or attachments cut short, end the message.
  EXPECT_THROW(OnChat(stage.Handlers, Chat(1, 7, "", std::string(30, '\1'), 6)), TFieldError);
  EXPECT_THROW(OnChat(stage.Handlers, Chat(1, 7, "", "abc", 1)), TFieldError);
  EXPECT_THROW(OnChat(stage.Handlers, Bytes({1}) + PackLong(0x80000000u)), TFieldError);
}

// The block is read whole before it is kept: a block the reader refuses
// leaves the log with no link at all, never with a count it cannot back.
TEST_F(DispatchChat, LinkBlockIsKeptOnlyWhole) {
  const std::string five = Link(1, 1, 1) + Link(2, 2, 2) + Link(3, 3, 3) + Link(4, 4, 4) + Link(5, 5, 5);
  const struct {
    const char* name;
    std::string block;
    int count;
    bool refused;
    uint8_t kept;
  } cases[] = {
      {"none", "", 0, false, 0},
      {"five", five, 5, false, 5},
      {"six promised", five + Link(6, 6, 6), 6, true, 0},
      {"255 promised", std::string(40, '\1'), 255, true, 0},
      {"two promised, one and a half sent", Link(1, 1, 1) + "ab", 2, true, 0},
      {"one promised, nothing sent", "", 1, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    notes.LineLinkCount = 3;
    notes.LineLinks = {{9, 9, 9}, {8, 8, 8}, {7, 7, 7}};
    const std::string payload = Chat(1, 7, "", c.block, c.count);
    if (c.refused) {
      EXPECT_THROW(OnChat(stage.Handlers, payload), TFieldError);
    } else {
      EXPECT_NO_THROW(OnChat(stage.Handlers, payload));
    }
    EXPECT_EQ(notes.LineLinkCount, c.kept);
    EXPECT_EQ(notes.LineLinks.size(), c.kept);
    EXPECT_FALSE(notes.ItemLinkListed({9, 9, 9}));
  }
  // The links of a whole block: equal only in all three fields.
  OnChat(stage.Handlers, Chat(1, 7, "", five, 5));
  EXPECT_TRUE(notes.ItemLinkListed({5, 5, 5}));
  EXPECT_FALSE(notes.ItemLinkListed({5, 5, 6}));
  EXPECT_FALSE(notes.ItemLinkListed({5, 6, 5}));
}

TEST_F(DispatchChat, CrossServerMapsShowOnlyTheKnownPlayersPartyChat) {
  men.OwnMan->MapNo = 17335;
  stage.Dispatch(0x04, Chat(6, 7, "go"));
  EXPECT_EQ(LastLine(), "<伺服器>seven: go");
  const int32_t lines = notes.LineCount;
  stage.Dispatch(0x04, Chat(6, 4711, "go"));
  EXPECT_EQ(notes.LineCount, lines);
  stage.Dispatch(0x04, Chat(7, 7, "psst"));
  EXPECT_EQ(LastLine(), "<轻>蒙面人: psst");
}

TEST_F(DispatchChat, BattleMapsTagTheirFightersLines) {
  TQo_Fight fight;
  chatGlobals.Set(QoFight, &fight);
  // The battle window is the module's to free.
  CompetitionsView().PlaceWarkind19Form(std::make_unique<Tzor_Warkind_19_Form>());
  Tzor_Warkind_19_Form& battleWindow = *CompetitionsView().Warkind19Form();
  battleWindow.MiniMap[2].PlayerId = 7;
  battleWindow.MiniMap[5].PlayerId = 8;
  fight.Players[0].CharId = 1;
  fight.Players[0].Camp = 2;
  fight.Players[4].CharId = 7;
  fight.Players[4].Name = "Seventh-of-the-long-name-x";
  fight.Players[4].Camp = 2;
  fight.Players[9].CharId = 8;
  fight.Players[9].Name = "Eighth";
  fight.Players[9].Camp = 1;
  // The tournament's team list names speaker 8 with hero 51.
  CompetitionsView().ArrangeWarkind19SlotTable().Clear();
  stage.Dispatch(0xFC, Bytes({3, 1}) + PackLong(8) + Bytes({51}));
  const struct {
    uint16_t map;
    uint32_t speaker;
    std::string line;  // the plain line when the rule does not apply
    uint8_t kind;
  } cases[] = {
      {17002, 7, "<龙城战场> Seventh-of-the-lon: hi", 6},    // cut to 29 bytes
      {17002, 8, "<龙城战场> Eighth: hi", 6},                 // any camp
      {17130, 7, "<全>seven: hi", 1},                          // not a battle map
      {17170, 7, "<地盟> Seventh-of-the-long-name: hi", 6},  // own camp 2, cut to 31 bytes
      {17320, 8, "<全>eight: hi", 1},                          // the other camp is passed over
      {17050, 8, "<武林大会> 南海神尼: hi", 6},                // participant, hero 51
      {17050, 7, "<全>seven: hi", 1},                          // no participant record
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    men.OwnMan->MapNo = c.map;
    stage.Dispatch(0x04, Chat(1, c.speaker, "hi"));
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(LastKind(), c.kind);
  }
  // Not a member of the battle-mode entry, or no battle running: plain.
  men.OwnMan->MapNo = 17002;
  battleWindow.MiniMap[2].PlayerId = 0;
  stage.Dispatch(0x04, Chat(1, 7, "hi"));
  EXPECT_EQ(LastLine(), "<全>seven: hi");
  battleWindow.MiniMap[2].PlayerId = 7;
  QoFight = nullptr;
  stage.Dispatch(0x04, Chat(1, 7, "hi"));
  EXPECT_EQ(LastLine(), "<全>seven: hi");
  fight.Players[0].Camp = 1;  // the other tag for the own camp 1
  QoFight = &fight;
  fight.Players[4].Camp = 1;
  men.OwnMan->MapNo = 17128;
  stage.Dispatch(0x04, Chat(1, 7, "hi"));
  EXPECT_EQ(LastLine(), "<天盟> Seventh-of-the-long-name: hi");
}

TEST_F(DispatchChat, SystemNoticesGoToTheirLogs) {
  stage.Dispatch(0x14, Bytes({1}) + "news");
  EXPECT_EQ(LastLine(), "每日公告: news");
  EXPECT_EQ(LastKind(), 10);
  stage.Dispatch(0x14, Bytes({13}) + "special");
  EXPECT_EQ(LastLine(), "special");
  EXPECT_EQ(LastKind(), 14);
  for (int k = 5; k <= 12; ++k) {
    stage.Dispatch(0x14, Bytes({k}) + JoinText({"n", std::to_string(k)}));
    ASSERT_FALSE(second.Lines.empty());
    EXPECT_EQ(second.Lines.back(), JoinText({"n", std::to_string(k)}));
    EXPECT_EQ(second.LineInfo[static_cast<size_t>(second.LineCount - 1)].kind, k + 16);
  }
  // Kind 2: the second log, and the death and kill records with the time.
  stage.Dispatch(0x14, Bytes({2}) + "某人将你杀死");
  stage.Dispatch(0x14, Bytes({2}) + "你杀死某人");
  stage.Dispatch(0x14, Bytes({5}) + "某人将你杀死");
  ASSERT_EQ(settings.DeathNotes.size(), 1u);
  EXPECT_EQ(settings.DeathNotes[0].rfind("某人将你杀死:", 0), 0u);
  ASSERT_EQ(settings.KillerNotes.size(), 1u);
  EXPECT_EQ(second.LineInfo[static_cast<size_t>(second.LineCount - 1)].kind, 21);
  // Kind 4 needs its numbers; unknown kinds do nothing.
  EXPECT_THROW(OnSystemNotice(Bytes({4, 1, 2})), TFieldError);
  stage.Dispatch(0x14, Bytes({4}) + PackLong(0) + PackLong(3));
  const int32_t lines = notes.LineCount;
  stage.Dispatch(0x14, Bytes({99}) + "x");
  EXPECT_EQ(notes.LineCount, lines);
}

TEST_F(DispatchChat, ServerTimeAndSavingFromKind3) {
  const std::string time = "目前伺服器的时间为2026/05/07 12:00";  // first "/" at byte 23 (1-based)
  stage.Dispatch(0x14, Bytes({3}) + time);
  EXPECT_EQ(ServerTime, time.substr(18));
  EXPECT_EQ(LastKind(), 12);
  stage.Dispatch(0x14, Bytes({3}) + "目前伺服器的时间为 2026/05/07");
  EXPECT_EQ(ServerTime, time.substr(18));
  men.ActiveIndex = 5;
  stage.CurrentStage = Tqm_StageCtrl::kStageRoles;
  stage.Dispatch(0x14, Bytes({3}) + "系统存档中");
  EXPECT_EQ(SavingInProgress, 1);
  EXPECT_EQ(men.ActiveIndex, 5);  // the character table is reset only in the game
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  stage.Dispatch(0x14, Bytes({3}) + "系统存档中");
  EXPECT_EQ(men.ActiveIndex, -1);
  stage.Dispatch(0x14, Bytes({3}) + "系统存档结束");
  EXPECT_EQ(SavingInProgress, 0);
}

TEST_F(DispatchChat, SecondNameSaleAndPayloadLength) {
  stage.Dispatch(0x15, PackLong(8) + "0123456789abcdefXYZ");
  EXPECT_EQ(players.Find(8)->SecondName, "0123456789abcdef");
  EXPECT_EQ(notes.LineCount, 0);
  stage.Dispatch(0x15, PackLong(1) + "hero");
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(LastNote(), "外号更改为 hero");
  EXPECT_EQ(notes.Notices.back().colour, 0);
  EXPECT_EQ(notes.LineCount, 0);  // a system note, not a chat line
  stage.Dispatch(0x78, "cheap");
  EXPECT_EQ(LastLine(), "<卖>: cheap");
  EXPECT_EQ(LastKind(), 15);
  stage.Dispatch(0xFF, "");
  stage.Dispatch(0xFF, "abc");
  EXPECT_EQ(Boxes(), (std::deque<std::string>{"0", "3"}));
}

}  // namespace
