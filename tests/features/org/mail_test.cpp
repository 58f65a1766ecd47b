// In-game mail: the mail records, the sent-mail file, the writing window's
// send, the mailbox list and reading windows, the friend picker and the
// saved-mail list.
#include <filesystem>

#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "features/org/mib_editmailform.h"
#include "features/org/mib_listmailform.h"
#include "features/org/mib_mail.h"
#include "features/org/mib_readmailform.h"
#include "features/org/org_fixture.h"
#include "features/org/pelk_frilistform.h"
#include "features/org/pelk_maillistform.h"
#include "gamedata/const_records.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "platform/clock.h"
#include "platform/file_write.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/views/org_view.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_controlform.h"

namespace mail_test {

using accountfiles::AccountFile;
using org_test::FileBytes;
using org_test::OrgTest;
using org_test::PutFile;

// Pads to the fixed 30-byte title field of the mail records. The text must be at most 30 bytes: a
// longer one would wrap the unsigned difference, and the string constructor would throw.
std::string Title30(const std::string& t) { return t + std::string(30 - t.size(), ' '); }
// One mailbox record: a length byte, the sender, the read mark (1 read, 0 unread) and the 30-byte
// title. A four-byte sender therefore gives 1 + 4 + 1 + 30 = 36 bytes.
std::string ListEntry(const std::string& sender, uint8_t mark, const std::string& title) {
  return std::string(1, static_cast<char>(sender.size())) + sender + std::string(1, static_cast<char>(mark)) +
         Title30(title);
}

class MailTest : public OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Set(qm_ControlForm, &panel);
    // Borrowed from panel. The tests read the mail state through it: MailWindowState is 0 with no
    // mail window, 1 with the list, 2 with a mail being read and 3 with one being written.
    bird = panel.BirdButton;
    warnings.SetFileName(root + "/warn", false, "log");
    warnings.Open();
    globals.Set(WarningLog, &warnings);
    // The traditional-script setting: texts are sent as written.
    SetChineseTypeReader([] { return 1; });
  }
  void TearDown() override {
    SetChineseTypeReader(nullptr);
    // Closing a mail window leaves work for the next tick, such as dropping its store, so that
    // runs before the windows left over are freed and the base fixture is taken down.
    Tick();
    FreeMailWindows();
    OrgTest::TearDown();
  }
  // Reads the log back from disk on each call, so a count taken before an action can be compared
  // with one taken after it. A log file that can't be opened gives an empty list.
  std::vector<std::string> WarningLines() const {
    std::vector<std::string> lines;
    std::ifstream in(warnings.FilePath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<TMib_SavedMail> Saved() { return DecodeSavedMails(FileBytes(Prl(AccountFile::SentMail))); }
  // Writes and sends one personal mail the way the player would, then ticks so the closed window
  // is gone before the next one. The blank added to the body turns up again in the expected
  // requests and in the saved bodies.
  void Send(const std::string& to, const std::string& title, const std::string& body) {
    TMib_EditMailForm* form = PersonalMailWindow();
    form->Recipient->SetText(to);
    form->TitleEditor->SetText(title);
    form->Body->SetText(body + " ");
    form->SendClick();
    Tick();
  }

  TFileLog warnings;
  platform::FakeClock clock;
  Tqm_ControlForm panel;
  Tqm_BirdButton* bird = nullptr;
};

TEST(MailRecords, EntriesAreTakenOffThePayloadBoundedByIt) {
  TMib_Mail list;
  std::string payload = ListEntry("abcd", 1, "one") + ListEntry("abcdef", 0, "two");
  EXPECT_EQ(payload.size(), 36u + 38u);
  while (!payload.empty()) list.AddListEntry(payload);
  // AddListEntry takes its record off the front of the string it is given, which is what ends the
  // loop above.
  EXPECT_EQ(list.Count, 2);
  EXPECT_EQ(list.Senders, (std::vector<std::string>{"abcd", "abcdef"}));
  EXPECT_EQ(list.ReadMarks, (std::vector<uint8_t>{1, 0}));
  EXPECT_EQ(list.Titles[1], Title30("two"));

  // An entry cut short by the payload's end counts with the fields it
  // holds; the rest of the payload goes. A read mark it lacks counts as read.
  struct Cut {
    // The first cut claims a five-byte sender but holds two bytes, so mark and title fall back to
    // 1 and empty. The second lacks the last byte of its 35, which leaves 29 bytes of title.
    std::string payload;
    std::string sender;
    uint8_t mark;
    std::string title;
  } cuts[] = {
      {std::string("\x05") + "ab", "ab", 1, ""},
      {ListEntry("abc", 0, "t").substr(0, 34), "abc", 0, Title30("t").substr(0, 29)},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(test_support::Hex(c.payload));
    TMib_Mail cut;
    payload = c.payload;
    // False reports the cut, yet the entry is stored and the payload emptied, so a caller's loop
    // still ends. AddReceivedMail below treats a cut differently: it stores nothing and leaves the
    // payload as it was.
    EXPECT_FALSE(cut.AddListEntry(payload));
    EXPECT_TRUE(payload.empty());
    EXPECT_EQ(cut.Count, 1);
    EXPECT_EQ(cut.Senders, std::vector<std::string>{c.sender});
    EXPECT_EQ(cut.ReadMarks, std::vector<uint8_t>{c.mark});
    EXPECT_EQ(cut.Titles, std::vector<std::string>{c.title});
  }

  // Senders, marks and titles are parallel lists, so a deletion has to take the same index out of
  // each and lower Count with them.
  list.Delete(0);
  EXPECT_EQ(list.Senders, (std::vector<std::string>{"abcdef"}));
  EXPECT_EQ(list.Count, 1);

  // Received mails: m counts the title; below 30 there is no body. A mail
  // that claims more bytes than remain is not taken.
  struct Case {
    // The literals are split after each hex escape because an escape swallows every hex digit that
    // follows, and "ab" would become part of the number. In the first case 0x23 is 35: 30 bytes of
    // title and 5 of "hello", with "next" left over. In the second, 5 is below 30, yet the whole
    // title is still taken.
    std::string payload;
    std::string body;
    size_t left;
  } cases[] = {
      {"\x02" "ab" "\x23" + Title30("t") + "hello" + "next", "hello", 4},
      {"\x02" "ab" "\x05" + Title30("t") + "rest", "", 4},
  };
  for (const std::string& cut : {std::string("\x02") + "ab" + "\xFF" + Title30("t") + "short",
                                std::string("\x02") + "ab" + "\x05" + "t", std::string("\x09") + "ab"}) {
    // Three ways to run short: 255 bytes claimed with 35 present, a single byte where the title
    // needs 30, and a sender of 9 with 2 present.
    TMib_Mail read;
    std::string p = cut;
    EXPECT_FALSE(read.AddReceivedMail(p));
    EXPECT_EQ(p, cut);
    EXPECT_EQ(read.Count, 0);
    EXPECT_TRUE(read.Senders.empty() && read.Titles.empty() && read.Bodies.empty());
  }
  for (const Case& c : cases) {
    TMib_Mail read;
    std::string p = c.payload;
    EXPECT_TRUE(read.AddReceivedMail(p));
    EXPECT_EQ(read.Count, 1);
    EXPECT_EQ(read.Senders[0], "ab");
    EXPECT_EQ(read.Titles[0], Title30("t"));
    EXPECT_EQ(read.Bodies[0], c.body);
    EXPECT_EQ(p.size(), c.left);
  }
}

TEST(MailRecords, RecipientsBlock) {
  // The expected block for a name of twenty bytes: one recipient, length 0x10, then sixteen times
  // 6E, since a name is cut to 16 bytes.
  std::string longName = "01 10";
  for (int i = 0; i < 16; ++i) longName += " 6E";
  struct Case {
    // With multiple set, a name counts only once a comma ends it, so "Pal,Far" yields Pal alone.
    // Without it the whole text is one name, comma included, which makes 7 bytes.
    std::string text;
    bool multiple;
    std::string block;
  } cases[] = {
      {"Pal,Far,", true, "02 03 50 61 6C 03 46 61 72"},
      {"Pal,Far", true, "01 03 50 61 6C"},
      {"", true, "00"},
      {"Pal,Far", false, "01 07 50 61 6C 2C 46 61 72"},
      {std::string(20, 'n') + ",", true, longName},
  };
  for (const Case& c : cases)
    EXPECT_EQ(test_support::Hex(MailRecipientsBlock(MailRecipients(c.text, c.multiple))), c.block) << c.text;
  // A two-byte character is never split by the 16-byte cut.
  const std::string gbk = std::string(15, 'a') + "\xC4\xE3";
  // The name has 17 bytes, and a plain cut at 16 would keep only the first half of the last
  // character. The cut falls back to 15, and the length byte says 0x0F.
  EXPECT_EQ(MailRecipientsBlock({gbk}), std::string("\x01\x0F") + std::string(15, 'a'));
  // At most 255 recipients.
  const std::string block = MailRecipientsBlock(std::vector<std::string>(300, "x"));
  // The count is a single byte, so 300 names are limited to 255 rather than wrapping to 44. Each
  // one takes a length byte and one letter.
  EXPECT_EQ(static_cast<uint8_t>(block[0]), 255);
  EXPECT_EQ(block.size(), 1u + 255u * 2u);
}

TEST(MailRecords, RemovingARecipientTakesOnlyTheEqualEntry) {
  struct Case {
    // Entries are compared whole: a plain search for "AB," in "XAB,AB," would hit the tail of XAB
    // first. Of two equal entries only one goes.
    const char* text;
    const char* name;
    const char* left;
  } cases[] = {
      {"XAB,AB,", "AB", "XAB,"},
      {"AB,XAB,", "AB", "XAB,"},
      {"Pal,Far,", "Pal", "Far,"},
      {"Pal,Far,", "Nobody", "Pal,Far,"},
      {"Pal,Pal,", "Pal", "Pal,"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutMailRecipient(c.text, c.name), c.left) << c.text;
}

TEST(MailRecords, SavedMailFileRoundTripsAndScrambles) {
  const std::string body = "secret body";
  EXPECT_NE(ScrambleMailBody(body), body);
  // Scrambling twice gives the text back, so the same function serves for writing and for reading
  // the file.
  EXPECT_EQ(ScrambleMailBody(ScrambleMailBody(body)), body);

  const std::string bytes = EncodeSavedMails({{Title30("t"), body}, {"x", std::string(300, 'b')}});
  // A two-byte count, then a fixed 512 bytes per mail whatever the length of its text.
  EXPECT_EQ(bytes.size(), 2u + 2u * 512u);
  EXPECT_EQ(bytes.find(body), std::string::npos);
  bool complete = false;
  const std::vector<TMib_SavedMail> back = DecodeSavedMails(bytes, &complete);
  EXPECT_TRUE(complete);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].Title, Title30("t"));
  EXPECT_EQ(back[0].Body, body);
  // A body keeps at most 255 bytes in the file; the other 45 of the 300 are dropped.
  EXPECT_EQ(back[1].Body, std::string(255, 'b'));

  // A foreign count above 10 takes the first 10; a cut mail ends the list.
  std::string big = "\x0C\x00" + EncodeSavedMails(std::vector<TMib_SavedMail>(10, {"a", "b"})).substr(2) +
                    std::string(512, '\0');
  big[0] = 12;
  EXPECT_EQ(DecodeSavedMails(big, &complete).size(), 10u);
  EXPECT_FALSE(complete);
  // The count says two mails, but after the first full record only 100 bytes of the second remain.
  // The first is returned and complete turns false.
  EXPECT_EQ(DecodeSavedMails(bytes.substr(0, 2 + 512 + 100), &complete).size(), 1u);
  EXPECT_FALSE(complete);
  // One byte can't hold the two-byte count, so there is no mail to read.
  EXPECT_TRUE(DecodeSavedMails("\x01", &complete).empty());
  EXPECT_FALSE(complete);
}

TEST_F(MailTest, ElevenSendsKeepTheLastTenAndTheOlderFileGoes) {
  PutFile(Prl(AccountFile::OldSentMail), "old");
  for (int i = 1; i <= 11; ++i)
    Send("Pal", JoinText({"mail", std::to_string(i)}), JoinText({"body", std::to_string(i)}));
  EXPECT_FALSE(std::filesystem::exists(Prl(AccountFile::OldSentMail)));
  const std::vector<TMib_SavedMail> saved = Saved();
  ASSERT_EQ(saved.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    // Eleven mails went out and ten are kept, so the first was dropped and index 0 holds mail 2,
    // index 9 mail 11.
    EXPECT_EQ(saved[i].Title, Title30(JoinText({"mail", std::to_string(i + 2)})));
    EXPECT_EQ(saved[i].Body, JoinText({"body", std::to_string(i + 2), " "}));
  }
  EXPECT_EQ(sent.size(), 11u);
  // Saving must leave no temporary file beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(platform::TemporaryPathOf(Prl(AccountFile::SentMail))));
}

TEST_F(MailTest, SendBuildsTheRequestOfTheKind) {
  OrgView org;
  Send("Pal", "hello", "line one");
  ASSERT_EQ(sent.size(), 1u);
  // The blank after the body is the one Send appends. Two more blanks, the time and a closing
  // blank follow it.
  const std::string text = Title30("hello") + "line one" + " " + "  " + "2026/1/1 12:00:00" + " ";
  EXPECT_EQ(sent[0], std::string("\x37\xFF\x01\x03Pal", 7) + text);
  EXPECT_EQ(org.PersonalMailForm(), nullptr);
  EXPECT_TRUE(org.LastMailBody().empty());

  // An empty title and body: "无标题" padded and a single space.
  sent.clear();
  Send("Pal", "", "");
  // The first 7 bytes are the two leading bytes, the recipient count, the length byte and "Pal".
  EXPECT_EQ(sent[0].substr(7), Title30("无标题") + " " + "  " + "2026/1/1 12:00:00" + " ");

  // The organisation reference wins over the service-centre flag.
  sent.clear();
  OpenOrgMail();
  EXPECT_EQ(bird->MailWindowState, 3);
  EXPECT_EQ(org.OrgMailForm()->Recipient->Text, "全组织人员");
  // Set while the organisation window is open, so both marks are present when the mail is sent.
  // The send must also clear the flag, or the next personal mail would go to the service centre.
  org.SetServiceCentreMail(1);
  org.OrgMailForm()->TitleEditor->SetText("t");
  org.OrgMailForm()->SendClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], '\x55');
  EXPECT_EQ(org.ServiceCentreMail(), 0);
  EXPECT_EQ(bird->MailWindowState, 0);

  sent.clear();
  OpenServiceCentreMail();
  org.PersonalMailForm()->SendClick();
  EXPECT_EQ(sent[0].substr(0, 2), "\xC7\x03");
  sent.clear();
  OpenSectMail();
  org.SectMailForm()->SendClick();
  EXPECT_EQ(sent[0].substr(0, 2), "\xA1\x0E");
}

TEST_F(MailTest, AFailedFileWriteIsLoggedAndTheMailStillGoes) {
  // A file where the prlfile folder should be: nothing can be written.
  PutFile(share + "/prlfile", "in the way");
  Send("Pal", "t", "b");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), "\x37\xFF");
  // Stops the test here if nothing was logged, because back() on an empty vector is undefined.
  ASSERT_FALSE(WarningLines().empty());
  EXPECT_NE(WarningLines().back().find("sent-mail file"), std::string::npos);
}

TEST_F(MailTest, FriendPickerBuildsTheRecipients) {
  OrgView org;
  settings.FriendNames = {"AB", "XAB", "Far"};
  TMib_EditMailForm* form = PersonalMailWindow();
  form->FriendsClick();
  ASSERT_NE(org.PelkFriListForm(), nullptr);
  EXPECT_EQ(form->Recipient->Editable, 0);
  EXPECT_EQ(handler.ModalRoot, org.PelkFriListForm());
  // Recipients stand in the order they were marked, not in list order. Unmarking AB later must
  // leave XAB whole although it ends in the same letters.
  org.PelkFriListForm()->ToggleFriend(1);
  org.PelkFriListForm()->ToggleFriend(0);
  EXPECT_EQ(form->Recipient->Text, "XAB,AB,");
  org.PelkFriListForm()->ToggleFriend(0);
  EXPECT_EQ(org.MailRecipientText(), "XAB,");
  EXPECT_EQ(form->Recipient->Text, "XAB,");
  org.PelkFriListForm()->CloseClick();
  // The line stays locked because it still holds "XAB,"; the end of this test shows the empty
  // case.
  EXPECT_EQ(form->Recipient->Editable, 0);
  EXPECT_EQ(org.PelkFriListForm(), nullptr);

  // A press on the second row marks the second friend.
  OpenFriendPicker();
  org.PelkFriListForm()->MouseDown(0, org.PelkFriListForm()->Left + 20,
                                              org.PelkFriListForm()->Top + 80 + 21 + 5);
  // A newly opened picker starts with no marks even though the text already names XAB. The press
  // therefore adds the name a second time instead of removing it, and the request below carries it
  // twice.
  EXPECT_EQ(org.PelkFriListForm()->Marks, (std::vector<uint8_t>{0, 1, 0}));
  EXPECT_EQ(org.MailRecipientText(), "XAB,XAB,");

  form->TitleEditor->SetText("t");
  form->SendClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 11), std::string("\x37\xFF\x02\x03XAB\x03XAB", 11));
  EXPECT_TRUE(org.MailRecipientText().empty());

  // Closing an untouched picker leaves an empty recipient line editable.
  form = PersonalMailWindow();
  form->FriendsClick();
  org.PelkFriListForm()->CloseClick();
  EXPECT_EQ(form->Recipient->Editable, 1);
}

TEST_F(MailTest, SavedMailListCopiesABodyIntoItsWindow) {
  OrgView org;
  Send("Pal", "first", "alpha");
  Send("Pal", "second", "beta");
  TMib_EditMailForm* form = PersonalMailWindow();
  form->SavedMailClick();
  ASSERT_NE(org.PelkMailListForm(), nullptr);
  EXPECT_EQ(form->SavedCount, 2);
  EXPECT_EQ(org.PelkMailListForm()->LastIndex, 1);
  // The first title's row: 30 bytes give a clickable width up to 300 pixels.
  org.PelkMailListForm()->MouseDown(0, org.PelkMailListForm()->Left + 290,
                                               org.PelkMailListForm()->Top + 75);
  // The file holds the body with the blank Send appended; Content gives it without.
  EXPECT_EQ(form->Body->Content(), "alpha");
  org.PelkMailListForm()->CloseClick();
  EXPECT_EQ(form->SavedMailShown, 0);
}

TEST_F(MailTest, MailboxListFillsDeletesAndReplies) {
  OrgView org;
  // The store is handed over to the module; the list window shows what it holds and deletes from
  // it.
  org.PlaceMailListStore(std::make_unique<TMib_Mail>());
  std::string payload = ListEntry("Pal", 1, "one") + ListEntry("Far", 0, "two") + ListEntry("Low", 1, "three") +
                        ListEntry("客服中心", 1, "four");
  while (!payload.empty()) org.MailListStore()->AddListEntry(payload);
  ShowMailList();
  ASSERT_NE(org.MibListMailForm(), nullptr);
  EXPECT_EQ(bird->MailWindowState, 1);
  EXPECT_EQ(bird->MailRead, 0);
  TMib_ListMailForm& list = *org.MibListMailForm();
  EXPECT_EQ(list.TotalLabel->Caption, "4");
  EXPECT_EQ(list.UnreadLabel->Caption, "1");
  // Six bytes are a blank, two two-byte characters and a blank.
  EXPECT_EQ(list.List->Items[1].substr(0, 6), " 未读 ");
  EXPECT_EQ(list.List->Items[0].substr(0, 6), " 已读 ");

  list.List->Marks[1] = "1";
  list.List->Marks[3] = "1";
  list.DeleteClick();
  // The code is followed by the zero-based rows as one byte each, without a count. They are the
  // positions before the deletion, although removing row 1 moves row 3 up to 2.
  EXPECT_EQ(test_support::Hex(sent.back()), "42 01 03");
  EXPECT_EQ(org.MailListStore()->Senders, (std::vector<std::string>{"Pal", "Low"}));
  EXPECT_EQ(list.UnreadLabel->Caption, "0");
  EXPECT_EQ(bird->MailRead, 1);

  // Row 1 is now Low, which moved up when Far was deleted.
  list.List->ItemIndex = 1;
  list.ReplyClick();
  ASSERT_NE(org.PersonalMailForm(), nullptr);
  EXPECT_EQ(org.PersonalMailForm()->Recipient->Text, "Low");
  // "Re:" takes three bytes, so 27 of the old title are kept and the result still fits the 30-byte
  // field.
  EXPECT_EQ(org.PersonalMailForm()->TitleEditor->Text, "Re:" + Title30("three").substr(0, 27));

  list.CloseClick();
  EXPECT_EQ(bird->MailWindowState, 0);
  Tick();
  EXPECT_EQ(org.MailListStore(), nullptr);
}

TEST_F(MailTest, RowsPastTheOneByteRangeAreNeitherSentNorDeleted) {
  OrgView org;
  org.PlaceMailListStore(std::make_unique<TMib_Mail>());
  for (int i = 0; i < 300; ++i) {
    std::string e = ListEntry(JoinText({"s", std::to_string(i)}), 1, "t");
    org.MailListStore()->AddListEntry(e);
  }
  ShowMailList();
  org.MibListMailForm()->List->Marks[255] = "1";
  org.MibListMailForm()->List->Marks[256] = "1";
  org.MibListMailForm()->DeleteClick();
  // Row 255 still fits the request's one-byte row number, row 256 does not. It must stay in the
  // local list as well, or client and server would disagree; after the deletion it has moved up to
  // index 255.
  EXPECT_EQ(test_support::Hex(sent.back()), "42 FF");
  EXPECT_EQ(org.MailListStore()->Count, 299);
  EXPECT_EQ(org.MailListStore()->Senders[255], "s256");
}

TEST_F(MailTest, ListDoesNotOpenWhileWritingAndReadingShowsTheFirstMail) {
  OrgView org;
  // 3 stands for a mail being written; the list must neither open over it nor change the state.
  bird->MailWindowState = 3;
  org.PlaceMailListStore(std::make_unique<TMib_Mail>());
  ShowMailList();
  EXPECT_EQ(org.MibListMailForm(), nullptr);
  EXPECT_EQ(bird->MailWindowState, 3);

  org.PlaceMailReadStore(std::make_unique<TMib_Mail>());
  // The length 0x22 is 34: the title's 30 bytes and the 4 of "body". The sender ends in a blank on
  // purpose: the label shows it as a line break, while the reply must go to the exact name.
  std::string p = "\x04" "Pal " "\x22" + Title30("hi") + "body";
  org.MailReadStore()->AddReceivedMail(p);
  ShowReadMail();
  ASSERT_NE(org.MibReadMailForm(), nullptr);
  EXPECT_EQ(bird->MailWindowState, 2);
  EXPECT_EQ(org.MibReadMailForm()->SenderLabel->Caption, "Pal\n");
  EXPECT_EQ(org.MibReadMailForm()->Body->Lines[0].substr(0, 3), "bod");

  org.MibReadMailForm()->ReplyClick();
  EXPECT_EQ(org.PersonalMailForm()->Recipient->Text, "Pal ");
  EXPECT_EQ(org.MibReadMailForm(), nullptr);
  Tick();
  // The reply closed the reading window, and its store goes with the tick that follows.
  EXPECT_EQ(org.MailReadStore(), nullptr);
}

// A mail that claims more bytes than remain ends its message there: the
// mails before it stay, no window opens, a warning line says where. A list
// entry cut short still counts and the list opens, with the warning; whole
// records open the window without one.
TEST_F(MailTest, ARecordCutShortIsWarnedAndOnlyAMailEndsTheMessage) {
  Tqm_StageCtrl stage{&sender};
  // 1 + 3 + 1 + 30 + 4 = 39 bytes. Cut to 36, it has 31 bytes where 34 are claimed, so only the
  // whole mail before it is stored.
  const std::string mail = "\x03" "Pal" "\x22" + Title30("hi") + "body";
  struct Case {
    uint8_t code;
    std::string payload;
    int32_t stored;
    bool window;
    bool warned;
  } cases[] = {
      {0x3E, ListEntry("Pal", 1, "one") + ListEntry("Wang", 1, "two").substr(0, 20), 2, true, true},
      {0x3E, ListEntry("Pal", 1, "one") + ListEntry("Wang", 1, "two"), 2, true, false},
      {0x46, mail + mail.substr(0, 36), 1, false, true},
      {0x46, mail + mail, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test_support::Hex(c.payload));
    // The log grows across the cases, so each one compares with the count before its own message.
    const size_t warned = WarningLines().size();
    stage.Dispatch(c.code, c.payload);
    const bool list = c.code == 0x3E;
    const TMib_Mail* store = list ? OrgView().MailListStore() : OrgView().MailReadStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Count, c.stored);
    EXPECT_EQ(store->Senders.size(), static_cast<size_t>(c.stored));
    const Tqm_GrBasic* window = list ? static_cast<const Tqm_GrBasic*>(OrgView().MibListMailForm())
                                     : static_cast<const Tqm_GrBasic*>(OrgView().MibReadMailForm());
    EXPECT_EQ(window != nullptr, c.window);
    EXPECT_EQ(WarningLines().size(), warned + (c.warned ? 1u : 0u));
    FreeMailWindows();
    // Starts the next case with no mail window recorded; a state left at 3 would keep the list
    // from opening.
    bird->MailWindowState = 0;
  }
}

TEST_F(MailTest, AListArrivingBeforeTheClosedWindowGoesKeepsItsStore) {
  OrgView org;
  org.PlaceMailListStore(std::make_unique<TMib_Mail>());
  std::string p = ListEntry("Pal", 1, "one");
  org.MailListStore()->AddListEntry(p);
  ShowMailList();
  TMib_ListMailForm* first = org.MibListMailForm();
  first->CloseClick();
  // The first window is closed but its tick has not run yet. Its late clean-up must not take away
  // the store the second window now uses.
  ShowMailList();
  ASSERT_NE(org.MibListMailForm(), nullptr);
  EXPECT_NE(org.MibListMailForm(), first);
  Tick();
  ASSERT_NE(org.MailListStore(), nullptr);
  EXPECT_EQ(org.MailListStore()->Senders, std::vector<std::string>{"Pal"});
}

TEST(MailNames, BlankLookingEndsAreMarked) {
  const std::string blank(reinterpret_cast<const char*>(gamedata::BlankCodes[0].data()), 2);
  struct Case {
    std::string name;
    std::string shown;
  } cases[] = {
      {"abc ", "abc\n"},
      {" abc", "\nabc"},
      {"a b", "a b"},
      {blank + "ab", "\xA1\xB7" "ab"},
      {"ab" + blank, "ab\xA1\xB7"},
      {"a" + blank + "b", "a" + blank + "b"},
      {"\xC4", ""},
  };
  // Only blanks at the ends are replaced: an ordinary one by a line break, a two-byte one by the
  // bytes A1 B7. Blanks inside the name stay, and a lone first half of a two-byte character is
  // dropped.
  for (const Case& c : cases) EXPECT_EQ(MarkBlankNameEnds(c.name), c.shown) << c.name;
}

}  // namespace mail_test
