// Code 93 (the small notices, the numbered notices, the sparring invitation,
// the free-fight notice), code 199 (the guest channel), code 26 (the result
// notices), code 169's sparring, ring and summons messages and code 50's
// lobby chat lines and server requests, through the dispatcher.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "assistant/effect_manager.h"
#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/notices/notices_battle.h"
#include "features/npctalk/qm_talkform.h"
#include "features/org/drel_npctalk.h"
#include "features/org/mib_editmailform.h"
#include "features/org/org_received_answers.h"
#include "features/rewards/day_login.h"
#include "gamedata/common_data.h"
#include "gamedata/const_texts.h"
#include "gamedata/effect_table.h"
#include "gamedata/item_table.h"
#include "gamedata/role_sync_info.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_cursor.h"
#include "handlers/chat.h"
#include "handlers/handlers.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_launcher.h"
#include "support/hex.h"
#include "support/players.h"
#include "support/views/competitions_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/trade_view.h"
#include "ui/drel_form.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_talkerpop.h"
#include "ui/qm_textinputform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dispatch_notices_test {

class Notices : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    own.Set(qm_MenuHandler, &menu);
    own.Set(qm_Role1, &role);
    own.Set(ManManager, &men);
    own.Set(qm_GameSet, &settings);
    own.Set(qm_OKCancelForm, &question);
    own.Set(DrelOKCancelForm, &invitation);
    own.Set(qm_TalkerPop, &talkers);
    own.Set(qm_Cursor, &cursor);
    own.Set(qm_GroupManager, &groups);
    own.Keep(ShowSpeakerIds, qm_OKCancelFormBig);
    own.Free(qm_OKCancelFormBig);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    qm_CommandForm = new Tqm_CommandForm();
    qm_ControlForm = new Tqm_ControlForm();
    role.SetCharacterId(1);
    men.CreateOwnMan(1, 500, 500);
    test_support::AddPlayers(players, {{1, "me"}, {7, "seven"}, {401, "Lu"}});
    gamedata::ItemRecords[7].SetName("sword");
    gamedata::ItemIdIndex[500] = 7;
  }
  void TearDown() override {
    gamedata::ItemIdIndex[500] = 0;
    gamedata::ItemIdIndex[40147] = 0;
    gamedata::ItemRecords[7] = {};
    gamedata::ItemRecords[8] = {};
    own.Restore();
    DispatchTest::TearDown();
  }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  std::string LastLine() const { return notes.Lines.empty() ? "" : notes.Lines.back(); }
  // The whole text of the last message (a long one takes several lines).
  std::string LastMessage() const {
    return notes.FullTextCount == 0 ? "" : notes.FullTexts[static_cast<size_t>(notes.FullTextCount - 1)];
  }
  void Notice(const std::string& p) { stage.Dispatch(0x5D, p); }
  static std::string Text16(const std::string& t) { return PackWord(static_cast<uint16_t>(t.size())) + t; }

  Tqm_MenuHandler menu;
  Tqm_Role role;
  Tqm_ManManager men;
  Tqm_GameSet settings;
  Tqm_OKCancelForm question;
  TDrel_OKCancelForm invitation;
  Tqm_TalkerPop talkers;
  Tqm_Cursor cursor;
  Tqm_GroupManager groups;
  test_support::SavedGlobals own;
};

// 93/9/1: the prize list replaces the role's exchange list and opens the
// prize exchange; a list shorter than its count changes nothing.
TEST_F(Notices, PrizeListIsKeptAndShown) {
  own.Keep(gamedata::ExchangeList, gamedata::RoleSyncInfo);
  gamedata::TRole_SyncInfo lists;
  gamedata::RoleSyncInfo = &lists;
  gamedata::ExchangeList = {{1, 1}};
  Notice(Bytes({9, 1}) + PackWord(2) + PackWord(500) + PackWord(300) + PackWord(501) + PackWord(10));
  ASSERT_EQ(gamedata::ExchangeList.size(), 2u);
  EXPECT_EQ(gamedata::ExchangeList[1].itemId, 501);
  EXPECT_EQ(gamedata::ExchangeList[0].price, 300);
  EXPECT_TRUE(lists.List1Received());
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_TRUE(NpcTalkView().TextWindow()->Shown());
  EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "娱乐币兑换");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 2u);
  NpcTalkView().FreeTextWindow();
  EXPECT_ANY_THROW(Notice(Bytes({9, 1}) + PackWord(3) + PackWord(500) + PackWord(300)));
  EXPECT_EQ(gamedata::ExchangeList.size(), 2u);
  EXPECT_EQ(NpcTalkView().TextWindow(), nullptr);
}

// 93/9/2: the mall shown from its goods list brings the role's load field
// (read by the windows that weigh what the role may take) up to date.
TEST_F(Notices, TheMallShownFromItsListStoresTheRolesLoad) {
  own.Keep(gamedata::ShopCatalogue, gamedata::RoleSyncInfo);
  gamedata::RoleSyncInfo = nullptr;
  gamedata::ItemRecords[7].SetKind(2);
  gamedata::ItemRecords[7].SetWeight(30);
  gamedata::ItemRecords[7].SetItemId(500);
  ASSERT_TRUE(role.AddItem(500, 0, 0, 0));
  ASSERT_TRUE(role.AddItem(500, 0, 0, 0));
  role.FLoad = 5;
  Notice(Bytes({9, 2, 0}));
  ASSERT_NE(TradeView().MallWindow(), nullptr);
  EXPECT_TRUE(TradeView().MallWindow()->Visible);
  EXPECT_EQ(role.FLoad, 60);
}

TEST_F(Notices, SmallNoticesWriteTheirLine) {
  const struct {
    std::string payload;
    const char* note;  // "" none
  } cases[] = {
      {Bytes({1, 2}), "还未到刷新时间"},
      {Bytes({2, 1, 2}) + PackLong(0), "条件不足,无法添加效果"},
      {Bytes({2, 1, 3}) + PackLong(9), "效果添加失败"},
      {Bytes({2, 1, 4}) + PackLong(9), "效果内无法使用"},  // an effect the table does not hold
      {Bytes({2, 1, 5}) + PackLong(500), "<sword>物品已使用"},
      {Bytes({2, 1, 5}) + PackLong(0), ""},
      {Bytes({2, 1, 6}) + PackLong(500), ""},
      {Bytes({2, 3}) + PackWord(27) + PackLong(0) + PackLong(5), "上线时间不足，需要5小时"},
      {Bytes({2, 3}) + PackWord(27) + PackLong(0) + PackLong(0), "上线时间不足"},
      {Bytes({2, 3}) + PackWord(28) + PackLong(0) + PackLong(3), "上线时间高于3小时,不可使用"},
      {Bytes({2, 3}) + PackWord(28) + PackLong(0) + PackLong(0), "上线时间过高"},
      {Bytes({2, 3}) + PackWord(0xFE) + PackLong(0) + PackLong(500), "[sword]使用期间，无法自修"},
      {Bytes({2, 3}) + PackWord(0xFF) + PackLong(0) + PackLong(500), "[sword]已使用"},
      {Bytes({2, 3}) + PackWord(0xFF) + PackLong(9) + PackLong(0), "无法使用"},
      {Bytes({2, 3}) + PackWord(0xF0) + PackLong(0) + PackLong(500), "sword无法使用"},
      {Bytes({2, 3}) + PackWord(0xF0) + PackLong(0) + PackLong(0), "效果添加失败"},
      {Bytes({2, 3}) + PackWord(5) + PackLong(0) + PackLong(500), ""},
      {Bytes({3, 2, 2}), "移动失败"},
      {Bytes({3, 2, 15}), "监狱中，不能移动"},
      {Bytes({3, 2, 7}), ""},
      {Bytes({4, 2, 0}), "领取每日奖励成功"},
      {Bytes({4, 2, 1}), "领取每日奖励失败"},
      {Bytes({4, 2, 2}), ""},
      // Numbered notices: empty entries and codes past the table show nothing.
      {Bytes({5}) + PackWord(28) + Bytes({0}), "系统存档结束"},
      {Bytes({5}) + PackWord(313) + Bytes({1}) + PackLong(4) + Text16("x"), "所需物品不足"},
      {Bytes({5}) + PackWord(0) + Bytes({0}), ""},
      {Bytes({5}) + PackWord(15) + Bytes({0}), ""},
      {Bytes({5}) + PackWord(101) + Bytes({0}), ""},
      {Bytes({5}) + PackWord(314) + Bytes({0}), ""},
      {Bytes({5}) + PackWord(315) + Bytes({0}), ""},
      // The item notice: the item's name joined to the text; an unknown item
      // leaves the text alone; code 21 is an empty line and shows nothing.
      {Bytes({5}) + PackWord(20) + Bytes({1}) + PackLong(500) + Text16(""), "sword药效还在,效用持续中"},
      {Bytes({5}) + PackWord(20) + Bytes({1}) + PackLong(501) + Text16(""), "药效还在,效用持续中"},
      {Bytes({5}) + PackWord(21) + Bytes({1}) + PackLong(500) + Text16(""), ""},
      // Unknown sub-codes and kinds do nothing.
      {Bytes({12, 1}), ""},
      {Bytes({3, 1, 2}), ""},
      {Bytes({2, 0x12, 2}), ""},
      {Bytes({0, 0x42, 0}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Hex(c.payload));
    notes.Notices.clear();
    Notice(c.payload);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_LE(notes.Notices.size(), 1u);
  }
}

// A dword of 2^31 or more is out of its range: the notice is dropped with an
// error and shows nothing; 2^31 - 1 still reads.
TEST_F(Notices, DwordsOutOfTheirRangeDropTheNotice) {
  const std::string added = Bytes({0}) + PackLong(0) + PackLong(0);  // form, remaining time
  const std::string cases[] = {
      Bytes({2, 1, 4}) + PackLong(0x80000000),                                  // effect id
      Bytes({2, 2, 1, 1}) + PackLong(0x80000009) + added + PackLong(0) + PackLong(0) + PackLong(0),
      Bytes({2, 2, 1, 1}) + PackLong(9) + added + PackLong(0xFFFFFFFF) + PackLong(0) + PackLong(0),  // value 1
      Bytes({2, 2, 3, 1}) + PackLong(0x80000009),                               // an effect that ran out
      Bytes({2, 3}) + PackWord(0xF0) + PackLong(0x80000000) + PackLong(0),      // effect id
      Bytes({2, 3}) + PackWord(0xFF) + PackLong(0) + PackLong(0x80000000),      // item id
      Bytes({5}) + PackWord(28) + Bytes({1}) + PackLong(0x80000000) + Text16(""),  // parameter number
      Bytes({7, 3}) + PackWord(28) + Bytes({1}) + PackLong(0xFFFFFFFF) + Text16(""),
  };
  for (const std::string& p : cases) {
    SCOPED_TRACE(test_support::Hex(p));
    notes.Notices.clear();
    EXPECT_THROW(Notice(p), std::out_of_range);
    EXPECT_TRUE(notes.Notices.empty());
  }
  notes.Notices.clear();
  EXPECT_NO_THROW(Notice(Bytes({2, 1, 4}) + PackLong(0x7FFFFFFF)));
  EXPECT_EQ(LastNote(), "效果内无法使用");
}

// 93/2: an effect the table holds is shown by its display text when it is
// added (alone for no remaining time, with the time for forms 0 and 1,
// nothing for other forms) and by its name when it fails or runs out.
TEST_F(Notices, AnAddedEffectShowsItsDisplayTextAndAFailedOrExpiredOneItsName) {
  gamedata::EffectRecord effect;
  effect.SetId(31);
  effect.SetName("大补丸");
  effect.SetMessage("气血上限提升");
  std::vector<uint8_t> file(4);
  file[0] = 1;
  file.insert(file.end(), effect.bytes.begin(), effect.bytes.end());
  struct EffectTable {
    std::unique_ptr<gamedata::TEffectTBManager> saved = std::move(gamedata::EffectTB);
    ~EffectTable() { gamedata::EffectTB = std::move(saved); }
  } keep;
  gamedata::EffectTB = std::make_unique<gamedata::TEffectTBManager>();
  gamedata::EffectTB->LoadFromBytes(file);
  const auto added = [](uint8_t mode, uint8_t form, uint32_t remaining) {
    return Bytes({2, 2, mode, 1}) + PackLong(31) + Bytes({form}) + PackLong(remaining) + PackLong(0) +
           PackLong(1) + PackLong(2) + PackLong(3);
  };
  const struct {
    std::string payload;
    const char* note;  // "" none
  } cases[] = {
      {added(1, 0, 0), "气血上限提升"},
      {added(2, 1, 65000), "气血上限提升,剩余时间为1分5秒"},
      {added(4, 0, 3600000), "气血上限提升,剩余时间为1时"},
      {added(1, 2, 65000), ""},
      {Bytes({2, 2, 3, 1}) + PackLong(31), "大补丸效果到达使用时间"},
      {Bytes({2, 1, 4}) + PackLong(31), "大补丸效果内无法使用"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Hex(c.payload));
    notes.Notices.clear();
    Notice(c.payload);
    EXPECT_EQ(LastNote(), c.note);
  }
}

// 93/6: a named skill's proficiency gain is a line; an unnamed skill, a
// zero skill or a zero amount shows nothing.
TEST_F(Notices, SkillProficiencyNamesTheSkill) {
  Wex_KFManager kf;
  kf.Names.push_back({1201, "降龙掌"});
  test_support::ScopedGlobal kfGuard(KFManager, &kf);
  const struct {
    int32_t skill, amount;
    const char* note;  // "" none
  } cases[] = {
      {1201, 35, "武功<降龙掌>获得熟练度35"}, {9999, 35, ""}, {1201, 0, ""}, {0, 35, ""}, {1201, -4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill * 1000 + c.amount);
    notes.Notices.clear();
    Notice(Bytes({6}) + PackLong(static_cast<uint32_t>(c.skill)) + PackLong(static_cast<uint32_t>(c.amount)));
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_LE(notes.Notices.size(), 1u);
  }
  // Cut short, the amount reads 0: nothing is shown.
  EXPECT_NO_THROW(Notice(Bytes({6}) + PackLong(1201) + Bytes({1, 2})));
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(Notices, SystemNoticesGoToTheirDisplayByKind) {
  // Kind 3: a system line of the message log.
  Notice(Bytes({7, 3}) + PackWord(27) + Bytes({0}));
  EXPECT_EQ(LastMessage(), "系统讯息: 系统存档中....请稍待...");
  EXPECT_EQ(SavingInProgress, 1);
  Notice(Bytes({7, 3}) + PackWord(28) + Bytes({0}));
  EXPECT_EQ(LastMessage(), "系统讯息: 系统存档结束");
  EXPECT_EQ(SavingInProgress, 0);
  // Code 22 names the school of its first parameter.
  Notice(Bytes({7, 3}) + PackWord(22) + Bytes({1}) + PackLong(1) + Text16(""));
  EXPECT_EQ(LastMessage(), "系统讯息: <" + gamedata::SchoolNameOf(1) + ">取得门派生死场胜利");
  // Kind 4 reads nothing past the code; an empty text shows nothing.
  const int32_t messages = notes.FullTextCount;
  Notice(Bytes({7, 4}) + PackWord(28));
  Notice(Bytes({7, 3}) + PackWord(15) + Bytes({0}));
  EXPECT_EQ(notes.FullTextCount, messages);
}

TEST_F(Notices, RoleValuesOfTheNoticeFamily) {
  // The word of effect states is the role's; nothing shows.
  TEffectManager effects;
  test_support::ScopedGlobal keepEffects(EffectManager, &effects);
  Notice(Bytes({2, 4}) + PackLong(0x80000081u));
  EXPECT_EQ(role.EffectStateWord, static_cast<int32_t>(0x80000081u));
  EXPECT_EQ(LastNote(), "");
  Notice(Bytes({8, 1}) + PackWord(77));
  EXPECT_EQ(role.SlayValue, 77);
  Notice(Bytes({8, 2, 2, 1}) + PackLong(90) + Text16("Wu") + Bytes({5}) + PackLong(3) + Text16("Li"));
  EXPECT_EQ(role.SlayRanking[1].Name, "Wu");
  EXPECT_EQ(role.SlayRanking[1].Value, 90);
  EXPECT_EQ(role.SlayRanking[5].Name, "Li");
  Notice(Bytes({8, 3, 1, 4}) + PackLong(12) + Bytes({1}));
  EXPECT_EQ(role.SlayRecords[4].Value, 12);
  EXPECT_EQ(role.SlayRecords[4].School, 1);
  // A place outside 1..5 or a value of 65536 drops the message there.
  EXPECT_THROW(Notice(Bytes({8, 2, 1, 6}) + PackLong(1) + Text16("X")), std::exception);
  EXPECT_THROW(Notice(Bytes({8, 3, 1, 2}) + PackLong(65536) + Bytes({1})), std::exception);
  EXPECT_EQ(role.SlayRecords[2].Value, 0);
}

// A notice cut short reads zeros and empty texts past its end and is still
// applied with them; a value out of its range drops the message.
TEST_F(Notices, ShortNoticesReadZeroPastTheEndAndBadValuesAreClearErrors) {
  const struct {
    std::string payload;
    const char* note;  // "" none
  } shortCases[] = {
      {"", ""},                                                          // no sub-code
      {Bytes({2}), ""},                                                  // no kind
      {Bytes({2, 1, 4}) + "\x01\x02", "效果内无法使用"},                 // effect id cut short: 0
      {Bytes({2, 1, 5}), ""},                                            // no item id: 0 names nothing
      {Bytes({2, 3}) + PackWord(0xF0) + PackLong(0) + "\x01", "效果添加失败"},  // item id cut short: 0
      {Bytes({3, 2}), ""},                                               // no reason
      {Bytes({5}) + PackWord(28), "系统存档结束"},                         // no parameter count
      {Bytes({5}) + PackWord(28) + Bytes({1}) + PackLong(1) + PackWord(9) + "ab", "系统存档结束"},  // text cut short
      {Bytes({5}) + PackWord(20) + Bytes({1}), "药效还在,效用持续中"},      // no item: an empty name
      {Bytes({7, 3}), ""},                                               // no notice code: no text
  };
  for (const auto& c : shortCases) {
    SCOPED_TRACE(test_support::Hex(c.payload));
    notes.Notices.clear();
    EXPECT_NO_THROW(Notice(c.payload));
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_LE(notes.Notices.size(), 1u);
  }
  // Values read as 0 past the end still reach the role and the dialogs.
  EXPECT_NO_THROW(Notice(Bytes({2, 4}) + Bytes({5})));
  role.SlayValue = 9;
  Notice(Bytes({8, 1}));
  EXPECT_EQ(role.SlayValue, 0);
  Notice(Bytes({7, 3}) + PackWord(28));
  EXPECT_EQ(LastMessage(), "系统讯息: 系统存档结束");
  // The sparring invitation without its unused byte still asks.
  Notice(Bytes({10, 1}) + PackLong(7));
  ASSERT_TRUE(invitation.Asking());
  EXPECT_EQ(invitation.Prompt, "seven邀请你单人切磋，需扣除一张比武帖");

  const std::string badCases[] = {
      Bytes({2, 1, 5}) + PackLong(70000),                        // an item id outside the index
      Bytes({5}) + PackWord(28) + Bytes({6}),                    // six parameters
      Bytes({8, 2, 1, 0}),                                       // place 0 (cut short) is outside 1..5
  };
  for (const std::string& p : badCases) {
    SCOPED_TRACE(test_support::Hex(p));
    notes.Notices.clear();
    EXPECT_THROW(Notice(p), std::out_of_range);
    EXPECT_TRUE(notes.Notices.empty());
  }
  EXPECT_THROW(stage.Dispatch(0xC7, Bytes({0, 1, 2})), std::out_of_range);
  EXPECT_THROW(stage.Dispatch(0x1A, ""), std::out_of_range);
  // Escort goods cut short: nothing leaves the bag and no line is written.
  role.AddItem(47001, 1, 1, 0);
  EXPECT_THROW(stage.Dispatch(0x1A, Bytes({14, 1}) + PackWord(47001) + PackWord(1)), std::out_of_range);
  EXPECT_EQ(role.CountItem(47001), 1);
  EXPECT_TRUE(notes.Notices.empty());
}

TEST_F(Notices, SparringInvitationAsksAndAnswersBySender) {
  const struct {
    uint16_t map;
    uint8_t figure;
    bool ok;
    const char* sent;  // hex of the answer; "" no dialog
  } cases[] = {
      {100, 1, true, "C1 07 02 07 00 00 00 01"},
      {100, 1, false, "C1 07 02 07 00 00 00 02"},
      {4103, 1, true, "C1 07 02 07 00 00 00 02"},  // a map closed to sparring: no
      {17108, 1, true, "C1 07 02 07 00 00 00 02"},
      {100, 12, true, ""},   // a merchant's figure is not asked
      {100, 140, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + "/" + std::to_string(c.figure));
    qm_SceneCtrl->MapId = c.map;
    men.OwnMan->SetFigure(c.figure);
    qm_CommandForm->SparringPending = 0;
    sent.clear();
    Notice(Bytes({10, 1}) + PackLong(7) + Bytes({0}));
    if (!*c.sent) {
      EXPECT_FALSE(invitation.Asking());
      EXPECT_EQ(qm_CommandForm->SparringPending, 0);
      continue;
    }
    ASSERT_TRUE(invitation.Asking());
    EXPECT_EQ(invitation.Prompt, "seven邀请你单人切磋，需扣除一张比武帖");
    EXPECT_EQ(invitation.Seconds, 60);
    EXPECT_EQ(invitation.CancelButton->Left, 100);
    EXPECT_EQ(qm_CommandForm->SparringPending, 1);
    if (c.ok) invitation.Confirm();
    else invitation.CancelPressed();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test_support::Hex(sent[0]), c.sent);
  }
  // An unknown player: nothing is shown or asked.
  men.OwnMan->SetFigure(1);
  Notice(Bytes({10, 1}) + PackLong(99) + Bytes({0}));
  EXPECT_FALSE(invitation.Asking());
}

// The merchant's figure refuses only the own character's own invitation:
// taken on while the question is open, another player's invitation is
// still answered as chosen.
TEST_F(Notices, AMerchantsFigureRefusesOnlyTheOwnCharactersInvitation) {
  const struct {
    int32_t inviter;
    const char* sent;
  } cases[] = {
      {7, "C1 07 02 07 00 00 00 01"},
      {1, "C1 07 02 01 00 00 00 02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inviter);
    qm_SceneCtrl->MapId = 100;
    men.OwnMan->SetFigure(1);
    sent.clear();
    Notice(Bytes({10, 1}) + PackLong(static_cast<uint32_t>(c.inviter)) + Bytes({0}));
    ASSERT_TRUE(invitation.Asking());
    men.OwnMan->SetFigure(12);
    invitation.Confirm();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test_support::Hex(sent[0]), c.sent);
  }
}

TEST_F(Notices, FreeFightNoticeIsAskedOnceAndNoLeavesThroughTheMainWindow) {
  int closed = 0;
  qm_CommandForm->Hooks.CloseProgram = [&closed] { ++closed; };
  Notice(Bytes({4, 1}) + PackWord(0x0100) + PackWord(45000));
  EXPECT_EQ(role.DayState, 0x0100);
  EXPECT_EQ(role.DayNumber, 45000);
  EXPECT_EQ(role.DailyLoginShown, 1);
  ASSERT_NE(qm_OKCancelFormBig, nullptr);
  ASSERT_TRUE(qm_OKCancelFormBig->Asking());
  EXPECT_NE(qm_OKCancelFormBig->Prompt.find("本游戏为自由PK游戏"), std::string::npos);
  qm_OKCancelFormBig->CancelPressed();
  EXPECT_EQ(closed, 1);
  // Once a run: the next day state asks nothing.
  Notice(Bytes({4, 1}) + PackWord(0) + PackWord(45001));
  EXPECT_FALSE(qm_OKCancelFormBig->Asking());
  EXPECT_EQ(closed, 1);
}

TEST_F(Notices, FreeFightNoticeAcceptedKeepsThePlaying) {
  int closed = 0;
  qm_CommandForm->Hooks.CloseProgram = [&closed] { ++closed; };
  Notice(Bytes({4, 1}) + PackWord(0) + PackWord(1));
  ASSERT_NE(qm_OKCancelFormBig, nullptr);
  qm_OKCancelFormBig->Confirm();
  EXPECT_EQ(closed, 0);
}

TEST_F(Notices, GuestChannelLines) {
  stage.Dispatch(0xC7, Bytes({9}) + PackLong(0) + "hello");
  EXPECT_EQ(LastLine(), "<客>系统: hello");
  stage.Dispatch(0xC7, Bytes({9}) + PackLong(42) + "hi");
  EXPECT_EQ(LastLine(), "<客>42: hi");
  EXPECT_EQ(notes.LineInfo[static_cast<size_t>(notes.LineCount - 1)].speakerId, 42);
  const size_t lines = notes.Lines.size();
  stage.Dispatch(0xC7, Bytes({9}) + PackLong(-1) + "no");
  EXPECT_EQ(notes.Lines.size(), lines);
}

TEST_F(Notices, ResultNoticesWriteTheirLine) {
  const struct {
    std::string payload;
    const char* note;  // "" none
  } cases[] = {
      {Bytes({3}) + "Lu", "信件已成功寄给：Lu"},
      {Bytes({4}) + "Lu", "对方信箱已满,无法寄信给：Lu"},
      {Bytes({8}) + "Lu", "寄件失败,查无以下玩家：Lu"},
      {Bytes({7}), "钱不够,无法发信"},
      {Bytes({38}), "7日内不能加入任何组织"},
      {Bytes({78}), "要有二枚结婚戒指才能预约时间"},
      {Bytes({100}) + "as sent", "as sent"},
      {Bytes({103}), "刊登失败"},
      {Bytes({105}) + "stop", "stop"},
      {Bytes({6}) + "x", ""},
      {Bytes({13}), ""},
      {Bytes({30}) + "x", ""},
      {Bytes({45}), ""},
      {Bytes({81}), ""},
      {Bytes({99}), ""},
      {Bytes({2}), ""},
      {Bytes({107}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test_support::Hex(c.payload));
    notes.Notices.clear();
    stage.Dispatch(0x1A, c.payload);
    EXPECT_EQ(LastNote(), c.note);
  }
  // 102: the text as a line of the log.
  stage.Dispatch(0x1A, Bytes({102}) + "said");
  EXPECT_EQ(LastLine(), "said");
}

TEST_F(Notices, ResultNoticesChangeTheirState) {
  // The marriage hall's fee: never below zero, lowered before the line.
  for (const auto& [money, left] : {std::pair{150u, 0u}, std::pair{1000u, 800u}, std::pair{200u, 0u}}) {
    role.FMoney = money;
    stage.Dispatch(0x1A, Bytes({79}));
    EXPECT_EQ(role.FMoney, left);
  }
  // Escort goods handed over leave the bag.
  role.AddItem(47001, 1, 1, 0);
  role.AddItem(47001, 1, 1, 0);
  stage.Dispatch(0x1A, Bytes({14, 2}) + PackWord(47001) + PackWord(1) + Bytes({1}));
  EXPECT_EQ(role.CountItem(47001), 0);
  EXPECT_EQ(LastNote(), "托镖成功");
  // The expired lottery tickets: every slot of the third container.
  role.Bags[2][0] = RoleItemRec{40322, 0, 0, 1, 0, 0};
  role.Bags[2][1] = RoleItemRec{40323, 0, 0, 1, 0, 0};
  role.Bags[2][3] = RoleItemRec{40322, 0, 0, 1, 0, 0};
  role.UsedSlots[2] = 4;
  role.ItemCounts[2] = 3;
  stage.Dispatch(0x1A, Bytes({58}));
  EXPECT_EQ(role.Bags[2][0].ItemId, 0);
  EXPECT_EQ(role.Bags[2][1].ItemId, 40323);
  EXPECT_EQ(role.Bags[2][3].ItemId, 0);
  EXPECT_EQ(role.ItemCounts[2], 1);
  // The conversation window closes even without a job state.
  NpcTalkView().PutTalkWindow(new Tqm_TalkForm());
  Tqm_TalkForm& talk = *NpcTalkView().TalkWindow();
  talk.SetVisible(true);
  stage.Dispatch(0x1A, Bytes({11}));
  EXPECT_FALSE(talk.Visible);
  EXPECT_EQ(LastNote(), "您送错地方了");
}

TEST_F(Notices, ResultPermitsTheEscortTokenOnlyInTheRunningBattle) {
  // Outside a battle the result changes nothing and raises nothing.
  EXPECT_NO_THROW(stage.Dispatch(0x1A, Bytes({101})));
  EXPECT_EQ(SetBattleFlag(stage.Handlers), 0);
  role.Bags[4][0] = RoleItemRec{51323, 0, 0, 1, 0, 0};
  role.UsedSlots[4] = 1;
  role.ItemCounts[4] = 1;
  for (const bool permitted : {false, true}) {
    TQo_Fight fight;
    test_support::ScopedGlobal fightGuard(QoFight, &fight);
    if (permitted) stage.Dispatch(0x1A, Bytes({101}));
    EXPECT_EQ(fight.EscortRobber, permitted ? 1 : 0);
    EXPECT_EQ(fight.CarriesEscortToken(), permitted);
  }
}

TEST_F(Notices, ContestInvitationsOfTheEventFamily) {
  // 33 on the life-and-death ground carries the card notice.
  qm_SceneCtrl->MapId = 2807;
  stage.Dispatch(0xA9, Bytes({33}) + PackLong(7));
  EXPECT_EQ(invitation.Prompt, "seven邀请你单人切磋，需扣除一张生死帖");
  invitation.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "9B 15 07 00 00 00 01");
  // 35 without a group: the single question, answered as a group sparring.
  qm_SceneCtrl->MapId = 100;
  sent.clear();
  stage.Dispatch(0xA9, Bytes({35}) + PackLong(7));
  EXPECT_EQ(invitation.Prompt, "seven邀请你单人切磋");
  EXPECT_EQ(qm_CommandForm->SparringKey, 1);
  invitation.CancelPressed();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "9B 18 07 00 00 00 02");
  // In a group with members: the group question.
  men.OwnMan->Group = 5;
  groups.OwnGroupLeader = 1;
  groups.Items(groups.AddGroup(1, "band"))->MemberCount = 2;
  stage.Dispatch(0xA9, Bytes({35}) + PackLong(7));
  EXPECT_EQ(invitation.Prompt, "seven邀请你团体切磋");
  invitation.CancelPressed();
  // A merchant's figure: no dialog, the kind is still set.
  men.OwnMan->SetFigure(12);
  qm_CommandForm->SparringKey = 1;
  stage.Dispatch(0xA9, Bytes({33}) + PackLong(7));
  EXPECT_FALSE(invitation.Asking());
  EXPECT_EQ(qm_CommandForm->SparringKey, 0);
  // An unknown inviter changes nothing.
  stage.Dispatch(0xA9, Bytes({35}) + PackLong(99));
  EXPECT_EQ(qm_CommandForm->SparringKey, 0);
}

TEST_F(Notices, SparringOutcomesCloseTheWaitingDialog) {
  const struct {
    int sub, outcome;
    const char* note;
  } cases[] = {
      {34, 1, "seven不同意切磋"},   {34, 2, "seven不在线上"},       {34, 3, "seven切磋叫战开关关闭"},
      {34, 4, "seven取消切磋"},     {36, 5, "对方状态忙碌中,稍后再试"}, {36, 6, "开战"},
      {36, 7, "seven没有生死帖，不能进行生死擂台"}, {36, 8, "seven取消比武"}, {34, 9, "seven不同意比武"},
      {34, 0, ""},                  {36, 10, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + "/" + std::to_string(c.outcome));
    // The own invitation waits with its dialog.
    int answers = 0;
    invitation.Ask(0, "等待对方回应中", 60, [&answers](uint8_t answer, int32_t) { answers += answer == 0 ? 1 : 100; });
    qm_CommandForm->SparringPending = 1;
    notes.Notices.clear();
    stage.Dispatch(0xA9, Bytes({c.sub}) + PackLong(7) + Bytes({c.outcome}));
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(answers, 1);  // its cancel was pressed
    EXPECT_EQ(qm_CommandForm->SparringPending, 0);
  }
  // Nothing pending: the dialog is left alone.
  invitation.Ask(0, "other", 60, [](uint8_t, int32_t) {});
  stage.Dispatch(0xA9, Bytes({34}) + PackLong(99) + Bytes({1}));
  EXPECT_EQ(LastNote(), "不同意切磋");
  EXPECT_TRUE(invitation.Asking());
}

TEST_F(Notices, RingAndSummonsAnswers) {
  // The ring answer goes out only while the cursor holds a ring of the pair.
  stage.Dispatch(0xA9, Bytes({90}) + PackLong(7) + PackWord(23045));
  EXPECT_EQ(cursor.UseItemId, 23045);
  question.Confirm();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "9B 34 07 00 00 00 01 05 5A");
  sent.clear();
  stage.Dispatch(0xA9, Bytes({90}) + PackLong(99) + PackWord(100));
  EXPECT_EQ(question.Prompt, "『』询问你是否愿意接受他的对戒");
  question.Confirm();
  EXPECT_TRUE(sent.empty());
  // A summons is asked, answered 1 or 2; a busy player answers 3 unasked.
  stage.Dispatch(0xA9, Bytes({92}) + PackLong(7));
  question.CancelPressed();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "9B 36 07 00 00 00 02");
  sent.clear();
  men.OwnMan->Group = 3;
  stage.Dispatch(0xA9, Bytes({92}) + PackLong(7));
  EXPECT_FALSE(question.Asking());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "9B 36 07 00 00 00 03");
  men.OwnMan->Group = 0;
  men.OwnMan->StatusFlags1 = 8;  // keeps a stall
  sent.clear();
  stage.Dispatch(0xA9, Bytes({92}) + PackLong(7));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "9B 36 07 00 00 00 03");
  men.OwnMan->StatusFlags1 = 0;
  // An open story talk of an NPC keeps the player busy as well.
  OpenNpcTalk(17, "", 0);
  ASSERT_NE(OrgView().DrelNpcTalk(), nullptr);
  sent.clear();
  stage.Dispatch(0xA9, Bytes({92}) + PackLong(7));
  EXPECT_FALSE(question.Asking());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "9B 36 07 00 00 00 03");
  OrgView().FreeDrelNpcTalk();
  // Outcomes of a known player; an unknown one shows nothing at all.
  const struct {
    int sub, outcome;
    int32_t id;
    const char* note;
    uint8_t colour;
  } cases[] = {
      {91, 1, 7, "『seven』同意收下你的对戒", 2}, {91, 2, 7, "『seven』拒绝收下你的对戒", 2},
      {91, 3, 7, "", 0},                          {91, 1, 99, "", 0},
      {93, 2, 7, "『seven』不同意被召唤", 2},     {93, 3, 7, "『seven』忙碌中...", 2},
      {93, 4, 7, "场景位置不对", 0},              {93, 4, 99, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sub) + "/" + std::to_string(c.outcome));
    notes.Notices.clear();
    stage.Dispatch(0xA9, Bytes({c.sub}) + PackLong(static_cast<uint32_t>(c.id)) + Bytes({c.outcome}));
    EXPECT_EQ(LastNote(), c.note);
    if (*c.note) { EXPECT_EQ(notes.Notices.back().colour, c.colour); }
  }
}

TEST_F(Notices, LobbyChatLines) {
  // Player 401's character is on the map with the lobby display name "Wu".
  men.AddMan(401);
  std::string lobbyName = Bytes({2}) + "Wu";
  lobbyName.resize(16, '\0');
  stage.Dispatch(0x32, Bytes({56}) + PackWord(1) + PackLong(401) + PackLong(0) + PackLong(0) + PackLong(0) +
                           PackWord(0) + lobbyName);
  const struct {
    int32_t speaker;
    int channel;
    bool ids;
    const char* line;  // "" none
    uint8_t kind;
  } cases[] = {
      {400, 1, false, "<全>GM:: hi", 1},
      {400, 2, true, "<桌>GM:400 GM400: hi", 7},
      {3, 3, false, "<队>GM:: hi", 5},
      {401, 1, false, "<全>Wu : hi", 1},
      {401, 4, true, "<密>Wu 401 Lu: hi", 3},
      {402, 1, false, "", 0},  // not online
      {1, 1, false, "", 0},    // the own character
      {400, 5, false, "", 1},  // an unknown channel: an empty message, no row
      {401, 0, false, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.speaker) + "/" + std::to_string(c.channel));
    ShowSpeakerIds = c.ids ? 1 : 0;
    const int32_t count = notes.LineCount;
    const int32_t messages = notes.FullTextCount;
    stage.Dispatch(0x32, Bytes({62}) + PackLong(static_cast<uint32_t>(c.speaker)) + Bytes({c.channel}) + "hi");
    if (!*c.line) {
      EXPECT_EQ(notes.LineCount, count);
      EXPECT_EQ(notes.FullTextCount, messages + (c.kind != 0 ? 1 : 0));
      if (c.kind != 0) { EXPECT_EQ(LastMessage(), ""); }
      continue;
    }
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(notes.LineInfo[static_cast<size_t>(notes.LineCount - 1)].kind, c.kind);
  }
  // The whisper made its speaker a whisper partner.
  ASSERT_FALSE(talkers.Talkers.empty());
  EXPECT_EQ(talkers.Talkers.back().Id, 401);
  // A refused speaker is dropped.
  settings.StopListenIds = {"401"};
  const int32_t count = notes.LineCount;
  stage.Dispatch(0x32, Bytes({62}) + PackLong(401) + Bytes({1}) + "hi");
  EXPECT_EQ(notes.LineCount, count);
}

TEST_F(Notices, AGameMastersLinkIsCheckedLikeAPlayersAndNotShown) {
  // Item 500 has a name, so a link to it would show; the message vouches
  // for no link, so neither a game master's nor a player's shows.
  gamedata::ItemRecords[7].SetName("sword");
  gamedata::ItemIdIndex[500] = 7;
  const std::string link{'\0', char(500 & 0xFF), char(500 >> 8), 0, 0, 0};
  ShowSpeakerIds = 0;
  stage.Dispatch(0x32, Bytes({62}) + PackLong(400) + Bytes({1}) + "a" + link + "b");
  EXPECT_EQ(LastMessage(), "<全>GM:: ab");
  gamedata::ItemIdIndex[500] = 0;
  gamedata::ItemRecords[7] = {};
}

TEST_F(Notices, ItemInUseStateFollowsTheOnlineTime) {
  stage.Records.ServerValue = 1199;
  stage.Dispatch(0x32, Bytes({82, 1}));
  EXPECT_EQ(role.ItemInUse, 0);
  stage.Records.ServerValue = 1200;
  stage.Dispatch(0x32, Bytes({82, 1}));
  EXPECT_EQ(role.ItemInUse, 1);
  stage.Dispatch(0x32, Bytes({82, 2}));
  EXPECT_EQ(role.ItemInUse, 1);
  stage.Dispatch(0x32, Bytes({82, 3}));
  EXPECT_EQ(role.ItemInUse, 0);
}

TEST_F(Notices, PlayerStateBytesSkipPlayersNotOnline) {
  stage.Dispatch(0x32, Bytes({109}) + PackWord(3) + PackLong(99) + Bytes({1}) + PackLong(7) + Bytes({2}) +
                           PackLong(401) + Bytes({3}));
  EXPECT_EQ(players.Find(7)->StateByte, 2);
  EXPECT_EQ(players.Find(401)->StateByte, 3);
  // A record cut short keeps the ones before it.
  EXPECT_THROW(stage.Dispatch(0x32, Bytes({109}) + PackWord(2) + PackLong(7) + Bytes({9}) + PackLong(401)),
               std::out_of_range);
  EXPECT_EQ(players.Find(7)->StateByte, 9);
  EXPECT_EQ(players.Find(401)->StateByte, 3);
  // A count without records changes nothing and is no error.
  EXPECT_NO_THROW(stage.Dispatch(0x32, Bytes({109}) + PackWord(0)));
  EXPECT_EQ(players.Find(7)->StateByte, 9);
}

TEST_F(Notices, TheAutomaticChargeReportsItsEndOnceWhenItsTimeIsOver) {
  test_support::ScopedGlobal clock(qm_NowTime, 5000000u);
  test_support::ScopedGlobal link(qm_MsgSender, &sender);
  // The server starts it in a battle.
  TQo_Fight fight;
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  stage.Dispatch(0x32, Bytes({7}));
  ASSERT_EQ(role.AutoChargeTimer().EffectOn, 1);
  SentHex();
  // The own character's frame checks the role's timers.
  qm_NowTime += 299000;
  role.PillTimersTick(1000);
  EXPECT_TRUE(SentHex().empty());
  qm_NowTime += 2000;
  role.PillTimersTick(1000);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 07"});
  EXPECT_TRUE(notes.Notices.empty());
  role.PillTimersTick(1000);
  EXPECT_TRUE(SentHex().empty());
  // Stopped by the server before its time: nothing is reported.
  stage.Dispatch(0x32, Bytes({7}));
  stage.Dispatch(0x32, Bytes({8}));
  qm_NowTime += 400000;
  role.PillTimersTick(1000);
  EXPECT_TRUE(SentHex().empty());
}

TEST_F(Notices, SchoolSkillChargeOfABattle) {
  TQo_Fight fight;
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  fight.PlayerCount = 2;
  fight.Players[0].Present = 1;
  fight.Players[0].CharId = fight.Players[0].KindId = 1;
  fight.Players[1].Present = 1;
  fight.Players[1].CharId = fight.Players[1].KindId = 7;
  fight.Players[1].Name = "seven";
  Human& other = fight.Players[1];
  // The automatic charge started and stopped restores the pace exactly.
  fight.ChargePace = 37;
  fight.ChargePaceFactor = 1.25;
  stage.Dispatch(0x32, Bytes({7}));
  EXPECT_EQ(fight.ChargePace, 1);
  EXPECT_GE(fight.ChargePaceFactor, 1.0);
  EXPECT_LT(fight.ChargePaceFactor, 1.1);
  EXPECT_EQ(role.AutoCharge, 1);
  EXPECT_EQ(role.AutoChargeTimer().EffectSeconds, 300);
  // The stop notice ends the automatic charge; 8 still restores the pace.
  stage.Dispatch(0x32, Bytes({6}));
  EXPECT_EQ(role.AutoCharge, 0);
  stage.Dispatch(0x32, Bytes({8}));
  EXPECT_EQ(fight.ChargePace, 37);
  EXPECT_EQ(fight.ChargePaceFactor, 1.25);
  EXPECT_EQ(role.SavedChargePace, 1);
  EXPECT_EQ(role.AutoChargeTimer().EffectOn, 0);
  // Mark 2 sets only the mark; marks 3 and 4 bring the values; the own
  // fighter's marks are the battle's too.
  stage.Dispatch(0x32, Bytes({79}) + PackLong(7) + Bytes({2}) + PackWord(5) + PackLong(60) + PackWord(8) +
                           PackLong(1) + Bytes({4}) + PackWord(6) + PackLong(70) + PackWord(9));
  EXPECT_EQ(other.Cloaked, 1);
  EXPECT_EQ(other.ChargeAmount, 0);
  EXPECT_EQ(fight.OwnSchoolMarks[2], 0);
  EXPECT_EQ(fight.OwnSchoolMarks[4], 1);
  EXPECT_EQ(fight.Players[0].ChargeAmount, 70);
  // A larger amount only replaces the amount; a smaller one leaves the rest.
  stage.Dispatch(0x32, Bytes({81}) + PackLong(1) + PackLong(90));
  EXPECT_EQ(fight.Players[0].ChargeAmount, 90);
  EXPECT_EQ(fight.Players[0].ChargeValue, 0);
  fight.Players[0].ChargeCounter = 1;
  stage.Dispatch(0x32, Bytes({81}) + PackLong(1) + PackLong(30));
  EXPECT_EQ(fight.Players[0].ChargeValue, 60);
  EXPECT_EQ(fight.Players[0].ChargeCounter, 0);
  // Kind 1 clears the own mark; kind 2 the values. An unknown fighter is
  // skipped, the next record still applies.
  stage.Dispatch(0x32, Bytes({85}) + PackLong(99) + Bytes({4, 1}) + PackLong(1) + Bytes({4, 1}));
  EXPECT_EQ(fight.OwnSchoolMarks[4], 0);
  EXPECT_EQ(fight.Players[0].ChargeAmount, 30);
  // A mark outside 1..4 is a bad field.
  EXPECT_THROW(stage.Dispatch(0x32, Bytes({79}) + PackLong(7) + Bytes({5}) + std::string(8, '\0')), std::exception);
  // The charge timer of a fighter ends with its line.
  other.KeepTimer = std::make_shared<KTime>();
  stage.Dispatch(0x32, Bytes({4}) + PackLong(7) + Bytes({0, 20}));
  EXPECT_EQ(other.KeepTimer->EffectOn, 1);
  stage.Dispatch(0x32, Bytes({5}) + PackLong(7));
  EXPECT_EQ(other.KeepTimer->EffectOn, 0);
  EXPECT_EQ(LastNote(), "seven门派技能结束");
  EXPECT_EQ(notes.Notices.back().colour, 2);
}

// A job's item (codes 71 and 76) is named in the log by its job-item text,
// not by its name.
TEST_F(Notices, AJobsItemIsNamedByItsJobText) {
  gamedata::ItemRecords[7].SetDescription("客栈的包裹");
  for (const int code : {0x47, 0x4C}) {
    SCOPED_TRACE(code);
    const std::string money = code == 0x4C ? PackLong(role.FMoney) : std::string();
    stage.Dispatch(code, PackWord(500) + PackWord(0) + Bytes({0}) + money);
    EXPECT_EQ(LastNote(), "获得打工物品客栈的包裹");
  }
  EXPECT_EQ(role.CountItem(500), 2);
}

TEST_F(Notices, MentorVotesBountyLicenceAndOrganisationMail) {
  const struct {
    int32_t voter, mentor;
    int32_t count;  // attribute 246 after, from 5
    const char* note;
  } votes[] = {
      {1, 7, 4, "me崩滤seven为优良导师"},
      {7, 1, 6, "seven崩滤me为优良导师"},
      {1, 1, 5, "me崩滤me为优良导师"},
      {7, 99, 5, ""},  // a player not known: no line
  };
  for (const auto& v : votes) {
    SCOPED_TRACE(std::to_string(v.voter) + "->" + std::to_string(v.mentor));
    role.FAttr246 = 5;
    notes.Notices.clear();
    stage.Dispatch(0x91, PackLong(static_cast<uint32_t>(v.voter)) + PackLong(static_cast<uint32_t>(v.mentor)));
    EXPECT_EQ(role.FAttr246, v.count);
    EXPECT_EQ(LastNote(), v.note);
  }
  // The licence: given once with the item table's default byte, the other
  // answers only say so.
  gamedata::ItemRecords[8].SetItemId(40147);
  gamedata::ItemRecords[8].SetU8(173, 9);
  gamedata::ItemIdIndex[40147] = 8;
  stage.Dispatch(0x74, Bytes({1}));
  EXPECT_EQ(LastNote(), "您已成功领取赏金猎人执照");
  EXPECT_EQ(role.CountItem(40147), 1);
  const int licenceBag = Tqm_Role::ContainerOfItem(40147) - 1;
  EXPECT_EQ(role.Bags[static_cast<size_t>(licenceBag)][0].ItemByte, 9);
  stage.Dispatch(0x74, Bytes({3}));
  EXPECT_EQ(LastNote(), "无法领取");
  notes.Notices.clear();
  stage.Dispatch(0x74, Bytes({0}));
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_EQ(role.CountItem(40147), 1);
  // The organisation mail: its price opens the mail window addressed to
  // every member and marks the mail kind, too little money ends it.
  stage.Dispatch(0x98, Bytes({1}) + PackLong(300));
  EXPECT_EQ(LastNote(), "寄信给全组织人员，共需花费：300");
  EXPECT_EQ(qm_ControlForm->MailKind, 3);
  const TMib_EditMailForm* mail = OrgView().OrgMailForm();
  ASSERT_NE(mail, nullptr);
  EXPECT_TRUE(mail->Visible);
  EXPECT_EQ(mail->Recipient->Text, "全组织人员");
  EXPECT_FALSE(mail->Recipient->Enabled);
  EXPECT_EQ(menu.Active, mail->TitleEditor);
  // A second price reuses the window with an empty body.
  OrgView().OrgMailForm()->Body->SetText("draft");
  stage.Dispatch(0x98, Bytes({1}) + PackLong(300));
  EXPECT_EQ(OrgView().OrgMailForm(), mail);
  EXPECT_EQ(mail->Body->Content(), "");
  stage.Dispatch(0x98, Bytes({2}) + PackLong(300));
  EXPECT_EQ(LastNote(), "组织里的钱不够，需花费：300");
  EXPECT_EQ(qm_ControlForm->MailKind, 0);
  notes.Notices.clear();
  stage.Dispatch(0x98, "");
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_THROW(stage.Dispatch(0x98, Bytes({3, 1})), std::out_of_range);
}

TEST_F(Notices, SharedDialogAnswers) {
  // The support for a new sect, by the answer; a negative asker sends
  // nothing (the invitation aboard a ship is the sea's:
  // tests/handlers/dispatch_ships_test.cpp).
  OnFoundSupportAnswer(stage.Handlers, true, 7);
  OnFoundSupportAnswer(stage.Handlers, false, 7);
  OnFoundSupportAnswer(stage.Handlers, true, -1);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(test_support::Hex(sent[0]), "A1 20 07 00 00 00 01");
  EXPECT_EQ(test_support::Hex(sent[1]), "A1 20 07 00 00 00 00");
}

// The bounty target's name is asked while a licence's answer may still
// come: that answer ends the hunter's dialogs, and a name typed after it is
// dropped (no amount asked, nothing sent). Without such an answer the name
// goes on to the amount.
TEST_F(Notices, ABountyNameTypedAfterTheLicencesAnswerIsDropped) {
  Tqm_TextInputForm input;
  test_support::ScopedGlobal inputGuard(TextInputForm, &input);
  test_support::ScopedGlobal link(qm_MsgSender, &sender);
  role.FMoney = 1000;
  const struct {
    const char* what;
    int licence;  // the licence's answer while the name is asked, -1 none
    bool ok;
    std::vector<std::string> sent;
  } cases[] = {
      {"given, then OK", 1, true, {}},
      {"carried, then OK", 2, true, {}},
      {"refused, then Cancel", 3, false, {}},
      {"no answer, then OK", -1, true, {"64 02 61 62 64 00 00 00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CompetitionsModule::Get().AskBountyTarget();
    ASSERT_TRUE(static_cast<bool>(input.OnAnswer));
    if (c.licence >= 0) {
      stage.Dispatch(0x74, Bytes({static_cast<uint8_t>(c.licence)}));
      EXPECT_EQ(CompetitionsView().PrizeHunterHandle(), nullptr);
    }
    input.Text = "ab";
    input.Answer(c.ok);
    const Wex_PrizeHunterHandle* hunter = CompetitionsView().PrizeHunterHandle();
    ASSERT_EQ(hunter != nullptr, c.licence < 0);
    if (hunter) {
      ASSERT_TRUE(hunter->AmountDialog->Asking());
      hunter->AmountDialog->Text = "100";
      hunter->AmountDialog->Answer(true);
    }
    EXPECT_EQ(SentHex(), c.sent);
  }
}

TEST_F(Notices, TheSectsNameIsAskedAgainUntilGood) {
  Tqm_TextInputForm input;
  test_support::ScopedGlobal inputGuard(TextInputForm, &input);
  OnSectNameEntered(stage.Handlers, true, "");
  EXPECT_EQ(LastNote(), "门派名称不能空白");
  EXPECT_TRUE(static_cast<bool>(input.OnAnswer));
  EXPECT_EQ(input.Editor->MaxLength, 16);
  OnSectNameEntered(stage.Handlers, true, std::string(gamedata::SchoolNames[3]));
  EXPECT_EQ(LastNote(), "请输入适用名称");
  EXPECT_TRUE(sent.empty());
  OnSectNameEntered(stage.Handlers, false, "Iron");
  EXPECT_TRUE(sent.empty());
  OnSectNameEntered(stage.Handlers, true, "Iron");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(test_support::Hex(sent[0]), "A1 01 49 72 6F 6E");
}

// The sect's name asked after enough founding votes (191/39) meets the
// rules of every typed name before it is sent: "系统" and a name with a
// character names may not hold are refused with the same note. A Chinese
// name is tested in its BIG5 form, so that 人 (GB2312 C8 CB) passes.
TEST_F(Notices, TheNewSectsNameMeetsTheNameRules) {
  Tqm_TextInputForm input;
  test_support::ScopedGlobal inputGuard(TextInputForm, &input);
  const struct {
    const char* name;
    const char* wire;  // empty: nothing is sent
  } cases[] = {{"系统", ""},
               {"Iron!", ""},
               {"铁　门", ""},  // a full-width space
               {"Iron", "A1 01 49 72 6F 6E"},
               {"铁人门", "A1 01 CC FA C8 CB C3 C5"}};
  for (const auto& c : cases) {
    sent.clear();
    stage.Dispatch(0xBF, Bytes({39}) + PackWord(10));
    ASSERT_TRUE(static_cast<bool>(input.OnAnswer)) << c.name;
    input.Text = c.name;
    input.Answer(true);
    if (*c.wire == 0) {
      EXPECT_TRUE(sent.empty()) << c.name;
      EXPECT_EQ(LastNote(), "请输入适用名称") << c.name;
    } else {
      ASSERT_EQ(sent.size(), 1u) << c.name;
      EXPECT_EQ(test_support::Hex(sent[0]), c.wire);
    }
  }
}

// Leaving the sect (0x7C result 4) takes one of each of the sect's items.
TEST_F(Notices, SectItemsLeaveOneOfEach) {
  role.AddItem(53818, 0, 0, 0);
  role.AddItem(53818, 0, 0, 0);
  role.AddItem(53842, 0, 0, 0);
  role.AddItem(53843, 0, 0, 0);
  stage.Dispatch(0x7C, Bytes({4}));
  EXPECT_EQ(role.CountItem(53818), 1);
  EXPECT_EQ(role.CountItem(53842), 0);
  EXPECT_EQ(role.CountItem(53843), 1);
}

// The server's check is answered with the bytes the setting agrees with it;
// without the setting it is not answered (nothing built in).
TEST_F(Notices, TheServerCheckIsAnsweredWithTheAgreedSetting) {
  own.Keep(ServerCheckReply);
  const std::string savedFolder = platform::ProgramFolder();
  const std::string root = ::testing::TempDir() + "server_check_" + std::to_string(::getpid());
  std::filesystem::create_directories(root + "/setting");
  platform::SetProgramFolder(root);
  const struct {
    const char* ini;
    std::vector<std::string> sent;
  } cases[] = {
      {"[Server]\r\nCheckReply=46414c52454E01\r\n", {"45 46 41 4C 52 45 4E 01"}},
      {"[Server]\r\nCheckReply=46414C52454E\r\n", {}},    // too short
      {"[Server]\r\nCheckReply=46414C52454E0G\r\n", {}},  // not hex
      {"[Other]\r\n", {}},
  };
  for (const auto& c : cases) {
    std::ofstream(root + "/setting/Setting.ini", std::ios::binary) << c.ini;
    ReadServerCheckReply();
    stage.Dispatch(0xB5, Bytes({33}));
    EXPECT_EQ(SentHex(), c.sent) << c.ini;
  }
  platform::SetProgramFolder(savedFolder);
  std::filesystem::remove_all(root);
}

TEST_F(Notices, TheForcedRenameAsksUntilANameIsSent) {
  Tqm_TextInputForm input;
  test_support::ScopedGlobal inputGuard(TextInputForm, &input);
  stage.Dispatch(0xB5, Bytes({28}));
  EXPECT_EQ(LastNote(), "更名成功");
  EXPECT_FALSE(static_cast<bool>(input.OnAnswer));
  stage.Dispatch(0xB5, Bytes({29}));
  EXPECT_EQ(LastNote(), "此名字已有人使用");
  EXPECT_EQ(input.Prompt, "您的姓名跟其他的玩家重复，必须更名");
  EXPECT_FALSE(input.CancelButton->Visible);
  const struct {
    bool ok;
    std::string text;
    std::string sentHex;  // "" when nothing is sent
    bool askedAgain;
  } answers[] = {
      {false, "Qin", "", false},
      {true, "", "", true},
      {true, "a b", "", true},
      {true, "系统", "", true},
      {true, "Qin", "94 12 51 69 6E", false},
      {true, "秦　人", "", true},  // a full-width space
      {true, "请人", "94 12 C7 EB C8 CB", false},
      // Sixteen bytes at most.
      {true, "ABCDEFGHIJKLMNOPQRST", "94 12 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50", false},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.text);
    notes.Notices.clear();
    sent.clear();
    stage.Dispatch(0xB5, Bytes({31}));
    ASSERT_TRUE(static_cast<bool>(input.OnAnswer));
    EXPECT_FALSE(input.CancelButton->Visible);
    const auto answer = input.OnAnswer;
    input.OnAnswer = nullptr;
    answer(a.ok, a.text);
    EXPECT_EQ(sent.empty() ? std::string() : test_support::Hex(sent[0]), a.sentHex);
    EXPECT_EQ(static_cast<bool>(input.OnAnswer), a.askedAgain);
    EXPECT_EQ(LastNote(), a.askedAgain ? "请输入正确玩家姓名" : "");
    EXPECT_EQ(input.CancelButton->Visible, !a.askedAgain);
  }
}

TEST_F(Notices, ANewNameReachesThePlayerAndItsCharacter) {
  men.Items(men.AddMan(7))->PlaceAt(100, 100, 4);
  stage.Dispatch(0xB5, Bytes({30}) + PackLong(7) + "Zhao");
  EXPECT_EQ(players.Find(7)->GetName(), "Zhao");
  EXPECT_EQ(men.FindMan(7)->Name, "Zhao");
  // Sixteen bytes at most, never half a character.
  stage.Dispatch(0xB5, Bytes({30}) + PackLong(7) + "ABCDEFGHIJKLMNO\xC4\xE3Z");
  EXPECT_EQ(players.Find(7)->GetName(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(men.FindMan(7)->Name, "ABCDEFGHIJKLMNO");
  // A negative id changes nothing; a short message is an error.
  stage.Dispatch(0xB5, Bytes({30}) + PackLong(0xFFFFFFF9u) + "X");
  EXPECT_EQ(players.Find(7)->GetName(), "ABCDEFGHIJKLMNO");
  EXPECT_THROW(stage.Dispatch(0xB5, Bytes({30, 7, 0, 0})), std::out_of_range);
}

// 93/11/1: the battle's countdown text takes the kind and the seconds and
// shows (a new notice replaces the one shown); outside a battle the notice
// changes nothing.
TEST_F(Notices, BattleCountdownTextFollowsTheServer) {
  EXPECT_NO_THROW(Notice(Bytes({11, 1, 1}) + PackLong(30)));
  TQo_Fight fight;
  test_support::ScopedGlobal fightGuard(QoFight, &fight);
  Notice(Bytes({11, 1, 1}) + PackLong(30));
  EXPECT_TRUE(fight.JumpText.IsShowing());
  EXPECT_EQ(fight.JumpText.Seconds, 30);
  std::string text;
  fight.JumpText.GetText(text);
  EXPECT_NE(text.find("模拟比武再过 "), std::string::npos);
  Notice(Bytes({11, 1, 2}) + PackLong(9));
  EXPECT_EQ(fight.JumpText.Kind, 2);
  EXPECT_EQ(fight.JumpText.Seconds, 9);
  // A notice cut short reads zero past its end: no seconds left.
  Notice(Bytes({11, 1, 1}) + PackWord(3));
  EXPECT_EQ(fight.JumpText.Seconds, 0);
}

}  // namespace dispatch_notices_test
