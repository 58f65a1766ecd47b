// The name question with its friend and organisation names list, the
// picture list pop-up's scrolling, and the organisation member list.
#include "features/org/drel_stoplisten.h"
#include "features/org/org_fixture.h"
#include "features/pets/rf_airlightlist.h"
#include "features/pets/rf_textinputform.h"
#include "gamedata/const_texts.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"

namespace namequestion_test {

using accountfiles::AccountFile;
using org_test::FriendRecBytes;
using org_test::OrgTest;
using org_test::PutFile;

class NameQuestionTest : public OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    handler.AddForm(&ask);
  }
  void TearDown() override {
    PetsView().FreeRfOrgMemberForm();
    handler.Forget(&ask);
    OrgTest::TearDown();
  }
  Trf_TextInputForm& ask = PetsView().PlaceRfTextInputForm(std::make_unique<Trf_TextInputForm>());
};

TEST_F(NameQuestionTest, FriendNamesComeFromTheFileWithTheOnlineMarked) {
  PutFile(Prl(AccountFile::FriendList), PackWord(5) + FriendRecBytes("__", "Pal", 501) +
                                            FriendRecBytes("__", "Gone", 0) + FriendRecBytes("__", "Low", 250) +
                                            FriendRecBytes("__", std::string(16, 'v'), 5, 17) +
                                            FriendRecBytes("“", "Far", 777));
  ask.AskText("请输入对方姓名", 0, nullptr);
  ask.ToggleList();
  ASSERT_NE(ask.NamesList, nullptr);
  EXPECT_EQ(ask.NamesList->Entries, (std::vector<std::string>{"Pal", "Gone", "Far"}));
  EXPECT_EQ(ask.NamesList->SecondColumn, (std::vector<std::string>{"[上线中]", "", "[上线中]"}));
  EXPECT_EQ(ask.NamesList->Mode, 3);
  EXPECT_EQ(ask.NamesList->Left, ask.Left + 200);
  EXPECT_EQ(ask.NamesList->Top, ask.Top - 100);

  // A pick fills the editor and closes the list.
  const auto& k = ask.NamesList->Geometry();
  handler.SetMousePos(ask.NamesList->Left + k.pressLeft, ask.NamesList->Top + k.rowY + 17 + 3);
  ask.NamesList->MouseDown(0, handler.MouseX, handler.MouseY);
  EXPECT_EQ(ask.Editor->Text, "Gone");
  EXPECT_EQ(ask.ListShown, 0);

  // The older text form: a 17-byte line is not listed.
  std::filesystem::remove(Prl(AccountFile::FriendList));
  PutFile(Prl(AccountFile::FriendListText), std::string(17, 'x') + "\n  Pal \n");
  ask.ToggleList();
  EXPECT_EQ(ask.NamesList->Entries, std::vector<std::string>{"Pal"});
}

// The friend drop-down makes the friend and refusal lists window on its
// friend list and hands it to the hide list; the organisation list does not.
TEST_F(NameQuestionTest, TheFriendListMakesTheListsWindowHiddenOnItsFriends) {
  PutFile(Prl(AccountFile::FriendList), PackWord(1) + FriendRecBytes("__", "Pal", 501));
  ask.AskText("请输入帮派名称", 2, nullptr);
  ask.ToggleList();
  EXPECT_EQ(OrgView().DrelStopListen(), nullptr);
  ask.ToggleList();
  ask.AskText("请输入对方姓名", 0, nullptr);
  ask.ToggleList();
  TDrel_StopListen* lists = OrgView().DrelStopListen();
  ASSERT_NE(lists, nullptr);
  EXPECT_EQ(lists->Mode, 2);
  Tick();
  EXPECT_FALSE(lists->Visible);
  EXPECT_NE(handler.Active, lists) << "the keys do not go to the hidden list";
  EXPECT_NE(handler.ModalRoot, lists);
  EXPECT_EQ(ask.NamesList->Entries, std::vector<std::string>{"Pal"});
}

// The older text form is read line by line: a line longer than 16 bytes is
// skipped before its blanks are trimmed.
TEST_F(NameQuestionTest, TheOlderTextFormSkipsLongLinesBeforeTrimming) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> names;
  } cases[] = {
      {"a name padded past 16 bytes", "Pal" + std::string(14, ' ') + "\n", {}},
      {"a name padded within 16 bytes", "  Pal  \n", {"Pal"}},
      {"16 bytes", std::string(16, 'v') + "\r\n", {std::string(16, 'v')}},
      {"17 bytes", std::string(17, 'v') + "\n", {}},
  };
  ask.AskText("请输入对方姓名", 0, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutFile(Prl(AccountFile::FriendListText), c.text);
    if (ask.ListShown) ask.ToggleList();
    ask.ToggleList();
    ASSERT_NE(ask.NamesList, nullptr);
    EXPECT_EQ(ask.NamesList->Entries, c.names);
  }
}

// The friend file is looked for in the prlfile folder while that folder
// exists; only without it in the older place beside the program.
TEST_F(NameQuestionTest, TheFriendFileBesideTheProgramIsReadOnlyWithoutThePrlfileFolder) {
  PutFile(accountfiles::LegacyPath(AccountFile::FriendListText, 1234), "Pal\n");
  std::filesystem::create_directories(accountfiles::PrlFolder());
  ask.AskText("请输入对方姓名", 0, nullptr);
  ask.ToggleList();
  ASSERT_NE(ask.NamesList, nullptr);
  EXPECT_EQ(ask.NamesList->Entries, std::vector<std::string>{});
  ask.ToggleList();
  std::filesystem::remove_all(accountfiles::PrlFolder());
  ask.ToggleList();
  EXPECT_EQ(ask.NamesList->Entries, std::vector<std::string>{"Pal"});
}

TEST_F(NameQuestionTest, OrganisationListAndListMode) {
  orgs.Items(orgs.AddSlot(10))->Name = "Lotus";
  orgs.Items(orgs.AddSlot(11))->Name = "Iron";
  ask.AskText("org", 2, nullptr);
  EXPECT_TRUE(ask.DropButton->Visible);
  EXPECT_EQ(ask.Editor->Left, 12);
  ask.ToggleList();
  EXPECT_EQ(ask.NamesList->Entries, (std::vector<std::string>{"Lotus", "Iron"}));
  EXPECT_EQ(ask.NamesList->SecondColumnShown, 0);
  ask.AskText("plain", 1, nullptr);
  EXPECT_FALSE(ask.DropButton->Visible);
  EXPECT_EQ(ask.Editor->Left, 20);
}

TEST_F(NameQuestionTest, ALaterQuestionReplacesTheEarlierOnce) {
  int firstCalls = 0, secondCalls = 0;
  std::string got;
  ask.AskText("one", 0, [&](bool, const std::string&) { ++firstCalls; });
  ask.AskText("two", 0, [&](bool ok, const std::string& text) {
    ++secondCalls;
    EXPECT_TRUE(ok);
    got = text;
    // Out of the modal state already: it may ask again.
    EXPECT_NE(handler.ModalRoot, &ask);
    ask.AskText("three", 1, nullptr);
  });
  ask.Editor->SetText("Pal");
  ask.Confirm();
  ask.Confirm();
  EXPECT_EQ(firstCalls, 0);  // replaced, never called
  EXPECT_EQ(secondCalls, 1);
  EXPECT_EQ(got, "Pal");
  EXPECT_EQ(ask.Prompt, "three");
  EXPECT_EQ(handler.ModalRoot, &ask);
}

// Enter in the editor answers as OK does, once, and the window leaves with
// the OK button's release.
TEST_F(NameQuestionTest, EnterAnswersOnceAndTheWindowLeaves) {
  WireGameInput();
  Tqm_StageCtrl stage;
  globals.Set(qm_StageCtrl, &stage);
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  std::vector<std::string> answers;
  ask.AskText("who", 1, [&](bool ok, const std::string& text) { answers.push_back(std::to_string(ok) + text); });
  ask.Editor->SetText("Pal");
  uint16_t enter = 13;
  handler.KeyDown(enter, {});
  enter = 13;
  handler.KeyDown(enter, {});
  EXPECT_EQ(answers, std::vector<std::string>{"1Pal"});
  EXPECT_NE(handler.ModalRoot, &ask);
  handler.DrawAll();
  Tick();
  EXPECT_TRUE(ask.Visible);  // the pressed look lasts a quarter second
  qm_NowTime += 251;
  handler.DrawAll();
  Tick();
  EXPECT_FALSE(ask.Visible);
}

TEST_F(NameQuestionTest, MergingWithTheOwnOrganisationIsRefused) {
  orgs.Items(orgs.AddSlot(10))->Name = "Lotus";
  role.SetOwnOrgId(10);
  Trf_TextInputForm::MergeAnswer(true, "Lotus");
  EXPECT_EQ(Notes(), std::vector<std::string>{"你耍我呀,自己的组织怎么合并?!"});
  EXPECT_TRUE(sent.empty());
  Trf_TextInputForm::MergeAnswer(false, "Iron");
  EXPECT_TRUE(sent.empty());
  Trf_TextInputForm::MergeAnswer(true, "Iron");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x4F\x04") + "Iron");
  Trf_TextInputForm::DissolveAnswer(true, "secret");
  EXPECT_EQ(sent.back(), std::string("\x4F\x02") + "secret");
}

TEST_F(NameQuestionTest, PictureListScrollsWithinItsEntries) {
  struct Case {
    const char* kind;
    int32_t entries, rows, shown, lastTop;
  } cases[] = {{"tnd005", 4, 6, 4, 0}, {"tnd005", 26, 6, 6, 20}, {"add007", 16, 16, 16, 0}, {"alf001", 30, 14, 14, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Trf_AirLightList list(c.kind);
    for (int32_t i = 0; i < c.entries; ++i) list.Entries.push_back(std::string(gamedata::SkyLanternThemes[i % 26]));
    list.Rows = c.rows;
    list.Show(0);
    EXPECT_EQ(list.RowsShown, c.shown);
    EXPECT_EQ(list.Selected, 0);
    for (int i = 0; i < 40; ++i) list.ScrollDown();
    EXPECT_EQ(list.TopEntry, c.lastTop);
    EXPECT_EQ(list.Thumb->Top, c.lastTop == 0 ? list.Geometry().thumbMin : list.Geometry().thumbMax);
    handler.Forget(&list);
  }
}

// The theme list wraps its rows at fixed widths, wider under the mouse; the
// other kinds wrap at 17 pixels per byte of the entry.
TEST_F(NameQuestionTest, PictureListRowsWrapByTheirKind) {
  struct Case {
    const char* kind;
    // Rows 0 to 2 (row 1 under the mouse), then the selected row 0 drawn again.
    std::vector<int32_t> wraps;
  } cases[] = {{"tnd005", {128, 144, 128, 128}},
               {"tnd006", {17 * 2, 17 * 5, 17 * 3, 17 * 2}},
               {"alf001", {17 * 2, 17 * 5, 17 * 3, 17 * 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Trf_AirLightList list(c.kind);
    list.Entries = {"ab", "abcde", "abc"};
    list.Rows = 6;
    list.Show(0);
    ASSERT_EQ(list.Selected, 0);
    const Trf_AirLightList::Kind& k = list.Geometry();
    handler.MouseX = list.Left + k.hoverLeft + 2;
    handler.MouseY = list.Top + k.rowY + 17 + 3;
    canvas.calls.clear();
    list.Draw(handler);
    std::vector<int32_t> wraps;
    for (const widget_test::Call& t : canvas.Of("text"))
      if (t.text == "ab" || t.text == "abcde" || t.text == "abc") wraps.push_back(t.wrapWidth);
    EXPECT_EQ(wraps, c.wraps);
    handler.Forget(&list);
  }
}

TEST_F(NameQuestionTest, MembersAreListedByRank) {
  auto member = [](uint8_t rank, const std::string& name) {
    return std::string(1, static_cast<char>(rank)) + static_cast<char>(name.size()) + name;
  };
  ShowOrgMembers(member(3, "Cy") + member(1, "Ann") + member(2, "Bo") + std::string("\x04\x09" "Cut", 5));
  ASSERT_NE(PetsView().RfOrgMemberForm(), nullptr);
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Entries,
            (std::vector<std::string>{"第1位阶  Ann", "第2位阶  Bo", "第3位阶  Cy"}));
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Left, 90);
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Top, 60);
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Mode, 4);
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Rows, 14);
  // The next list refills the same window.
  Trf_OrgMemberForm* first = PetsView().RfOrgMemberForm();
  ShowOrgMembers(member(5, "Dee"));
  EXPECT_EQ(PetsView().RfOrgMemberForm(), first);
  EXPECT_EQ(PetsView().RfOrgMemberForm()->Entries, std::vector<std::string>{"第5位阶  Dee"});
}

}  // namespace namequestion_test
