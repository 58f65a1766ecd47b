// The fifth page of the command panel: founding, alliances, ranks and
// titles, money, members, the recall of the leader and the headquarters,
// each with its refusals; then the alliance, recall and mail-all answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commandform_fixture.h"
#include "features/building/zor_newholy.h"
#include "features/pets/rf_textinputform.h"
#include "support/views/lottery_view.h"
#include "support/views/pets_view.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_birdbutton.h"
#include "world/qm_factionmanager.h"

namespace commandform_org_test {

using commandform_test::CommandRow;

// The rows of a command table run one after another on one fixture, so each test hands its rows to
// Rows, which puts the accepting state in place before a row's own state. A row then names just
// what differs from a leader of organisation 9 with enough fame, recommendations and on-line time.
// The answer tests skip Rows and call ResetTable themselves.
class OrgCommandsTest : public commandform_test::CommandTableTest {
 protected:
  // The base SetUp runs first because it builds the panel and the world that everything below
  // relies on. HolyBeastOfIndex goes to globals because Rows and the price rows assign it, and it
  // is shared beyond this fixture.
  void SetUp() override {
    CommandTableTest::SetUp();
    globals.Keep(HolyBeastOfIndex);
  }
  // The vector is taken by value, so wrapping the states changes this copy alone. In the wrapper
  // the defaults come first and the row's own state last; the other way round, a row's fame of 149
  // would be overwritten with 150 before its command ran.
  void Rows(std::vector<CommandRow> rows) {
    for (CommandRow& row : rows) {
      // The old state is copied out before row.state is replaced. A wrapper that captured
      // row.state by reference would find itself there and call itself without end.
      auto state = row.state;
      row.state = [this, state] {
        // 150 is the least fame that founds an organisation: the row with 149 is refused. The 30
        // recommendations are the full need as well, so with 25 the note names a lack of 5.
        role.FFame = 150;
        role.RecommendValue = 30;
        orgs.HqHolders = {};
        // The hooks are emptied before OnlineUnits is installed; clearing them afterwards would
        // take the on-line time away again. The hook reads the member when it is called, so a row
        // can still change onlineUnits in its state.
        form->Hooks = {};
        onlineUnits = 9600;
        form->Hooks.OnlineUnits = [this] { return onlineUnits; };
        // Without a hook no beast can be looked up, which is the ground state for commands that
        // have nothing to do with the price. The two price rows install theirs in state(), after
        // this line.
        HolyBeastOfIndex = nullptr;
        state();
      };
    }
    RunRows(rows);
  }
  // The own character (id 7 leads organisation 9): an officer of rank 3,
  // or a member without a rank.
  void Officer() { men.OwnMan->Id = 8; }
  void NoRank() { men.OwnMan->Id = 9; }
  // Only the role's organisation id is cleared. The own character keeps id 7, the leader's id, so
  // these refusals come from the missing organisation and not from a missing rank.
  void NoOrganisation() { role.SetOwnOrgId(0); }

  // The view takes ownership through the unique_ptr and the fixture keeps a reference, so nothing
  // here may delete the form. The merge command asks through this form, while founding, money and
  // dissolving ask through the fixture's other one, input.
  Trf_TextInputForm& nameInput = PetsView().PlaceRfTextInputForm(std::make_unique<Trf_TextInputForm>());
  uint32_t onlineUnits = 0;  // 200 hours: 9600 units of 75 seconds
};

// A row with neither note nor dialog stands for a silent refusal, as for the ids 71 and 350: the
// command ends without telling the player why. The rows state either the reason shown or the
// prompt opened, so a command that both complained and opened its prompt would fail.
TEST_F(OrgCommandsTest, FoundingAlliancesRanksAndMoney) {
  // The pointer is captured by value in the rows that change the character's id. Rows runs them
  // before it returns, while the character is still there.
  auto* own = men.OwnMan;
  Rows({
      {"found", [this] { Officer(); }, 5001, "", {}, "ask:请输入组织的名称", 0},
      {"found as a leader", [] {}, 5001, "你已经创立过", {}, "", 0},
      {"found with little fame", [this] { Officer(); role.FFame = 149; }, 5001, "名声要150以上", {}, "", 0},
      {"found with 25 recommendations", [this] { Officer(); role.RecommendValue = 25; }, 5001, "举荐值尚少5", {}, "",
       0},
      {"found for an id of 71 to 400", [own] { own->Id = 71; }, 5001, "", {}, "", 0},
      {"alliance", [] {}, 5007, "", {}, "lookup:请输入欲结盟的组织名字", 0},
      {"alliance as no leader", [this] { Officer(); }, 5007, "非帮主", {}, "", 0},
      {"alliance with the look-up window open", [] { OpenDrelTextInput(1); }, 5007, "", {}, "lookup:", 0},
      {"alliance for an id of 71 to 400", [own] { own->Id = 350; }, 5007, "", {}, "", 0},
      {"end an alliance", [] {}, 5008, "", {}, "lookup:请输入欲解除结盟的组织名字", 0},
      {"end an alliance as no leader", [this] { NoOrganisation(); }, 5008, "非帮主", {}, "", 0},
      {"set a rank: the rank editor", [] {}, 5009, "", {}, "rank editor:2", 0},
      {"set a rank as no leader", [this] { Officer(); }, 5009, "第一位阶才能指定", {}, "", 0},
      {"withdraw", [] {}, 5010, "", {}, "ask:请输入要提钱的数目", 0},
      {"withdraw as no leader", [this] { Officer(); }, 5010, "第一位阶才能领钱", {}, "", 0},
      {"mail every member", [] {}, 5011, "", {},
       "yesno:寄信给全组织人员，每人每封信需花费组织的钱一百两，确定要寄给全组织人员吗？", 0},
      {"mail every member as no leader", [this] { NoRank(); }, 5011, "非帮主", {}, "", 0},
      {"grant a title: the title editor", [] {}, 5012, "", {}, "rank editor:1", 0},
      {"grant a title as no leader", [this] { Officer(); }, 5012, "第一位阶才能赠与封号", {}, "", 0},
      {"donate", [this] { NoRank(); }, 5015, "", {}, "ask:请输入要捐钱的数目", 0},
      {"donate without an organisation", [this] { NoOrganisation(); }, 5015, "你不是组织成员", {}, "", 0},
  });
}

// Recall counts units of 75 seconds: 9599 of them are 719925 seconds, 75 short of the 720000 in
// 200 hours, and are refused. Arranging has two place checks with notes of their own: a scene kind
// other than 6 gives one text, and scene kind 6 on a map that is no headquarters map gives the
// other.
TEST_F(OrgCommandsTest, MembersRecallAndHeadquarters) {
  auto* own = men.OwnMan;
  Rows({
      {"expel as leader: the expel form", [] {}, 5014, "", {}, "expel", 0},
      {"expel as an officer: the expel form", [this] { Officer(); }, 5014, "", {}, "expel", 0},
      {"expel without a rank", [this] { NoRank(); }, 5014, "无权开除帮众", {}, "", 0},
      {"recall the leader", [this] { Officer(); }, 5017, "", {}, "yesno:你确定要罢免帮主？", 0},
      {"recall one unit short of 200 hours on line", [this] { Officer(); onlineUnits = 9599; }, 5017, "上线时间未满200小时...",
       {}, "", 0},
      {"recall oneself", [] {}, 5017, "帮主无罢免权", {}, "", 0},
      {"recall without an organisation", [this] { NoOrganisation(); }, 5017, "你未加入组织", {}, "", 0},
      {"arrange the headquarters", [this, own] { scene.SceneKind = 6, own->MapNo = 9605; }, 5024, "", {"93 04 85 25"},
       "", 0},
      {"arrange on a headquarters scene off the headquarters maps", [this] { scene.SceneKind = 6; }, 5024,
       "在总坛内才能布置", {}, "", 0},
      {"arrange without an organisation", [this] { NoOrganisation(); scene.SceneKind = 6; }, 5024, "你未加入组织",
       {}, "", 0},
      {"arrange as rank 3", [this] { Officer(); scene.SceneKind = 6; }, 5024, "二阶以上才能布置", {}, "", 0},
      {"arrange outside the headquarters", [] {}, 5024, "必须在总坛内才可布置", {}, "", 0},
      {"arrange within two seconds of a list", [this] { scene.SceneKind = 6; form->ListTime = qm_NowTime; }, 5024, "",
       {}, "", 0},
      {"the headquarters' goods", [own] { own->MapNo = 9605; }, 5025, "", {"93 06 85 25"}, "", 0},
      {"the depot's goods", [own] { own->MapNo = 2885; }, 5025, "", {"A6 06"}, "depot", 0},
      {"the goods outside the headquarters", [] {}, 5025, "在总坛内才能查询", {}, "", 0},
      {"merge", [] {}, 5026, "", {}, "name:请输入欲合并组织的名称(可点选下拉按钮看组织清单)", 0},
      {"merge as no leader", [this] { Officer(); }, 5026, "非帮主无法使用此指令", {}, "", 0},
      {"merge without an organisation", [this] { NoOrganisation(); }, 5026, "你不属于任何组织,无法使用此功能", {},
       "", 0},
      {"dissolve", [] {}, 5027, "", {}, "ask:欲解散组织请输入密码", 0},
      {"dissolve as no leader", [this] { NoRank(); }, 5027, "非帮主无法使用此指令", {}, "", 0},
      {"the price without a headquarters", [] {}, 5028, "未拥有总坛,或未升级,不能使用此指令", {}, "", 0},
      {"the price: the price input",
       [this] {
         // Organisation 9 is entered as holder at index 3, and the hook gives the value 94 to
         // beast 4 only. The beast asked for is therefore the holder's index plus one, and the
         // price input opens just when that beast answers as upgraded.
         orgs.HqHolders[3] = 9;
         HolyBeastOfIndex = [](int32_t beast) { return HolyBeastRec{static_cast<uint8_t>(beast == 4 ? 94 : 0), 1}; };
       },
       5028, "", {}, "price input", 0},
      {"the price of a headquarters not upgraded",
       [this] {
         // The holder stays at index 3 but 94 now belongs to beast 3. The command asks for beast
         // 4, gets 0 and ends with neither note nor price input. A look-up that forgot to add one
         // would find 94 here and open the input.
         orgs.HqHolders[3] = 9;
         HolyBeastOfIndex = [](int32_t beast) { return HolyBeastRec{static_cast<uint8_t>(beast == 3 ? 94 : 0), 1}; };
       },
       5028, "", {}, "", 0},
      {"the price as no leader", [this] { Officer(); orgs.HqHolders[0] = 9; }, 5028, "您不是帮主,无法使用此指令", {},
       "", 0},
  });
}

// The school merge is for the head of a player-founded school; the gifts of
// the lottery words ask the server for the own words.
TEST_F(OrgCommandsTest, SchoolMergeAndLotteryGifts) {
  // The manager lives on this function's stack while the global points at it, so the global has to
  // be cleared before the function ends.
  Tqm_FactionManager sects;
  FactionManager = &sects;
  // The second argument is the head's id. The own character, id 7, heads school 120; school 121
  // belongs to 31. Belonging to 121 is thus refused with the same note as having no school.
  sects.AddFaction(120, 7, "天山派");
  sects.AddFaction(121, 31, "逍遥派");
  Rows({
      {"merge schools as the head", [this] { players.Find(7)->Sect = 120; }, 5029, "", {}, "list:自创门派名单", 0},
      {"merge schools as a member", [this] { players.Find(7)->Sect = 121; }, 5029, "你不是掌门 无法执行并派", {}, "",
       0},
      {"merge schools without a school", [this] { players.Find(7)->Sect = 0; }, 5029, "你不是掌门 无法执行并派", {},
       "", 0},
      {"the lottery words' gifts", [] {}, 5030, "", {"A2 01"}, "", 0},
  });
  // The player's entry outlives the rows, so the last school is taken off by hand. The lottery
  // command below needs no school manager and runs with the global already null.
  players.Find(7)->Sect = 0;
  FactionManager = nullptr;
  // The word list asked for goes to the gift window, not to a trade.
  LotteryView().SetWordMode(1);
  // The mode was put to 1 first, since a view that already stood at 0 would pass the next check
  // even if the command never touched it.
  Run(5030);
  EXPECT_EQ(LotteryView().WordMode(), 0);
}

// Arranging and the officers' list share one waiting time. The first command stamps ListTime, and
// the second, run at once, finds less than two seconds gone and sends nothing.
TEST_F(OrgCommandsTest, ArrangingTakesTheArrangeCursorAndStampsTheListTime) {
  ResetTable();
  scene.SceneKind = 6;
  Run(5024);
  EXPECT_EQ(cursor.CurrentCursor, 65);
  EXPECT_EQ(cursor.CustomActive, 1);
  // The officers' list within a second of it waits.
  sent.clear();
  // The bytes of the arrange request were dropped just before, so an empty list here speaks for
  // the officers' list alone.
  form->RunCommand(5021);
  EXPECT_TRUE(sent.empty());
}

// The answers are given by calling the callback that the command left in the input form, which
// skips the typing and the confirm button. The test after this one goes through the button.
TEST_F(OrgCommandsTest, MergeAndDissolveAnswersSend) {
  ResetTable();
  Run(5026);
  ASSERT_TRUE(nameInput.OnAnswer);
  nameInput.OnAnswer(true, "ab");
  ASSERT_EQ(SentHex().size(), 1u);
  ResetTable();
  // The callback of the first run is dropped, so the one called after the second run must have
  // been installed by it.
  nameInput.OnAnswer = nullptr;
  Run(5026);
  // 青帮 is the own organisation's name. The merge is refused on this side with a note, and no
  // request leaves.
  nameInput.OnAnswer(true, "青帮");
  EXPECT_EQ(SentHex(), std::vector<std::string>{});
  EXPECT_EQ(Notes().back(), "你耍我呀,自己的组织怎么合并?!");
  ResetTable();
  Run(5027);
  ASSERT_TRUE(input.OnAnswer);
  input.OnAnswer(true, "pw");
  // 70 77 are the letters of "pw" in ASCII, following the request code and its sub-code without a
  // length or an end mark.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"4F 02 70 77"});
}

// The password travels through the real confirm path: typed into the masked editor, taken over by
// Confirm, sent, then wiped from the form's text and both editors.
TEST_F(OrgCommandsTest, TheDissolvePasswordIsMaskedAndWipedAfterItsAnswer) {
  ResetTable();
  Run(5027);
  // The masked editor replaces the plain one on screen, and the typing below goes into it.
  ASSERT_TRUE(input.MaskedInput);
  ASSERT_TRUE(input.MaskedEditor->Visible);
  EXPECT_FALSE(input.Editor->Visible);
  input.MaskedEditor->Text = "pw";
  input.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"4F 02 70 77"});
  EXPECT_EQ(input.Text, "");
  EXPECT_EQ(input.MaskedEditor->Text, "");
  EXPECT_EQ(input.Editor->Text, "");
  // The same form asks for names and amounts too, so the mask has to come off with the answer;
  // left on, the next ordinary question would hide what is typed.
  EXPECT_FALSE(input.MaskedInput);
}

// Withdrawing and donating differ in the sub-code only, 01 against 02. The amount follows as four
// bytes, lowest first: 100000 is 0x000186A0 and goes out as A0 86 01 00.
TEST_F(OrgCommandsTest, MoneyPromptsSendThroughTheOrganisationManager) {
  struct Case {
    int32_t id;
    std::string bytes;
  };
  for (const Case& c : {Case{5010, "49 01 A0 86 01 00"}, Case{5015, "49 02 A0 86 01 00"}}) {
    SCOPED_TRACE(c.id);
    // The check compares the whole list of messages, so the withdrawal must be gone before the
    // donation is looked at.
    ResetTable();
    Run(c.id);
    ASSERT_TRUE(input.OnNumber);
    input.OnNumber(true, 100000);
    EXPECT_EQ(SentHex(), std::vector<std::string>{c.bytes});
  }
}

// The two alliance answers treat spaces differently. Forming one takes the text as typed: two
// spaces are sent, and the own name with a space behind it no longer counts as oneself. Ending one
// ignores outer spaces when it checks for an empty or own name, yet sends the text untouched, so
// "ab " leaves as 61 62 20. Ending an alliance with oneself is dropped without a note.
TEST_F(OrgCommandsTest, AllianceRecallAndMailAnswers) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    std::string note;
    std::vector<std::string> bytes;
  };
  const Case cases[] = {
      {"alliance", [this] { form->AnswerAlliance(true, "ab"); }, "", {"88 04 61 62"}},
      {"alliance with nothing typed", [this] { form->AnswerAlliance(true, ""); }, "组织名字不能空白", {}},
      {"alliance of spaces is sent", [this] { form->AnswerAlliance(true, "  "); }, "", {"88 04 20 20"}},
      {"alliance with oneself", [this] { form->AnswerAlliance(true, "青帮"); }, "不能跟自己挡幅", {}},
      {"alliance with oneself and a space is sent", [this] { form->AnswerAlliance(true, "青帮 "); }, "",
       {"88 04 C7 E0 B0 EF 20"}},
      {"alliance cancelled", [this] { form->AnswerAlliance(false, "ab"); }, "", {}},
      {"end an alliance", [this] { form->AnswerEndAlliance(true, "ab "); }, "", {"88 05 61 62 20"}},
      {"end an alliance of spaces", [this] { form->AnswerEndAlliance(true, "   "); }, "组织名字不能空白", {}},
      {"end an alliance with oneself", [this] { form->AnswerEndAlliance(true, " 青帮"); }, "", {}},
      {"recall", [this] { form->AnswerRecall(1); }, "", {"52 01"}},
      {"recall answered no", [this] { form->AnswerRecall(0); }, "", {}},
      {"mail all", [this] { form->AnswerMailAll(1); }, "", {"54"}},
      {"mail all answered no", [this] { form->AnswerMailAll(0); }, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTable();
    c.answer();
    const std::vector<std::string> notes = Notes();
    // Only the last note counts. An empty list stands for "no note", since back() on an empty
    // vector is undefined.
    EXPECT_EQ(notes.empty() ? std::string() : notes.back(), c.note);
    EXPECT_EQ(SentHex(), c.bytes);
  }
}

// A yes to mailing every member puts the messaging button into its group
// mail state as the request goes out; a no leaves it.
TEST_F(OrgCommandsTest, MailingEveryMemberPutsTheMessagingButtonIntoGroupMail) {
  // Fatal on purpose: the loop below dereferences the button.
  ASSERT_NE(panel->BirdButton, nullptr);
  for (const uint8_t answer : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(int(answer));
    ResetTable();
    // Back to 0 on each pass, so a 3 can only come from the answer just given.
    panel->BirdButton->MailWindowState = 0;
    Run(5011);
    ASSERT_TRUE(yesno.IntAnswer);
    yesno.IntAnswer(answer, 0);
    EXPECT_EQ(panel->BirdButton->MailWindowState, answer == 1 ? 3 : 0);
    EXPECT_EQ(SentHex(), answer == 1 ? std::vector<std::string>{"54"} : std::vector<std::string>{});
  }
}

}  // namespace commandform_org_test
