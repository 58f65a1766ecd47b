// The game-master windows: the account sets as configuration, the rights of
// the command window, its prompts and requests, the list family's scrolling
// and the scene-player list with the special-function chooser.
#include <algorithm>
#include <fstream>
#include <vector>

#include "assistant/wex_gmform.h"
#include "assistant/wex_showatrform.h"
#include "assistant_fixture.h"
#include "platform/sysinfo.h"

namespace gm_windows_test {

using assistant_fixture::AssistantTest;

class GmTest : public AssistantTest {
 protected:
  void SetUp() override {
    AssistantTest::SetUp();
    globals.Keep(GmWindow, ShowAtrForm, GmSelWindow, LastTargetId, GmItemId);
    SetGmSet(GmSet::ListA, {{81, 82}});
    SetGmSet(GmSet::ListB, {{75, 75}});
    SetGmSet(GmSet::ListC, {{150, 150}});
    SetGmSet(GmSet::Limited, {{355, 355}});
    SetGmSet(GmSet::Monitor, {{355, 355}});
  }
  void TearDown() override {
    menu.ResetForms();
    for (Tqm_GrBasic* w : {static_cast<Tqm_GrBasic*>(GmSelWindow), static_cast<Tqm_GrBasic*>(ShowAtrForm),
                           static_cast<Tqm_GrBasic*>(GmWindow)})
      if (w) {
        menu.RemoveForm(w);
        menu.Forget(w);
        delete w;
      }
    AssistantTest::TearDown();
  }
  Wex_GMForm& OpenGm(int32_t ownId) {
    own.Id = ownId;
    FreeManagedForm(GmWindow);
    GmWindow = new Wex_GMForm();
    menu.AddForm(GmWindow);
    GmWindow->ShowList();
    return *GmWindow;
  }
  // Answers the waiting prompt.
  void Answer(const std::string& text) {
    ASSERT_TRUE(input.Asking()) << "no prompt for " << text;
    input.Editor->Text = text;
    input.Confirm();
  }
};

TEST_F(GmTest, TheRightsTableLetsIdsInNoListRunEverything) {
  const struct {
    int64_t id;
    int32_t entry;
    bool allowed, silent;
  } cases[] = {
      {81, 4, true, false},    {81, 1, false, false},  {81, 9, true, false},   {81, 19, false, false},
      {75, 9, false, false},   {75, 13, true, false},  {150, 1, false, false}, {150, 22, true, false},
      {355, 7, true, true},    {355, 16, true, true},  {355, 4, false, true},
      // Ids in no list (outside the game masters' ids) run everything.
      {500, 4, true, false},   {50, 1, true, false},   {10001, 19, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " entry " + std::to_string(c.entry));
    bool silent = false;
    EXPECT_EQ(GmEntryAllowed(c.id, c.entry, silent), c.allowed);
    EXPECT_EQ(silent, c.silent);
  }
  EXPECT_EQ(GmCommandList(81)[0], "禁言");
  EXPECT_EQ(GmCommandList(150)[0], "禁言(无此权限)");
  EXPECT_EQ(GmCommandList(75)[12], "要物品");
  EXPECT_EQ(GmCommandList(81)[18], "解鎖");
  EXPECT_EQ(GmCommandList(150)[18], "解鎖(无此权限)");
  EXPECT_EQ(GmCommandList(81)[20], "戰鬥插槽");
}

// The window made for a game master offers the 22 entries of his id's list.
TEST_F(GmTest, EachGameMasterIsOfferedTheWholeListOfHisId) {
  const std::vector<std::string> listA = {
      "禁言",     "解言",       "跳到身边",     "断线",         "锁帐号",           "查询同场景玩家ID",
      "查玩家IP", "抓某人到身边", "帮玩家改名字", "查询玩家被锁状况", "关人",         "放人",
      "无",       "无",         "查玩家ID",     "查玩家属性",   "查玩家被关状况",   "观战",
      "解鎖",     "地表透明",   "戰鬥插槽",     "查询实战经验"};
  std::vector<std::string> listB = listA;
  listB[8] = "帮玩家改名字(无此权限)";
  listB[12] = "要物品";
  listB[13] = "删组织";
  std::vector<std::string> listC = listB;
  for (int i : {0, 1, 4, 9, 10, 11, 18}) listC[static_cast<size_t>(i)] += "(无此权限)";
  listC[12] = listC[13] = "无";
  const struct {
    int32_t id;
    const std::vector<std::string>& list;
  } cases[] = {{81, listA}, {75, listB}, {150, listC}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const Wex_GMForm& gm = OpenGm(c.id);
    EXPECT_EQ(gm.Commands, c.list);
    EXPECT_EQ(gm.LineCount, 22);
  }
}

TEST_F(GmTest, TheSetsHoldTheGameMastersIdsUntilConfigured) {
  ResetGmAccounts();
  const struct {
    GmSet set;
    std::vector<int64_t> in, out;
  } sets[] = {
      {GmSet::ListA, {81, 82, 86, 89, 90, 96, 157, 158, 159}, {80, 83, 85, 87, 88, 91, 95, 97, 156, 160}},
      {GmSet::ListB, {70, 85, 100}, {69, 101}},
      {GmSet::ListC, {101, 250, 400}, {100, 401}},
      {GmSet::Limited, {351, 355, 360}, {350, 361}},
      {GmSet::Monitor, {300, 400}, {299, 401}},
      {GmSet::Senior, {90, 400}, {89, 401}},
      {GmSet::JailLog, {100, 127, 130, 145, 151, 311, 312, 324, 329}, {101, 313, 325, 330}},
  };
  for (const auto& c : sets) {
    for (int64_t id : c.in) EXPECT_TRUE(InGmSet(c.set, id)) << GmSetName(c.set) << " " << id;
    for (int64_t id : c.out) EXPECT_FALSE(InGmSet(c.set, id)) << GmSetName(c.set) << " " << id;
  }
  // With the built-in sets each game master sees his own list.
  EXPECT_EQ(GmCommandList(81)[0], "禁言");
  EXPECT_EQ(GmCommandList(75)[12], "要物品");
  EXPECT_EQ(GmCommandList(150)[0], "禁言(无此权限)");
  bool silent = false;
  EXPECT_TRUE(GmEntryAllowed(355, 6, silent));
  EXPECT_FALSE(GmEntryAllowed(355, 4, silent));
  EXPECT_TRUE(silent);
  // The scene's players (entry 6) are listed for the ids 300..400 alone.
  OpenGm(150).RunCommand(5);
  EXPECT_EQ(ShowAtrForm, nullptr);
  OpenGm(320).RunCommand(5);
  EXPECT_NE(ShowAtrForm, nullptr);
  platform::MakeDirectories(folder + "/setting");
  const std::string path = folder + "/setting/GmAccounts.ini";
  std::ofstream(path) << "[GmAccounts]\nListA=81, 90-95,x,7-3\nWindow=\n";
  LoadGmAccounts(path);
  EXPECT_TRUE(InGmSet(GmSet::ListA, 81));
  EXPECT_TRUE(InGmSet(GmSet::ListA, 93));
  EXPECT_FALSE(InGmSet(GmSet::ListA, 96));  // the key replaces the built-in ids
  EXPECT_FALSE(InGmSet(GmSet::ListA, 5));  // the bad entries are left out
  EXPECT_FALSE(InGmSet(GmSet::Window, 100));  // an empty value empties the set
  EXPECT_TRUE(InGmSet(GmSet::Repeat, 100));   // no key: built in
  LoadGmAccounts(folder + "/none.ini");
  EXPECT_TRUE(InGmSet(GmSet::ListA, 81));
}

TEST_F(GmTest, ARefusedPickSendsNothing) {
  const struct {
    int32_t id, index;
    const char* note;
  } cases[] = {{150, 0, "无此权限"}, {81, 0, "无此权限"}, {75, 8, "无此权限"}, {355, 3, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    notes.Notices.clear();
    OpenGm(c.id).RunCommand(c.index);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_FALSE(input.Asking());
    EXPECT_TRUE(sent.empty());
  }
}

// On the game masters' LAN machine no entry's rights are checked: the picks
// refused elsewhere ask their questions there.
TEST_F(GmTest, OnTheLanMachineNoPickIsRefused) {
  struct Facts {
    ~Facts() { platform::ResetSystemFacts(); }
  } facts;
  const struct {
    int32_t id, index;
  } cases[] = {{150, 0}, {81, 0}, {75, 8}, {355, 1}};
  for (const char* address : {"10.0.0.7", "10.236.94.181"}) {
    platform::SystemFactOverrides().ipv4Addresses = std::vector<std::string>{"192.168.1.5", address};
    const bool lan = std::string(address) == "10.236.94.181";
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(address) + " " + std::to_string(c.id));
      notes.Notices.clear();
      OpenGm(c.id).RunCommand(c.index);
      EXPECT_EQ(input.Asking(), lan);
      EXPECT_EQ(LastNote(), lan || c.id == 355 ? "" : "无此权限");
      if (input.Asking()) input.CancelPressed();
    }
  }
}

TEST_F(GmTest, CommandsAskTheirQuestionsAndSendTheirRequests) {
  Wex_GMForm& gm = OpenGm(81);
  gm.RunCommand(8);  // rename
  Answer("777");
  EXPECT_EQ(input.Prompt, "请输入新名字");
  Answer("ab");
  EXPECT_EQ(Sent(), std::vector<std::string>{"73 09 03 00 00 08 61 62"});
  gm.RunCommand(3);  // disconnect: the name travels on
  Answer("5");
  EXPECT_EQ(Sent(), std::vector<std::string>{"73 05 00 00 00 04 61 62"});
  gm.RunCommand(2);  // jump to: remembered for Alt+T
  Answer("6");
  EXPECT_EQ(gm.LastJumpTarget, 6);
  Sent();
  gm.RunCommand(20);  // the battle slot, cancelled: only 0x96 03
  SetGmSet(GmSet::Senior, {{81, 81}});
  gm.RunCommand(20);
  input.CancelPressed();
  EXPECT_EQ(Sent(), std::vector<std::string>{"96 03 FF FF"});
}

// The receiver's id goes out at once with the last command's target, the
// item and count after the last question.
TEST_F(GmTest, GetItemSendsTheReceiverAtOnceThenTheCount) {
  Wex_GMForm& gm = OpenGm(81);
  gm.RunCommand(8);  // rename: its target is the last one
  Answer("777");
  Answer("ab");
  Sent();
  gm.RunCommand(12);
  Answer("4321");
  EXPECT_EQ(Sent(), std::vector<std::string>{"73 09 03 00 00 0C E1 10 01"});
  EXPECT_EQ(input.Prompt, "请输入物品名称");
  Answer("28254");
  Answer("3");
  EXPECT_EQ(Sent(), std::vector<std::string>{"73 E1 10 00 00 0C 5E 6E 03"});
}

TEST_F(GmTest, TheJailQueryCarriesTheListNumberAndClosesTheWindow) {
  OpenGm(81).RunCommand(16);
  EXPECT_EQ(Sent(), std::vector<std::string>{"73 10 00 00 00 10"});
  EXPECT_EQ(GmWindow, nullptr);
  menu.ResetForms();
}

TEST_F(GmTest, ListsScrollWithinTheirLines) {
  Wex_ShowAtrForm& w = EnsureShowAtrForm();
  w.Lines.assign(30, "line");
  w.LineCount = 30;
  w.Open();
  for (int i = 0; i < 40; ++i) w.ScrollDown();
  EXPECT_EQ(w.TopIndex, 18);
  EXPECT_EQ(w.ThumbTop, w.ThumbHighest());
  w.ThumbMoved(w.ThumbLowest() + (w.ThumbHighest() - w.ThumbLowest()) / 2);
  EXPECT_EQ(w.TopIndex, 9);
  w.Lines.assign(5, "short");
  w.LineCount = 5;
  w.ShowList();  // a shorter answer shows from a valid row
  EXPECT_EQ(w.TopIndex, 0);
  EXPECT_EQ(w.VisibleRows, 5);
  EXPECT_EQ(w.ThumbTop, w.ThumbLowest());
  w.ScrollDown();
  EXPECT_EQ(w.TopIndex, 0);
  // A text list opens no chooser.
  w.MouseDown(0, w.Left + 20, w.Top + 80 + 21 + 3);
  EXPECT_EQ(w.SelectedIndex, 1);
  EXPECT_EQ(GmSelWindow, nullptr);
}

TEST_F(GmTest, APickedScenePlayerIsTheOneOnTheLine) {
  own.MapNo = 7;
  own.Name = "gm";
  Tqm_Man* other = men.Items(men.AddMan(123456));
  ASSERT_NE(other, nullptr);
  other->MapNo = 7;
  other->Name = "pal";
  Wex_GMForm& gm = OpenGm(355);
  gm.RunCommand(5);  // the scene's players
  ASSERT_NE(ShowAtrForm, nullptr);
  Wex_ShowAtrForm& list = *ShowAtrForm;
  ASSERT_EQ(list.Lines.size(), list.LineIds.size());
  const auto at = std::find(list.LineIds.begin(), list.LineIds.end(), 123456) - list.LineIds.begin();
  ASSERT_LT(at, static_cast<long>(list.LineIds.size()));
  EXPECT_EQ(list.Lines[static_cast<size_t>(at)], "玩家ID:123456  昵称:pal");
  other->MapNo = 8;  // the scene changes: the line still names its player
  list.MouseDown(0, list.Left + 20, list.Top + 80 + 21 * static_cast<int32_t>(at) + 3);
  ASSERT_NE(GmSelWindow, nullptr);
  EXPECT_EQ(GmSelWindow->PickedTarget, 123456);
  GmSelWindow->MouseDown(0, GmSelWindow->Left + 30, GmSelWindow->Top + 47);
  EXPECT_EQ(Sent(), std::vector<std::string>{"73 40 E2 01 00 03"});
  EXPECT_EQ(GmSelWindow, nullptr);
  EXPECT_EQ(ShowAtrForm, nullptr);
  EXPECT_EQ(GmWindow, nullptr);
  menu.ResetForms();
}

}  // namespace gm_windows_test
