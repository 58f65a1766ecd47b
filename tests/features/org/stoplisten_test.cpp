// The friend and refusal lists window: the list files read and written byte
// for byte (the older text forms converted), damaged files, names typed and
// picked, removal, the refuse-mail list's server answers, and the panel
// commands that open it.
#include "base/qm_textutil.h"
#include "org_fixture.h"
#include "platform/file_write.h"
#include "support/views/org_view.h"

namespace stoplisten_test {

using accountfiles::AccountFile;
using org_test::Field;
using org_test::FileBytes;
using org_test::FriendRecBytes;
using org_test::OrgTest;
using org_test::PutFile;
using org_test::StopRec;

// GBK names of 4 and 16 bytes as typed in the default configuration.
const std::string kGbkName = "张三";
const std::string kGbk16 = "东方不败令狐冲任我行";  // 18 bytes: cut to 16

// Packs the two-byte count that opens both record files. The low byte comes first, as the
// damaged-file test relies on when it reads the saved count from byte 0.
std::string Count(uint16_t n) { return PackWord(n); }

// Shared ground for the window's three modes: 1 is the refusal list, 2 the friend list, 3 the
// refuse-mail list. Modes 1 and 2 work on files under the account's path, mode 3 on a list handed
// in as bytes.
class StopListenTest : public OrgTest {
 protected:
  // Serves modes 1 and 2, which need no list text. Mode 3 tests call OpenStopListen themselves,
  // because the server's list is its second argument. A list file has to be in place before this
  // call, since opening reads it.
  TDrel_StopListen& Open(uint8_t mode) { return *OpenStopListen(mode, ""); }
  // Closing is what writes the file, so the file checks come after this call. The reference passed
  // in must not be used after the tick.
  void CloseAndTick(TDrel_StopListen& w) {
    w.CloseAndSave();
    Tick();
  }
  // Answers the common name question.
  void Type(const std::string& text) {
    // The assertion leaves only this helper when it fails, not the calling test, and it needs a
    // void function. It catches a question that was never asked before the editor is touched.
    ASSERT_TRUE(question.Asking());
    question.Editor->SetText(text);
    question.Confirm();
  }
};

// The ids cover a plain one, a negative one and 0, and the names cover GBK text and a full field
// of 16 bytes. Comparing whole files also checks the padding and the reserved bytes, which the
// window's own lists do not show.
TEST_F(StopListenTest, RecordFilesRoundTripByteForByte) {
  const std::string stp = Count(3) + StopRec(501, "Pal") + StopRec(9, kGbkName) + StopRec(-7, std::string(16, 'z'));
  const std::string frd = Count(3) + FriendRecBytes("__", "Pal", 501) + FriendRecBytes("“", kGbkName, 0) +
                          FriendRecBytes("__", std::string(16, 'q'), 99999);
  PutFile(Prl(AccountFile::StopList), stp);
  PutFile(Prl(AccountFile::FriendList), frd);

  // The files exist before the window opens. The ids are held as text, so -7 must keep its sign
  // through reading, saving and the copy in settings.
  TDrel_StopListen& refuse = Open(1);
  EXPECT_EQ(refuse.RefusalNames, (std::vector<std::string>{"Pal", kGbkName, std::string(16, 'z')}));
  EXPECT_EQ(refuse.RefusalIds, (std::vector<std::string>{"501", "9", "-7"}));
  CloseAndTick(refuse);
  EXPECT_EQ(FileBytes(Prl(AccountFile::StopList)), stp);
  EXPECT_EQ(settings.StopListenIds, (std::vector<std::string>{"501", "9", "-7"}));

  // A friend has three parallel entries: name, mark and id. The id 0 of the second friend has to
  // survive as "0" and must not drop the record.
  TDrel_StopListen& friends = Open(2);
  EXPECT_EQ(friends.FriendNames, (std::vector<std::string>{"Pal", kGbkName, std::string(16, 'q')}));
  EXPECT_EQ(friends.FriendMarks, (std::vector<std::string>{"__", "“", "__"}));
  EXPECT_EQ(friends.FriendIds, (std::vector<std::string>{"501", "0", "99999"}));
  CloseAndTick(friends);
  EXPECT_EQ(FileBytes(Prl(AccountFile::FriendList)), frd);
  EXPECT_EQ(settings.FriendNames, (std::vector<std::string>{"Pal", kGbkName, std::string(16, 'q')}));
  EXPECT_EQ(settings.FriendTags, (std::vector<std::string>{"__", "“", "__"}));
  EXPECT_TRUE(Notes().empty());
}

// Covers both conversions: refusal lines of the form id*name, and friend lines that hold a name
// alone. The result must be the same record files that the round trip test uses.
TEST_F(StopListenTest, OlderTextFilesBecomeRecordFilesAndGo) {
  // No prlfile folder: the older files lie in the program folder.
  const std::string stopText = root + "/vx0000001234.txt";
  const std::string friendText = root + "/vx00000001234.txt";
  // Three of the seven lines survive. The blank line, "abc*Bad" (no number), "nostar" (no star)
  // and "*5" (no id) are dropped, the spaces around the second entry are trimmed, and the last
  // name is cut to 16 bytes.
  PutFile(stopText, "501*Pal\r\n\r\n  9*" + kGbkName + "  \r\nabc*Bad\r\nnostar\r\n*5\r\n12*" + kGbk16 + "\r\n");
  TDrel_StopListen& refuse = Open(1);
  EXPECT_EQ(refuse.RefusalIds, (std::vector<std::string>{"501", "9", "12"}));
  EXPECT_EQ(refuse.RefusalNames, (std::vector<std::string>{"Pal", kGbkName, kGbk16.substr(0, 16)}));
  CloseAndTick(refuse);
  EXPECT_EQ(FileBytes(Prl(AccountFile::StopList)),
            Count(3) + StopRec(501, "Pal") + StopRec(9, kGbkName) + StopRec(12, kGbk16.substr(0, 16)));
  EXPECT_FALSE(std::filesystem::exists(stopText));

  // These lines carry no ids, so the ids come from the players online: Pal gets 501, Far gets 777,
  // and the GBK name, which is not online, gets 0. The name of 17 bytes is dropped here, while the
  // refusal list above cuts a long name to 16.
  PutFile(friendText, "Pal\n" + kGbkName + "\n" + std::string(17, 'x') + "\n  Low \nFar\n\n");
  TDrel_StopListen& friends = Open(2);
  // Low is online with an id of 300 or less: never a friend.
  EXPECT_EQ(friends.FriendNames, (std::vector<std::string>{"Pal", kGbkName, "Far"}));
  EXPECT_EQ(friends.FriendIds, (std::vector<std::string>{"501", "0", "777"}));
  CloseAndTick(friends);
  // The older friend file has no marks, so each converted record gets the plain mark "__".
  EXPECT_EQ(FileBytes(Prl(AccountFile::FriendList)), Count(3) + FriendRecBytes("__", "Pal", 501) +
                                                           FriendRecBytes("__", kGbkName, 0) +
                                                           FriendRecBytes("__", "Far", 777));
  EXPECT_FALSE(std::filesystem::exists(friendText));
  // Nothing new in the program folder; the data folder's prlfile was made.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), 1);
}

// Running out of bytes before the count is met gives the message. A wrong length inside a complete
// record is clamped or skips that record without one, and an empty file is simply an empty list.
TEST_F(StopListenTest, DamagedFilesKeepWhatWasReadAndSaySo) {
  const std::string cut = "读档不完整";
  // One damaged file with what must be left of it. For example, a count of 2 over one whole record
  // and 7 bytes of the next gives one name and the message: a record cut short is dropped whole.
  struct Case {
    const char* name;
    AccountFile file;
    std::string bytes;
    // The names the window must show after reading. A name length over 16 is treated differently
    // by the two files: the refusal list clamps 200 to 16 and keeps the record, the friend list
    // skips the record with length 40.
    std::vector<std::string> names;
    // True where the reading must end with exactly one message, the one about the incomplete file.
    bool noted;
  } cases[] = {
      {"stp: count beyond the records", AccountFile::StopList, Count(5) + StopRec(501, "Pal") + StopRec(9, "Ann"),
       {"Pal", "Ann"}, true},
      {"stp: cut inside a record", AccountFile::StopList, Count(2) + StopRec(501, "Pal") + StopRec(9, "Ann").substr(0, 7),
       {"Pal"}, true},
      {"stp: one byte", AccountFile::StopList, "\x05", {}, true},
      {"stp: empty", AccountFile::StopList, "", {}, false},
      {"stp: name length 200 clamped", AccountFile::StopList,
       Count(1) + PackLong(3) + "\xC8" + std::string(16, 'w'), {std::string(16, 'w')}, false},
      {"frd: count 0xFFFF, two records", AccountFile::FriendList,
       Count(0xFFFF) + FriendRecBytes("__", "Pal", 501) + FriendRecBytes("__", "Ann", 0), {"Pal", "Ann"}, true},
      {"frd: cut in the reserved bytes", AccountFile::FriendList,
       Count(2) + FriendRecBytes("__", "Pal", 501) + FriendRecBytes("__", "Ann", 0).substr(0, 30), {"Pal"}, true},
      {"frd: name longer than 16 skipped", AccountFile::FriendList,
       Count(2) + FriendRecBytes("__", std::string(16, 'v'), 5, 40) + FriendRecBytes("__", "Ann", 0), {"Ann"}, false},
      {"frd: blank name skipped", AccountFile::FriendList,
       Count(2) + FriendRecBytes("__", "   ", 5) + FriendRecBytes("__", "Ann", 0), {"Ann"}, false},
      {"frd: mark length 9 clamped", AccountFile::FriendList,
       Count(1) + "\x09" "ab" + Field("Ann", 16) + PackLong(0) + std::string(21, '\0'), {"Ann"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the messages of the cases before would still be in the log and the comparison
    // with a single message would fail.
    log->Notices.clear();
    // Removes what the case before wrote back, so that this case reads its own bytes and nothing
    // else.
    std::filesystem::remove_all(share + "/prlfile");
    PutFile(Prl(c.file), c.bytes);
    const uint8_t mode = c.file == AccountFile::StopList ? 1 : 2;
    TDrel_StopListen& w = Open(mode);
    EXPECT_EQ(mode == 1 ? w.RefusalNames : w.FriendNames, c.names);
    EXPECT_EQ(w.RowCount, static_cast<int32_t>(c.names.size()));
    EXPECT_EQ(Notes() == std::vector<std::string>{cut}, c.noted);
    CloseAndTick(w);
    // What was read is written back whole.
    const std::string saved = FileBytes(Prl(c.file));
    // Stops before byte 0 is read from a file that is missing or too short.
    ASSERT_GE(saved.size(), 2u);
    // The count is made anew from the records kept: a file that claimed 0xFFFF and held two
    // records comes back with 2.
    EXPECT_EQ(static_cast<uint8_t>(saved[0]), c.names.size());
  }
}

// The two lists differ in whom they take. A refusal needs a player who is online, while a friend
// may be offline and is then kept with id 0.
TEST_F(StopListenTest, TypedNamesFollowTheRulesOfEachList) {
  TDrel_StopListen& refuse = Open(1);
  // The order of these steps matters: " Pal " is trimmed and added, and that is why the following
  // "Pal" is turned down as already set.
  struct Step {
    const char* typed;
    std::vector<std::string> notes;
  } refuseSteps[] = {
      {"   ", {"姓名不能空白"}}, {"Nobody", {"此人目前不在线上"}}, {" Pal ", {}}, {"Pal", {"已经设定过"}},
  };
  for (const Step& s : refuseSteps) {
    SCOPED_TRACE(s.typed);
    log->Notices.clear();
    // Each name needs a new question, because the answer ends the one before.
    refuse.AskForName();
    Type(s.typed);
    EXPECT_EQ(Notes(), s.notes);
    // The window is modal again after each answer.
    EXPECT_EQ(handler.ModalRoot, &refuse);
  }
  EXPECT_EQ(refuse.RefusalNames, std::vector<std::string>{"Pal"});
  // A typed refusal takes effect at once.
  EXPECT_EQ(settings.StopListenIds, std::vector<std::string>{"501"});
  CloseAndTick(refuse);

  TDrel_StopListen& friends = Open(2);
  // Low is turned down for its low id, Far is added with 777, the long name is cut to 16 bytes and
  // added with 0, and the second Far is a duplicate. Two of the four names stay.
  for (const std::string& typed : {std::string("Low"), std::string("Far"), kGbk16, std::string("Far")}) {
    friends.AskForName();
    Type(typed);
  }
  EXPECT_EQ(friends.FriendNames, (std::vector<std::string>{"Far", kGbk16.substr(0, 16)}));
  EXPECT_EQ(friends.FriendIds, (std::vector<std::string>{"777", "0"}));
  // Names and marks are matched by index, so a name added without its mark would shift the marks
  // of the names after it.
  EXPECT_EQ(friends.FriendNames.size(), friends.FriendMarks.size());
  CloseAndTick(friends);

  // The names come back as typed at the next opening.
  TDrel_StopListen& again = Open(2);
  // The cut name is read back unchanged: 16 bytes are eight whole GBK characters, so the cut
  // leaves no half character behind.
  EXPECT_EQ(again.FriendNames, (std::vector<std::string>{"Far", kGbk16.substr(0, 16)}));
}

// Follows one friend through the whole life of a row: picked on the map, marked, removed after a
// question, and an empty list saved at the end.
TEST_F(StopListenTest, PickedCharactersAndRemovals) {
  Tqm_Man* pal = men.Items(men.AddMan(501));
  Tqm_Man* low = men.Items(men.AddMan(250));
  TDrel_StopListen& friends = Open(2);
  friends.StartPick();
  EXPECT_EQ(cursor.CurrentCursor, 6);
  // The picks run in order on one window. The low id and the own character are passed over without
  // a message, Pal is added, and Pal again gives the duplicate message with the list unchanged.
  const struct {
    TObject* hover;
    std::vector<std::string> names;
    std::vector<std::string> notes;
  } picks[] = {
      {low, {}, {}},
      {men.OwnMan, {}, {}},
      {pal, {"Pal"}, {}},
      {pal, {"Pal"}, {"已经设定过"}},
  };
  for (const auto& p : picks) {
    log->Notices.clear();
    // The pick takes its target from what the mouse is over. The handler's arguments are the same
    // in all four picks, so this field alone makes the difference.
    handler.Hover = p.hover;
    // The handler must still be set after a pick, because one StartPick serves several picks in a
    // row. It also keeps the next line from calling an empty handler.
    ASSERT_TRUE(cursor.PickHandler);
    cursor.PickHandler(1, 0, 0, 0);
    EXPECT_EQ(friends.FriendNames, p.names);
    EXPECT_EQ(Notes(), p.notes);
  }
  // Takes the map character out from under the mouse before the test goes on with the rows.
  handler.Hover = nullptr;

  // The mark box toggles the conversation partner; the name asks removal.
  friends.ToggleMark(0);
  EXPECT_EQ(friends.FriendMarks, std::vector<std::string>{"“"});
  // This only asks. The row is still there until the yes, and then its name and id go together.
  friends.AskRemove(0);
  ASSERT_TRUE(yesNo.Asking());
  EXPECT_EQ(yesNo.Prompt, "确定要移除「Pal」");
  yesNo.Confirm();
  EXPECT_TRUE(friends.FriendNames.empty());
  EXPECT_TRUE(friends.FriendIds.empty());
  CloseAndTick(friends);
  EXPECT_EQ(cursor.CurrentCursor, 0);
  // An empty list is still written, as a file holding just the count 0. Closing does not remove
  // the file.
  EXPECT_EQ(FileBytes(Prl(AccountFile::FriendList)), Count(0));
}

// Typing or removing a name sends a request and leaves the list alone. The list changes when
// ApplyRefuseMailResult gets two bytes: the operation (1 add, 2 remove) and the result (1 done, 0
// failed).
TEST_F(StopListenTest, RefuseMailListChangesOnlyWithTheServersAnswer) {
  std::string list;
  // The list is a run of names, each behind its length byte, with no count in front.
  for (const char* n : {"Ann", "Bo", "Cy"}) list += static_cast<char>(std::strlen(n)) + std::string(n);
  list += "\x09" "Dee";  // cut short: the bytes there are
  TDrel_StopListen& mail = *OpenStopListen(3, list);
  EXPECT_EQ(mail.RefusalNames, (std::vector<std::string>{"Ann", "Bo", "Cy", "Dee"}));
  mail.AskForName();
  Type("Eve");
  // The name goes out bare after the two code bytes, without a length byte, so its end is the end
  // of the message.
  EXPECT_EQ(sent.back(), std::string("\xA3\x04") + "Eve");
  EXPECT_EQ(mail.RefusalNames.size(), 4u);
  // The answer names no player. The window must therefore still know which name was asked for, and
  // the list shows that it added Eve.
  mail.ApplyRefuseMailResult(std::string("\x01\x01", 2));
  EXPECT_EQ(mail.RefusalNames.back(), "Eve");
  // Row 1 is Bo. As with adding, the row stays through the request, so the size is still 5 after
  // it is sent.
  mail.AskRemove(1);
  yesNo.Confirm();
  EXPECT_EQ(sent.back(), std::string("\xA3\x05") + "Bo");
  EXPECT_EQ(mail.RefusalNames.size(), 5u);
  mail.ApplyRefuseMailResult(std::string("\x02\x01", 2));
  EXPECT_EQ(mail.RefusalNames, (std::vector<std::string>{"Ann", "Cy", "Dee", "Eve"}));
  // The length has to be given, because a string made from the literal alone would end before the
  // zero byte and lose the result.
  mail.ApplyRefuseMailResult(std::string("\x01\x00", 2));
  EXPECT_EQ(Notes().back(), "新增失败");
  CloseAndTick(mail);
  EXPECT_EQ(commands.RefuseMailName, "");
}

// At the limit both ways of adding are stopped at their start: typing opens no question and
// picking gives the same message, so the message appears twice.
TEST_F(StopListenTest, ThirtyRefuseMailNamesAreTheLimit) {
  std::string list;
  // Starting at 10 makes each name two digits long, which is what the fixed length byte 2 needs.
  for (int i = 0; i < 30; ++i) list += JoinText({"\x02", std::to_string(10 + i)});
  TDrel_StopListen& mail = *OpenStopListen(3, list);
  mail.AskForName();
  EXPECT_FALSE(question.Asking());
  mail.StartPick();
  EXPECT_EQ(Notes(), (std::vector<std::string>{"设定人数已满", "设定人数已满"}));
}

// Covers a list that just fits, one row more, and a long one. With 30 names the top row goes 0, 1,
// 18, 17: one down, to the end (30 - 12), one up.
TEST_F(StopListenTest, ScrollingByOneRowPastTwelve) {
  for (const int32_t n : {12, 13, 30}) {
    SCOPED_TRACE(n);
    std::string stp = Count(static_cast<uint16_t>(n));
    for (int32_t i = 0; i < n; ++i) stp += StopRec(1000 + i, JoinText({"n", std::to_string(i)}));
    PutFile(Prl(AccountFile::StopList), stp);
    TDrel_StopListen& w = Open(1);
    EXPECT_EQ(w.RowsShown, 12);
    // Kept for the case of 12 names, where scrolling to the end must leave the thumb at this
    // position. With more names it must reach MaxPos.
    const int32_t lowest = w.Thumb->MinPos;
    w.ScrollDown();
    EXPECT_EQ(w.TopIndex, n > 12 ? 1 : 0);
    w.ScrollToEnd();
    EXPECT_EQ(w.TopIndex, n - 12);
    EXPECT_EQ(w.Thumb->Top, n > 12 ? w.Thumb->MaxPos : lowest);
    w.ScrollUp();
    EXPECT_EQ(w.TopIndex, n > 12 ? n - 13 : 0);
    CloseAndTick(w);
  }
}

// Covers the case where the lists are opened while one is still open with a question waiting. The
// order matters: the first window must save and drop its question before the second takes the
// modal state.
TEST_F(StopListenTest, OpeningAgainSavesTheOpenWindowFirst) {
  commands.RunCommand(1008);
  TDrel_StopListen* first = OrgView().DrelStopListen();
  ASSERT_NE(first, nullptr);
  first->AskForName();
  Type("Far");
  first->AskForName();  // still waiting when the lists are opened again
  // Opens the other list, so the second window's mode shows that a new window came up and the
  // friend file shows that the first one saved.
  OpenStopListen(1, "");
  TDrel_StopListen* second = OrgView().DrelStopListen();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->Mode, 1);
  // The first window saved its list and withdrew its question.
  EXPECT_EQ(FileBytes(Prl(AccountFile::FriendList)), Count(1) + FriendRecBytes("__", "Far", 777));
  EXPECT_FALSE(question.Asking());
  EXPECT_EQ(handler.ModalRoot, second);
  Tick();
  // The last entry of the order is the topmost window, so the new window must still be in front
  // after the tick.
  EXPECT_EQ(handler.ZOrder.IndexOf(second), handler.ZOrder.Count() - 1);
  // Only one lists window is registered.
  int32_t windows = 0;
  // Adds one for each entry that really is a lists window. An old window left registered would
  // make the sum 2.
  for (Tqm_GrBasic* w : handler.ZOrder.Entries) windows += dynamic_cast<TDrel_StopListen*>(w) != nullptr;
  EXPECT_EQ(windows, 1);
}

// Saving goes through a temporary file, so a write that fails there leaves the old bytes in place.
// The file still holds Ann alone although Pal was added in the window.
TEST_F(StopListenTest, AFailedWriteKeepsThePreviousFile) {
  const std::string stp = Count(1) + StopRec(9, "Ann");
  PutFile(Prl(AccountFile::StopList), stp);
  TDrel_StopListen& w = Open(1);
  w.AskForName();
  Type("Pal");
  // The temporary file cannot be made: a folder stands in its place.
  std::filesystem::create_directories(platform::TemporaryPathOf(Prl(AccountFile::StopList)) + "/x");
  // The obstacle has to exist before this close, which does the writing. It has a folder inside,
  // so it cannot be deleted the way an empty folder could.
  CloseAndTick(w);
  EXPECT_EQ(FileBytes(Prl(AccountFile::StopList)), stp);
  EXPECT_EQ(Notes().back(), "存档失败");
}

// Closing the window leaves no pick waiting: a close after no pick keeps the
// cursor out of pick mode, a close during this window's pick ends it, so the
// next press reaches what it is on.
TEST_F(StopListenTest, ClosingLeavesNoPickWaiting) {
  // Both ways out are tried on new windows, first without a pick and then during one. The same
  // three checks must hold after either.
  for (const bool pick : {false, true}) {
    SCOPED_TRACE(pick);
    TDrel_StopListen& w = Open(2);
    if (pick) {
      w.StartPick();
      // Makes sure that a pick is really under way. Otherwise the second round would repeat the
      // first and prove nothing.
      ASSERT_EQ(cursor.PickMode, 1);
    }
    CloseAndTick(w);
    EXPECT_EQ(cursor.PickMode, 0);
    EXPECT_FALSE(cursor.PickHandler);
    EXPECT_EQ(cursor.CurrentCursor, 0);
  }
}

}  // namespace stoplisten_test
