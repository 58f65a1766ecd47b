// The per-account files: names and places, round trips of every file through
// the shut-down save and the game-start load, short and damaged files, the
// older places, and writes that fail.
#include <sys/stat.h>

#include "base/qm_filelog.h"
#include "gameset_fixture.h"
#include "gendata/account_settings.h"
#include "platform/file_write.h"
#include "support/players.h"

namespace {

using accountfiles::AccountFile;

// Passing the error code makes a folder that is missing read as an empty list instead of throwing.
// Directory order is unspecified, so the names are sorted and can be compared with a fixed list.
// Subfolders are listed too.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Low byte first, whatever the machine's own order: 1000 is 0x03E8 and gives E8 03.
std::string U16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// Builds a length byte and a zero-padded field, capacity + 1 bytes in all. A lengthByte of 0 or
// more replaces the true length without touching the text, which is how the damaged records below
// claim 200 or 250 bytes. The text must not be longer than the capacity, or the unsigned
// subtraction wraps.
std::string ShortStr(const std::string& text, size_t capacity, int lengthByte = -1) {
  std::string out(1, static_cast<char>(lengthByte >= 0 ? lengthByte : static_cast<int>(text.size())));
  out += text;
  out.append(capacity - text.size(), '\0');
  return out;
}

TEST_F(GameSetTest, FileNames) {
  // The digit count is part of the name: the stop list's text form pads the id to ten digits and
  // the friend list's to eleven, and nothing else tells the two apart. The music and panel names
  // are not padded.
  const std::pair<AccountFile, const char*> names[] = {
      {AccountFile::Settings, "gn30000001234.prl"},      {AccountFile::StopList, "vx0000001234.stp"},
      {AccountFile::StopListText, "vx0000001234.txt"},   {AccountFile::FriendList, "vx00000001234.frd"},
      {AccountFile::FriendListText, "vx00000001234.txt"}, {AccountFile::TextList, "bk0000001234.txt"},
      {AccountFile::DeathNotes, "Die0000001234.note"},   {AccountFile::KillerNotes, "Killer0000001234.note"},
      {AccountFile::MusicChoice, "music1234.set"},       {AccountFile::PanelState, "Menu1234.set"},
      {AccountFile::OldBtf, "vx0000001234.btf"},         {AccountFile::OldPrl, "gn10000001234.prl"},
      {AccountFile::SentMail, "vx0000001234_mail.lst"},  {AccountFile::OldSentMail, "vx00000001234_mail.lst"},
  };
  for (const auto& [file, name] : names) {
    EXPECT_EQ(accountfiles::BareName(file, 1234), name);
    EXPECT_EQ(Prl(file), share + "/prlfile/" + name);
    EXPECT_EQ(accountfiles::LegacyPath(file, 1234), root + "/" + name);
  }
  // The largest 32-bit id fills all ten digits and must not turn negative.
  EXPECT_EQ(accountfiles::BareName(AccountFile::Settings, 4294967295u), "gn34294967295.prl");
  // Without the folder the lists are read from the older place.
  EXPECT_EQ(accountfiles::ReadPath(AccountFile::StopList, 1234), root + "/vx0000001234.stp");
  // Making the folder is enough to switch the read path; no stop list is written into it here.
  std::filesystem::create_directories(share + "/prlfile");
  EXPECT_EQ(accountfiles::ReadPath(AccountFile::StopList, 1234), share + "/prlfile/vx0000001234.stp");
}

TEST_F(GameSetTest, EveryFileRoundTripsThroughShutdownAndGameStart) {
  set.ResetDefaults();
  set.Options[5] = 1;
  set.KeepFlag(2, 3) = 1;
  // An empty line and bytes above 0x7F must come back unchanged.
  set.TextList = {"first line", "", "third \xB0\xA1"};
  set.DeathNotes = {"A", "B", "C", "D", "E", "F"};
  // 255 characters is the longest note a record holds: one length byte and 255 of text make 256.
  set.KillerNotes = {std::string(255, 'k')};
  MusicChoice = {1, "MyTune"};
  panel.Collapsed = 1;
  panel.BarHidden = 0;
  for (auto& b : panel.SysButtons) b.Retracted = 1;
  panel.LogMode = 2;
  ASSERT_TRUE(accountfiles::SaveAtShutdown());
  ASSERT_TRUE(accountfiles::SaveStopListenList(1234, {{77, "Bad"}, {-5, "Worse"}}));
  ASSERT_TRUE(accountfiles::SaveFriendList(1234, {{"ab", "Pal", 501}, {"", "Mate", 0}}));

  EXPECT_EQ(FilesIn(share + "/prlfile"),
            (std::vector<std::string>{"Die0000001234.note", "Killer0000001234.note", "Menu1234.set", "bk0000001234.txt",
                                      "gn30000001234.prl", "music1234.set", "vx00000001234.frd", "vx0000001234.stp"}));
  EXPECT_EQ(ReadAll(Prl(AccountFile::Settings)), set.SettingsFileBytes());
  // Notes: newest first in the file.
  const std::string death = ReadAll(Prl(AccountFile::DeathNotes));
  // A two-byte count, then records of 256 bytes: 2 + 6 * 256 = 1538.
  ASSERT_EQ(death.size(), 2u + 6 * 256);
  // The literal is split because F is a hex digit: "\x01F" would be read as a single escape.
  EXPECT_EQ(death.substr(0, 4), U16(6) + "\x01" "F");
  // The sixth and last record starts at 2 + 5 * 256 = 1282 and holds the oldest note.
  EXPECT_EQ(death.substr(2 + 5 * 256, 2), "\x01" "A");
  // One flag byte, one length byte and a 20-byte name field: 6 letters and 14 zeros, 22 bytes in
  // all.
  EXPECT_EQ(ReadAll(Prl(AccountFile::MusicChoice)), "\x01\x06" "MyTune" + std::string(14, '\0'));
  // The bytes are Collapsed, BarHidden, the buttons' Retracted and LogMode. The explicit length 4
  // is needed because the second byte is zero and would otherwise end the string.
  EXPECT_EQ(ReadAll(Prl(AccountFile::PanelState)), std::string("\x01\x00\x01\x02", 4));
  EXPECT_EQ(ReadAll(Prl(AccountFile::TextList)), "first line\r\n\r\nthird \xB0\xA1\r\n");

  // The next game start reads everything back.
  Tqm_GameSet next;
  qm_GameSet = &next;
  // The music choice and the panel live outside the game set, so a new set does not clear them.
  // Without these resets the checks below could pass on values left over from before the save.
  MusicChoice = {};
  panel.ClearPanelState();
  // Called for its effect: it takes away what was sent so far, so the count at the end covers the
  // load alone.
  Sent();
  next.LoadAccountFiles(Prl(AccountFile::Settings));
  EXPECT_EQ(next.StopListenIds, (std::vector<std::string>{"77", "-5"}));
  EXPECT_EQ(next.FriendNames, (std::vector<std::string>{"Pal", "Mate"}));
  // The friend saved with an empty tag comes back with the placeholder "__".
  EXPECT_EQ(next.FriendTags, (std::vector<std::string>{"ab", "__"}));
  EXPECT_EQ(next.FriendIds, (std::vector<std::string>{"501", "0"}));
  EXPECT_EQ(next.Options[5], 1);
  EXPECT_EQ(next.KeepFlag(2, 3), 1);
  EXPECT_EQ(next.ChannelSwitchBytes, set.ChannelSwitchBytes);
  EXPECT_EQ(next.TagPages, set.TagPages);
  EXPECT_EQ(next.TextList, set.TextList);
  EXPECT_EQ(next.DeathNotes, set.DeathNotes);
  EXPECT_EQ(next.KillerNotes, set.KillerNotes);
  EXPECT_EQ(MusicChoice.Custom, 1);
  EXPECT_EQ(MusicChoice.Name, "MyTune");
  EXPECT_EQ(panel.Collapsed, 1);
  EXPECT_EQ(panel.BarHidden, 0);
  for (const auto& b : panel.SysButtons) EXPECT_EQ(b.Retracted, 1);
  EXPECT_EQ(panel.LogMode, 1);  // a saved 2 comes back as 1: the second log hidden
  // Everything but the flag of group 2 item 3 is discarded after the load.
  EXPECT_EQ(next.DiscardIds.size(), 142u);
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(GameSetTest, NoSettingsFileGivesDefaultsAndSendsThem) {
  set.LoadAccountFiles(Prl(AccountFile::Settings));
  EXPECT_EQ(set.ChannelColors[0], 0x07FE);
  EXPECT_EQ(set.TagPages[0][0], 1000);
  // Taken once and kept, since a second call would not return these messages again. The order is
  // checked as well: 0x2A goes out before 0x24.
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], '\x2A');
  EXPECT_EQ(sent[1][0], '\x24');
  EXPECT_TRUE(set.StopListenIds.empty());
  EXPECT_TRUE(set.DeathNotes.empty());
}

TEST_F(GameSetTest, SixtyNotesKeepTheNewestFifty) {
  // The list in memory runs from oldest to newest, so the long note added last is the newest of
  // 61.
  for (int i = 0; i < 60; ++i) set.DeathNotes.push_back("note" + std::to_string(i));
  set.DeathNotes.push_back(std::string(300, 'x'));  // cut to 255
  const std::string bytes = accountfiles::EncodeNotes(set.DeathNotes);
  ASSERT_EQ(bytes.size(), 2u + 50 * 256);
  // Decoding keeps the file's order, newest first. Turning it back to oldest first is left to the
  // load, as the round trip above shows.
  const auto records = accountfiles::DecodeNotes(bytes);
  ASSERT_EQ(records.size(), 50u);
  EXPECT_EQ(records[0], std::string(255, 'x'));
  EXPECT_EQ(records[1], "note59");
  // Record 0 is the long note, so records 1 to 49 run from note59 down to note11: 59 - 48 = 11.
  EXPECT_EQ(records[49], "note11");
}

TEST_F(GameSetTest, ShortAndDamagedListFilesReadWhatIsWhole) {
  // stop list: count 1000, two whole records and a piece
  const std::string stop = U16(1000) + std::string("\x07\x00\x00\x00", 4) + ShortStr("a", 16) +
                           std::string("\x08\x00\x00\x00", 4) + ShortStr("b", 16, 200) + "xyz";
  // A record is 4 + 1 + 16 = 21 bytes. The bytes present set the limit, not the count of 1000, and
  // the three left over make no record.
  const auto stops = accountfiles::DecodeStopList(stop);
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[1].Id, 8);
  EXPECT_EQ(stops[1].Name.size(), 16u);  // a length above the capacity takes the capacity

  // friend list: a record whose name claims 200 bytes is dropped at load
  std::string frd = U16(3);
  // A friend record is 3 + 17 + 4 + 21 = 45 bytes: tag, name, id and 21 more bytes, zero here.
  frd += ShortStr("t1", 2) + ShortStr("Good", 16) + std::string("\x09\x00\x00\x00", 4) + std::string(21, '\0');
  frd += ShortStr("t2", 2) + ShortStr("Long", 16, 200) + std::string("\x0A\x00\x00\x00", 4) + std::string(21, '\0');
  // This record is whole, but its name is all blanks, so the load drops it.
  frd += ShortStr("t3", 2, 250) + ShortStr("   ", 16) + std::string(4, '\0') + std::string(21, '\0');
  std::filesystem::create_directories(share + "/prlfile");
  WriteAll(Prl(AccountFile::FriendList), frd + std::string(30, 'z'));
  // note file: count 3 with one and a half records
  WriteAll(Prl(AccountFile::DeathNotes), U16(3) + ShortStr("only", 255) + std::string(100, 'n'));
  // One byte is less than the two-byte count, so no notes are read.
  WriteAll(Prl(AccountFile::KillerNotes), std::string(1, '\x05'));
  WriteAll(Prl(AccountFile::StopList), "");
  // The name claims 5 bytes and 3 are there. The split literal keeps a, b and c from being read as
  // hex digits of the escape.
  WriteAll(Prl(AccountFile::MusicChoice), "\x01\x05" "abc");
  // Three bytes instead of four. The load must apply none of them: Collapsed stays 0 below
  // although the first byte is 1.
  WriteAll(Prl(AccountFile::PanelState), "\x01\x01\x01");
  WriteAll(Prl(AccountFile::Settings), std::string(100, '\x01'));
  // Values that the short files must leave alone; they are checked again after the load.
  MusicChoice = {0, "keep"};
  panel.LogMode = 1;

  set.LoadAccountFiles(Prl(AccountFile::Settings));
  EXPECT_TRUE(set.StopListenIds.empty());
  EXPECT_EQ(set.FriendNames, std::vector<std::string>{"Good"});
  EXPECT_EQ(set.FriendTags, std::vector<std::string>{"t1"});
  EXPECT_EQ(set.FriendIds, std::vector<std::string>{"9"});
  EXPECT_EQ(set.DeathNotes, std::vector<std::string>{"only"});
  EXPECT_TRUE(set.KillerNotes.empty());
  EXPECT_EQ(MusicChoice.Name, "keep");
  EXPECT_EQ(panel.LogMode, 1);
  EXPECT_EQ(panel.Collapsed, 0);
  // The damaged settings file is not used and nothing is sent.
  EXPECT_EQ(set.TagPages[0][0], -1);
  EXPECT_TRUE(Sent().empty());
  // A music name whose length byte passes the capacity takes 20 bytes.
  WriteAll(Prl(AccountFile::MusicChoice), std::string("\x01\xFF", 2) + std::string(20, 'm'));
  // The music file now has its full 1 + 1 + 20 = 22 bytes, so unlike the 5-byte one it is used,
  // with the length 255 cut to 20.
  set.LoadAccountFiles(Prl(AccountFile::Settings));
  EXPECT_EQ(MusicChoice.Name, std::string(20, 'm'));
}

TEST_F(GameSetTest, PanelStateRestoresTheSavedMode) {
  std::filesystem::create_directories(share + "/prlfile");
  // "before" is the panel's mode ahead of the load. For a stored 0, 1 or 2 it has no influence: 2
  // gives 1 from either 0 or 2. For other bytes the mode steps on from it and wraps, so 2 becomes
  // 0.
  const struct {
    uint8_t stored;
    uint8_t before;
    uint8_t after;
  } cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 0, 1}, {2, 2, 1}, {0, 2, 0},
               // any other byte leaves the mode, which the panel then advances
               {3, 0, 1}, {3, 1, 2}, {255, 2, 0}};
  for (const auto& c : cases) {
    // The braces build the string from a list of characters, so the zero bytes count and the file
    // is four bytes long.
    WriteAll(Prl(AccountFile::PanelState), std::string{'\0', '\x01', '\0', static_cast<char>(c.stored)});
    panel.ClearPanelState();
    // Set after the clear so that it stands when the load starts. Collapsed is set to the opposite
    // of the stored byte, so the check shows that the load changed it.
    panel.LogMode = c.before;
    panel.Collapsed = 1;
    set.LoadAccountFiles(Prl(AccountFile::Settings));
    EXPECT_EQ(panel.LogMode, c.after) << int(c.stored);
    EXPECT_EQ(panel.Collapsed, 0);
    EXPECT_EQ(panel.BarHidden, 1);
    for (const auto& b : panel.SysButtons) EXPECT_EQ(b.Retracted, 0);
  }
}

TEST_F(GameSetTest, ASettingsFileNotWholeIsLeftAsItIsAndNothingIsSent) {
  std::filesystem::create_directories(share + "/prlfile");
  Tqm_GameSet stored;
  stored.ResetDefaults();
  stored.Options[5] = 1;
  const std::string full = stored.SettingsFileBytes();
  TFileLog warnings;
  warnings.SetFileName(root + "/warnings", false, "log");
  warnings.Open();
  // Declared after the log, so it is destroyed before it.
  test_support::ScopedGlobal guard(WarningLog, &warnings);
  // The yardstick for "left as it is": a set that was neither loaded nor reset. A missing file
  // gives defaults, but a damaged one must not.
  const Tqm_GameSet constructed;
  // Size 0 belongs here: an empty file counts as damaged, not as missing.
  for (size_t size : {size_t{0}, size_t{100}, size_t{491}, size_t{493}, size_t{691}, size_t{1091}}) {
    SCOPED_TRACE(size);
    WriteAll(Prl(AccountFile::Settings), full.substr(0, size));
    Tqm_GameSet loading;
    qm_GameSet = &loading;
    // Recognisable panel values; a load that applied part of the file before finding it short
    // would change them.
    panel.ChannelButton.SetChoice(4);
    panel.TagButtons[0].SetCommand(2002);
    Sent();
    loading.LoadAccountFiles(Prl(AccountFile::Settings));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(loading.Options, constructed.Options);
    EXPECT_EQ(loading.TagPages, constructed.TagPages);
    EXPECT_EQ(loading.ChannelSwitchBytes, constructed.ChannelSwitchBytes);
    EXPECT_EQ(loading.ChannelColors, constructed.ChannelColors);
    EXPECT_EQ(loading.KeepFlags, constructed.KeepFlags);
    EXPECT_TRUE(loading.DiscardIds.empty());
    EXPECT_EQ(panel.ChannelButton.Value, 4);
    EXPECT_EQ(panel.TagButtons[0].CommandId, 2002);
  }
  // The last set made in the loop is gone, so the global must point at a living one again.
  qm_GameSet = &set;
  warnings.Close();
  const std::string log = ReadAll(warnings.FilePath());
  EXPECT_NE(log.find("settings file " + Prl(AccountFile::Settings) + " cannot be read whole"), std::string::npos)
      << log;
}

TEST_F(GameSetTest, FriendsInViewWithLowIdsAreDropped) {
  test_support::AddPlayers(players, {{250, "Guide"}, {301, "Pal"}, {42, "Npc"}});
  std::filesystem::create_directories(share + "/prlfile");
  // Both conditions are needed for a drop: Guide is in view with the low id 250 and goes, Pal is
  // in view with 301 and stays, and Far has the low id 9 but is not in view, so it stays.
  ASSERT_TRUE(accountfiles::SaveFriendList(1234, {{"aa", "Guide", 250}, {"bb", "Pal", 301}, {"cc", "Far", 9}}));
  set.LoadFriendList();
  EXPECT_EQ(set.FriendNames, (std::vector<std::string>{"Pal", "Far"}));
  EXPECT_EQ(set.FriendIds, (std::vector<std::string>{"301", "9"}));

  // The older text form: ids of the players in view, "0" for the others.
  std::filesystem::remove(Prl(AccountFile::FriendList));
  WriteAll(Prl(AccountFile::FriendListText), "Pal\r\nguide\nFar\r\n   \n" + std::string(17, 'L') + "\nNpc\n");
  // "guide" matches the player Guide whatever the case and is dropped for the low id, as is Npc.
  // The blank line and the 17-letter name, one over the 16 a name may have, go too. Both line
  // endings are accepted.
  set.LoadFriendList();
  EXPECT_EQ(set.FriendNames, (std::vector<std::string>{"Pal", "Far"}));
  EXPECT_EQ(set.FriendIds, (std::vector<std::string>{"301", "0"}));
  EXPECT_EQ(set.FriendTags, (std::vector<std::string>{"__", "__"}));

  // A name with a blank is shown with its marker.
  std::filesystem::remove(Prl(AccountFile::FriendListText));
  ASSERT_TRUE(accountfiles::SaveFriendList(1234, {{"aa", "A B", 700}}));
  set.LoadFriendList();
  ASSERT_EQ(set.FriendNames.size(), 1u);
  // The marker takes the place of the blank, so the length stays 3.
  EXPECT_EQ(set.FriendNames[0].size(), 3u);
  EXPECT_NE(set.FriendNames[0], "A B");
}

TEST_F(GameSetTest, OlderPlacesAreReadAndMovedIn) {
  // No prlfile folder: the lists and the settings come from the program folder.
  WriteAll(root + "/vx0000001234.txt", "12*Foe\r\n  \r\nnostar\r\n 34*x*y\r\n");
  WriteAll(root + "/vx00000001234.frd", accountfiles::EncodeFriendList({{"zz", "Old", 5}}));
  WriteAll(root + "/bk0000001234.txt", "kept\n");
  set.ResetDefaults();
  set.Options[4] = 1;
  WriteAll(root + "/gn30000001234.prl", set.SettingsFileBytes());
  WriteAll(root + "/vx0000001234.stp", accountfiles::EncodeStopList({{99, "Foe"}}));

  Tqm_GameSet loaded;
  // The game-start load takes no arguments; it fills the set this global points at.
  qm_GameSet = &loaded;
  // With the binary stop list gone, the load has to fall back on the text form.
  std::filesystem::remove(root + "/vx0000001234.stp");
  accountfiles::LoadAtGameStart();
  // The id is what stands before the first star, with leading blanks ignored: " 34*x*y" gives 34.
  // Blank lines and lines without a star are skipped.
  EXPECT_EQ(loaded.StopListenIds, (std::vector<std::string>{"12", "34"}));
  EXPECT_EQ(loaded.FriendNames, std::vector<std::string>{"Old"});
  EXPECT_EQ(loaded.TextList, std::vector<std::string>{"kept"});
  EXPECT_EQ(loaded.Options[4], 1);

  // The shut-down makes the folder, moves the binary lists in, saves there and
  // writes nothing else into the program folder.
  WriteAll(root + "/vx0000001234.stp", accountfiles::EncodeStopList({{99, "Foe"}}));
  ASSERT_TRUE(accountfiles::SaveAtShutdown());
  // The settings file and the text stop list stay behind; the two binary lists and the text list
  // have left the program folder.
  EXPECT_EQ(FilesIn(root), (std::vector<std::string>{"gn30000001234.prl", "share", "vx0000001234.txt"}));
  const auto inFolder = FilesIn(share + "/prlfile");
  EXPECT_NE(std::find(inFolder.begin(), inFolder.end(), "vx0000001234.stp"), inFolder.end());
  EXPECT_NE(std::find(inFolder.begin(), inFolder.end(), "vx00000001234.frd"), inFolder.end());
  EXPECT_NE(std::find(inFolder.begin(), inFolder.end(), "bk0000001234.txt"), inFolder.end());
  // The text list was written anew, not just moved: its bare line feed has become CR LF.
  EXPECT_EQ(ReadAll(Prl(AccountFile::TextList)), "kept\r\n");

  // From now on the folder's files are the ones read.
  Tqm_GameSet again;
  qm_GameSet = &again;
  accountfiles::LoadAtGameStart();
  // 99 was in the binary file put back after the load, while the set in memory held 12 and 34. The
  // shut-down therefore moved that file in and did not write the list from memory.
  EXPECT_EQ(again.StopListenIds, std::vector<std::string>{"99"});
  EXPECT_EQ(again.FriendNames, std::vector<std::string>{"Old"});
  EXPECT_EQ(again.Options[4], 1);
}

TEST_F(GameSetTest, OlderSettingsFilesAreDeletedAndEmptyNotesRemoved) {
  std::filesystem::create_directories(share + "/prlfile");
  WriteAll(Prl(AccountFile::OldBtf), "old");
  WriteAll(Prl(AccountFile::OldPrl), "old");
  // This note is on disk but was never loaded into the set. Saving a set without notes removes the
  // file instead of writing one with count 0.
  WriteAll(Prl(AccountFile::DeathNotes), U16(1) + ShortStr("gone", 255));
  set.ResetDefaults();
  ASSERT_TRUE(set.SaveAccountFiles(Prl(AccountFile::Settings)));
  EXPECT_FALSE(std::filesystem::exists(Prl(AccountFile::OldBtf)));
  EXPECT_FALSE(std::filesystem::exists(Prl(AccountFile::OldPrl)));
  EXPECT_FALSE(std::filesystem::exists(Prl(AccountFile::DeathNotes)));
}

TEST_F(GameSetTest, FailedWriteKeepsTheOldFileAndEndsTheSave) {
  std::filesystem::create_directories(share + "/prlfile");
  const std::string settings = Prl(AccountFile::Settings);
  WriteAll(settings, "previous");
  // The temporary file's place is taken, so the write cannot happen.
  std::filesystem::create_directories(platform::TemporaryPathOf(settings));
  set.ResetDefaults();
  // Gives the save a note to write, so the missing note file below shows that it stopped at the
  // settings.
  set.DeathNotes = {"n"};
  EXPECT_FALSE(set.SaveAccountFiles(settings));
  EXPECT_EQ(ReadAll(settings), "previous");
  EXPECT_FALSE(std::filesystem::exists(Prl(AccountFile::DeathNotes)));
  EXPECT_FALSE(std::filesystem::exists(Prl(AccountFile::MusicChoice)));

  // A write that works leaves no temporary file behind.
  std::filesystem::remove(platform::TemporaryPathOf(settings));
  EXPECT_TRUE(set.SaveAccountFiles(settings));
  EXPECT_EQ(ReadAll(settings), set.SettingsFileBytes());
  for (const auto& name : FilesIn(share + "/prlfile")) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(GameSetTest, FolderThatCannotBeMadeStopsTheSave) {
  WriteAll(root + "/blocked", "a file where the data folder should be");
  // The data folder's name carries its own trailing slash, and the path in the message is joined
  // without a second one.
  ShareFolder = root + "/blocked/";
  // Caught by hand because the message is checked too. A folder that cannot be made throws,
  // whereas a failed write returns false.
  try {
    accountfiles::SaveAtShutdown();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create " + root + "/blocked/prlfile");
  }
}

TEST_F(GameSetTest, NothingSavedWithoutRole) {
  qm_Role1 = nullptr;
  // Having no role to save for counts as success, not as a failed save.
  EXPECT_TRUE(accountfiles::SaveAtShutdown());
  EXPECT_TRUE(FilesIn(share + "/prlfile").empty());
}

}  // namespace

// The demo role's settings file is read whole at game start and gives a
// fresh client's settings with the names shown; a file the player saved is
// kept.
TEST_F(GameSetTest, DemoRoleSettingsShowNames) {
  gendata::WriteDemoSettings(share);
  // The file name is built from the role's id, so this must come before the load: 10001 gives
  // gn30000010001.prl.
  role.SetCharacterId(10001);
  accountfiles::LoadAtGameStart();
  EXPECT_TRUE(set.ShowNames());

  Tqm_GameSet fresh;
  {
    // The global points at the fresh set while its defaults are made, and the inner block ends
    // that before the comparison.
    test_support::ScopedGlobal guard(qm_GameSet, &fresh);
    fresh.ResetDefaults();
  }
  fresh.Options[4] = 1;
  // Copied over so that this option cannot make the comparison fail; the other bytes must match by
  // themselves.
  fresh.Options[20] = set.Options[20];
  EXPECT_EQ(Hex(set.SettingsFileBytes()), Hex(fresh.SettingsFileBytes()));

  const std::string saved = share + "/prlfile/gn30000010001.prl";
  WriteAll(saved, "kept");
  gendata::WriteDemoSettings(share);
  EXPECT_EQ(ReadAll(saved), "kept");
}
