/*
 * Checks MRG archives from the name comparison up to moving whole data folders. Archives come
 * either from MrgWriter, as files below a temporary ShareFolder, or from RawArchive, as bytes
 * handed to FromBytes, which lets a test state wrong counts, sizes and name orders. Most lookups
 * then go the same way: FindEntry turns a name into an index, and the index selects the record
 * whose size, cursor and bytes are read. ShareFolder and RozarFolder are globals, so whatever
 * changes them has to put them back before the next test runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "datawriter/datawriter.h"
#include "graphics/mrgfile.h"
#include "graphics/mrgname.h"

// Kept apart from the other tests compiled in the same unit.
namespace mrg_test {

namespace fs = std::filesystem;
using datawriter::Bytes;

namespace {

Bytes Word(int32_t v) {
  Bytes b;
  datawriter::PutI32(b, v);
  return b;
}

// Gives each test an empty directory of its own as ShareFolder. The process id and the test name
// keep parallel runs apart, and TearDown restores only ShareFolder: a test that changes
// RozarFolder must restore it itself.
class TempShare : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("falrenne_mrg_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory left by an earlier run with the same process id would otherwise bring its files
    // into this test.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    saved_ = ShareFolder;
    ShareFolder = dir_.string() + "/";
  }
  void TearDown() override {
    ShareFolder = saved_;
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::string saved_;
};

// An archive whose names block is given as it stands.
Bytes RawArchive(int32_t count, const std::string& names, const std::vector<Bytes>& data, int32_t namesSize = INT32_MIN) {
  // The layout is the record count, the size of the names block, one 13-byte record per entry
  // (size, offset, a zero word, a zero byte), the names and then the data. Offsets count from the
  // start of the data, so entries of 12 and 2 bytes get offsets 0 and 12. INT32_MIN stands for the
  // true length of the names, which leaves other negative sizes such as -5 free to be written as
  // they are.
  Bytes out = Word(count);
  datawriter::Append(out, Word(namesSize == INT32_MIN ? static_cast<int32_t>(names.size()) : namesSize));
  int32_t off = 0;
  for (const Bytes& d : data) {
    datawriter::Append(out, Word(static_cast<int32_t>(d.size())));
    datawriter::Append(out, Word(off));
    datawriter::Append(out, Word(0));
    out.push_back(0);
    off += static_cast<int32_t>(d.size());
  }
  out.insert(out.end(), names.begin(), names.end());
  for (const Bytes& d : data) datawriter::Append(out, d);
  return out;
}

}  // namespace

TEST(MrgName, FoldsAsciiLettersOnly) {
  struct Case {
    std::string a, b;
    int sign;
  } cases[] = {
      {"Btn_Eat", "btn_eat", 0},
      {"abc", "ABD", -1},
      {"a", "ab", -1},
      {"_", "a", -1},  // '_' (0x5F) sorts before letters: compared as 'a', not 'A'
      {"\xB0\x41", "\xB0\x61", -1},  // the second byte of a GBK character is not folded
      {"\xB0\x41", "\xB0\x41", 0},
      {"z", "\x80", -1},
  };
  for (const auto& c : cases) {
    // Only the sign of the result is checked, and swapping the names must reverse it. The "z"
    // against "\x80" case needs bytes compared as unsigned: as a signed char 0x80 would be -128
    // and sort first.
    const int r = MrgCompareNames(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ(-((r > 0) - (r < 0)), [&] {
      const int q = MrgCompareNames(c.b, c.a);
      return (q > 0) - (q < 0);
    }());
  }
}

TEST_F(TempShare, WriterArchiveLooksUpByNameInAnyCase) {
  datawriter::MrgWriter w;
  w.Add("zeta", Bytes{1, 2, 3});
  w.Add("Alpha", Bytes{4, 5});
  w.Add("mid\xB0\x41", Bytes{6});
  w.WriteFile((dir_ / "pic" / "Menu.mrg").string());

  // The path differs from the written pic/Menu.mrg in its separator and its letter case, so
  // opening has to resolve both on a case-sensitive file system.
  Tqm_MrgFile f("pic\\menu.MRG");
  ASSERT_EQ(f.EntryCount, 3);
  for (const char* name : {"ALPHA", "alpha", "Zeta", "MID\xB0\x41"}) EXPECT_GE(f.FindEntry(name), 0) << name;
  EXPECT_EQ(f.FindEntry("mid\xB0\x61"), -1);
  EXPECT_EQ(f.FindEntry("beta"), -1);
  const int32_t z = f.FindEntry("ZETA");
  EXPECT_EQ(f.EntrySize(z), 3);
  EXPECT_EQ(f.ReadEntryBytes(z), (Bytes{1, 2, 3}));
  EXPECT_EQ(f.ReadEntryBytes(f.FindEntry("alpha")), (Bytes{4, 5}));
}

// Archives whose records and names end before, at and past the bytes that
// opening reads first: every entry is found by name and reads its own bytes.
TEST_F(TempShare, EveryEntryOfSmallAndLargeTablesReadsItsBytes) {
  // With 13-byte records, the header and records take 21 bytes for one entry and 33,808 for 2600,
  // before any names.
  for (const int count : {1, 150, 180, 250, 2600}) {
    datawriter::MrgWriter w;
    // The number is split over two bytes so that entries past 255 still differ: entry 2599 is
    // 0x0A27 and holds 0x27, 0x0A, 7.
    for (int i = 0; i < count; ++i)
      w.Add("entry" + std::to_string(i), Bytes{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 7});
    w.WriteFile((dir_ / "pic" / "table.mrg").string());
    Tqm_MrgFile f("pic\\table.mrg");
    ASSERT_EQ(f.EntryCount, count) << count;
    for (const int i : {0, count / 2, count - 1}) {
      const int32_t e = f.FindEntry("ENTRY" + std::to_string(i));
      ASSERT_GE(e, 0) << count << " " << i;
      EXPECT_EQ(f.ReadEntryBytes(e), (Bytes{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 7})) << count;
    }
    EXPECT_EQ(f.FindEntry("entry" + std::to_string(count)), -1);
  }
}

TEST_F(TempShare, NameContainingShareFolderIsNotPrefixedTwice) {
  datawriter::MrgWriter w;
  w.Add("a", Bytes{9});
  w.WriteFile((dir_ / "x.mrg").string());
  Tqm_MrgFile f(ShareFolder + "x.mrg");
  EXPECT_EQ(f.EntryCount, 1);
  EXPECT_EQ(f.FileName, (dir_ / "x.mrg").string());
}

// Names and records are joined by position alone: nothing in a record says which name it belongs
// to. An archive therefore has to store its records in the order the names take after sorting.
TEST(MrgFile, IndexIsThePositionAfterSorting) {
  // Stored out of order: "b" first. After sorting, "a" is index 0 and maps to
  // the first record (the bytes 'B').
  auto f = Tqm_MrgFile::FromBytes(RawArchive(2, "b\r\na\r\n", {Bytes{'B'}, Bytes{'A'}}));
  EXPECT_EQ(f->FindEntry("a"), 0);
  EXPECT_EQ(f->ReadEntryBytes(f->FindEntry("a")), Bytes{'B'});
}

// Archives as the game's were written: names in the word-sort order, where
// punctuation ranks before the symbols, the digits and the letters, and a
// hyphen or an apostrophe counts only between names otherwise equal. Every
// name finds its own record in any letter case.
TEST(MrgFile, NamesStoredInWordSortOrderFindTheirOwnRecords) {
  struct Case {
    const char* what;
    std::vector<std::string> names;  // in the stored order
  } cases[] = {
      {"look actions", {"role\\0007.cp", "role\\0007a.cp", "role\\0007s.cp", "role\\0007s-s.cp", "role\\0007w.cp",
                        "role\\0007w-s.cp", "role\\0012.cp"}},
      {"underscore before digits and letters", {"Aspect_1", "Aspect_b", "Aspect1", "AspectA", "maze_", "maze0"}},
      {"backslash before a digit", {"a\\b", "a0", "a9", "aa"}},
      {"punctuation before the symbols", {"a b", "a!", "a.", "a_", "a~", "a+", "a=", "a0"}},
      {"hyphen and apostrophe", {"coop", "co'op", "co-op", "cop", "wsa", "ws-a", "w-sa", "w-s-a"}},
      {"two-byte characters after the letters", {"9", "Z", "z\xB0\xA1", "\xB0\xA1", "\xB0\xA2", "\xD6\xD0"}},
  };
  // In the hyphen case the first three names all read "coop" without their marks, so the marks
  // break the tie: none, apostrophe, hyphen. "cop" follows because 'o' sorts before 'p'.
  for (const auto& c : cases) {
    std::string block;
    std::vector<Bytes> data;
    for (size_t i = 0; i < c.names.size(); ++i) {
      block += c.names[i] + "\r\n";
      // Each record holds its own stored position as its single byte, so a wrong index and a wrong
      // data offset both show up.
      data.push_back(Bytes{static_cast<uint8_t>(i)});
    }
    auto f = Tqm_MrgFile::FromBytes(RawArchive(static_cast<int32_t>(c.names.size()), block, data));
    for (size_t i = 0; i < c.names.size(); ++i) {
      std::string upper = c.names[i];
      for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      for (const std::string& name : {c.names[i], upper}) {
        const int32_t e = f->FindEntry(name);
        EXPECT_EQ(e, static_cast<int32_t>(i)) << c.what << ": " << name;
        EXPECT_EQ(f->ReadEntryBytes(e), Bytes{static_cast<uint8_t>(i)}) << c.what << ": " << name;
      }
    }
  }
  // The marks count in the end: a name without them is another name.
  auto marks = Tqm_MrgFile::FromBytes(RawArchive(2, "co-op\r\nw-s.cp\r\n", {Bytes{1}, Bytes{2}}));
  EXPECT_EQ(marks->FindEntry("coop"), -1);
  EXPECT_EQ(marks->FindEntry("co'op"), -1);
  EXPECT_EQ(marks->FindEntry("ws.cp"), -1);
  EXPECT_EQ(marks->FindEntry("W-S.CP"), 1);
}

TEST(MrgFile, SequentialReadsAndCursor) {
  Bytes e;
  for (int i = 0; i < 12; ++i) e.push_back(static_cast<uint8_t>(i));
  auto f = Tqm_MrgFile::FromBytes(RawArchive(2, "one\rtwo\n", {e, Bytes{0xAA, 0xBB}}));
  // The names block separates its names here with a lone carriage return and a lone line feed:
  // either one ends a name, not just the pair.
  const int32_t i = f->FindEntry("one");
  uint8_t buf[4];
  EXPECT_EQ(f->ReadAt(i, buf, 0, 4), 4);
  EXPECT_EQ(buf[0], 0);
  // ReadAt left the cursor behind the bytes it read, at 4, so this read takes bytes 4 to 7 and
  // leaves it at 8.
  EXPECT_EQ(f->ReadNext(i, buf, 4), 4);
  EXPECT_EQ(buf[0], 4);
  EXPECT_EQ(f->EntryTell(i), 8);
  // Another entry's reads do not move this one's cursor.
  const int32_t j = f->FindEntry("TWO");
  EXPECT_EQ(f->ReadNext(j, buf, 1), 0 + 1);
  EXPECT_EQ(f->ReadNext(i, buf, 2), 2);
  EXPECT_EQ(buf[1], 9);
  // Reads may pass the entry's end into the next one, but not the file's end.
  f->SeekEntry(i, 10);
  // Positions 10 and 11 are the last of the 12 bytes of "one"; the third byte read is the first of
  // "two".
  EXPECT_EQ(f->ReadNext(i, buf, 3), 3);
  EXPECT_EQ(buf[2], 0xAA);
  f->SeekEntry(j, 0);
  // "two" holds the last two bytes of the file, so a read of three cannot be met and throws
  // instead of returning a shorter count.
  EXPECT_THROW(f->ReadNext(j, buf, 3), EMrgError);
  EXPECT_EQ(f->EntryTell(j), 0);  // a failed read leaves the cursor
}

TEST(MrgFile, BadIndexChangesNothing) {
  auto f = Tqm_MrgFile::FromBytes(RawArchive(1, "a\r\n", {Bytes{1, 2}}));
  uint8_t buf[2] = {7, 7};
  // With one entry, 1 is the first index past the end and -1 is what FindEntry returns for an
  // unknown name. Sizes and positions answer -1, reads answer 0 and leave the buffer alone, and
  // nothing throws.
  for (int32_t bad : {-1, 1, 1000}) {
    EXPECT_EQ(f->EntrySize(bad), -1);
    EXPECT_EQ(f->EntryTell(bad), -1);
    EXPECT_EQ(f->ReadNext(bad, buf, 2), 0);
    EXPECT_EQ(f->ReadAt(bad, buf, 0, 2), 0);
    EXPECT_EQ(f->ReadEntry(bad, buf), 0);
    f->SeekEntry(bad, 1);
  }
  EXPECT_EQ(buf[0], 7);
}

// A bad table is refused on opening, before any entry can be looked up. A count of 0x7FFFFFFF
// times 13 bytes does not fit in 32 bits, so the check against the file's length must not wrap.
// "a" and "A" count as duplicates because lookup ignores their case.
TEST(MrgFile, CorruptHeadersAreRefused) {
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"short header", Bytes{1, 0, 0}},
      {"negative count", RawArchive(-1, "", {})},
      {"negative names size", RawArchive(1, "a\r\n", {Bytes{1}}, -5)},
      {"count past the file", RawArchive(0x7FFFFFFF, "", {})},
      {"names past the file", RawArchive(1, "a\r\n", {Bytes{1}}, 1000)},
      {"duplicate names", RawArchive(2, "a\r\nA\r\n", {Bytes{1}, Bytes{2}})},
  };
  for (auto& c : cases) EXPECT_THROW(Tqm_MrgFile::FromBytes(c.bytes), EMrgError) << c.what;
}

TEST(MrgFile, ZeroCountIgnoresNamesAndExtraNamesHaveNoEntry) {
  auto empty = Tqm_MrgFile::FromBytes(RawArchive(0, "a\r\nb\r\n", {}));
  EXPECT_EQ(empty->EntryCount, 0);
  EXPECT_EQ(empty->FindEntry("a"), -1);
  // Three names, one record: only the first sorted name has an entry.
  auto more = Tqm_MrgFile::FromBytes(RawArchive(1, "c\r\nb\r\na\r\n", {Bytes{5}}));
  // Sorting comes before the names are matched to records, so the single record goes to "a"
  // although "c" is stored first.
  EXPECT_EQ(more->FindEntry("a"), 0);
  EXPECT_EQ(more->FindEntry("b"), -1);
  EXPECT_EQ(more->FindEntry("c"), -1);
}

TEST_F(TempShare, MissingArchiveIsEmptyAndWritesNothingWithoutItsFolder) {
  Tqm_MrgFile f("sound\\none.mrg");
  EXPECT_EQ(f.EntryCount, 0);
  EXPECT_EQ(f.FindEntry("x"), -1);
  // Opening must not create the missing "sound" folder either.
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(TempShare, AMissingArchiveInItsFolderIsLeftAsTheEmptyArchive) {
  fs::create_directories(dir_ / "sound");
  {
    Tqm_MrgFile f("sound\\none.mrg");
    EXPECT_EQ(f.EntryCount, 0);
    EXPECT_EQ(f.FindEntry("x"), -1);
  }
  // The archive object is gone by now, so the file is examined as opening and closing left it.
  const fs::path made = dir_ / "sound" / "none.mrg";
  ASSERT_TRUE(fs::exists(made));
  // Eight bytes are a whole header: a record count of 0 and a names size of 0.
  EXPECT_EQ(fs::file_size(made), 8u);
  std::ifstream in(made, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string(8, '\0'));
  // Opened again it is the same empty archive.
  Tqm_MrgFile again("sound\\none.mrg");
  EXPECT_EQ(again.EntryCount, 0);
}

// An archive that may only be read is refused, naming the file; the same
// archive opens again once it may be written.
TEST_F(TempShare, AReadOnlyArchiveIsRefused) {
  datawriter::MrgWriter w;
  w.Add("a", Bytes{9});
  const fs::path file = dir_ / "pic" / "locked.mrg";
  w.WriteFile(file.string());
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    Tqm_MrgFile f("pic\\locked.mrg");
    ADD_FAILURE() << "a read-only archive opened";
  } catch (const EMrgError& e) {
    // The message has to give the resolved path on disk, not the Windows-style name passed in.
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  Tqm_MrgFile f("pic\\locked.mrg");
  EXPECT_EQ(f.FindEntry("A"), 0);
}

// Both a climb through ".." and an absolute path outside ShareFolder throw, unlike a missing
// archive, which opens as empty. An absolute path inside ShareFolder is accepted.
TEST_F(TempShare, NamesLeavingTheDataFolderAreRefused) {
  EXPECT_THROW(Tqm_MrgFile("..\\secret.mrg"), EMrgError);
  EXPECT_THROW(Tqm_MrgFile("/etc/passwd"), EMrgError);
}

// Adds nothing to TempShare but a suite name of its own for the tests of the folder functions.
class DataFolder : public TempShare {};

TEST_F(DataFolder, ShareBesideTheRozarFolder) {
  const std::string saveRozar = RozarFolder;
  // A last folder called Rozar, in any letter case, puts share beside it; any other folder serves
  // as both. Neither path exists on disk, so the choice rests on the name.
  DecideDataFolders("/game/RozaR");
  EXPECT_EQ(ShareFolder, "/game/share/");
  EXPECT_EQ(RozarFolder, "/game/RozaR/");
  DecideDataFolders("/game/client");
  EXPECT_EQ(ShareFolder, "/game/client/");
  EXPECT_EQ(RozarFolder, "/game/client/");
  RozarFolder = saveRozar;
}

TEST_F(DataFolder, MoveCopiesThenDeletesAndKeepsWhatItCannotMove) {
  const fs::path game = dir_ / "game";
  const fs::path rozar = game / "Rozar";
  datawriter::WriteFileBytes((rozar / "pic" / "menu.mrg").string(), Bytes{1, 2, 3});
  datawriter::WriteFileBytes((rozar / "pic" / "ab").string(), Bytes{4});  // too short a name
  datawriter::WriteFileBytes((rozar / "dat" / "item.dat").string(), Bytes{5});
  datawriter::WriteFileBytes((rozar / "dat" / "sub" / "keep.dat").string(), Bytes{6});
  datawriter::WriteFileBytes((game / "share" / "dat" / "item.dat").string(), Bytes{9, 9});
  // InitDataFolder sets both globals. They are put back by hand at the end, after the checks that
  // read them.
  const std::string saveShare = ShareFolder, saveRozar = RozarFolder;
  InitDataFolder(rozar.string());
  EXPECT_EQ(ShareFolder, (game / "share").string() + "/");
  EXPECT_TRUE(fs::exists(game / "share" / "pic" / "menu.mrg"));
  EXPECT_FALSE(fs::exists(rozar / "pic" / "menu.mrg"));
  EXPECT_TRUE(fs::exists(rozar / "pic" / "ab"));
  EXPECT_FALSE(fs::exists(game / "share" / "pic" / "ab"));
  // The copy in share held two bytes and the one in Rozar holds one, so a size of 1 proves that
  // the moved file won.
  EXPECT_EQ(fs::file_size(game / "share" / "dat" / "item.dat"), 1u);  // replaced
  EXPECT_TRUE(fs::exists(rozar / "dat" / "sub" / "keep.dat"));       // sub-folders stay
  ShareFolder = saveShare;
  RozarFolder = saveRozar;
}

TEST_F(DataFolder, FailedCopyKeepsTheSource) {
  const fs::path rozar = dir_ / "rozar";
  datawriter::WriteFileBytes((rozar / "font" / "font.twn").string(), Bytes{1});
  // A file cannot be copied over a directory, which makes this one copy fail. The source may be
  // deleted only after its copy succeeded, or the font would be lost.
  fs::create_directories(dir_ / "share" / "font" / "font.twn");  // a folder where the copy should go
  const std::string saveShare = ShareFolder, saveRozar = RozarFolder;
  InitDataFolder(rozar.string());
  EXPECT_TRUE(fs::is_directory(dir_ / "share" / "font" / "font.twn"));
  EXPECT_TRUE(fs::exists(rozar / "font" / "font.twn"));
  ShareFolder = saveShare;
  RozarFolder = saveRozar;
}

TEST(MrgFile, EntryStatingMoreThanTheFileHolds) {
  datawriter::MrgWriter w;
  w.Add("big", datawriter::RlePicture(2, 1, 0, 0, {1}, {0, 0}));
  Bytes bytes = w.Build();
  // Byte 8 starts the first record and its size is little-endian, so byte 11 is the highest: 0x70
  // there adds 0x70000000 = 1,879,048,192.
  bytes[8 + 3] = 0x70;  // the record's size becomes about 1.8 GB
  auto f = Tqm_MrgFile::FromBytes(bytes);
  const int32_t i = f->FindEntry("big");
  EXPECT_GT(f->EntrySize(i), 1 << 30);
  // Opening accepts the oversized record and EntrySize repeats its claim; the read is where it is
  // refused.
  EXPECT_THROW(f->ReadEntryBytes(i), EMrgError);
  f->SeekEntry(i, 0);
  // EntryRemaining is bounded by the file, not by the stated size, so it can serve as a limit
  // where EntrySize cannot.
  EXPECT_LE(f->EntryRemaining(i), static_cast<int64_t>(bytes.size()));
}

}  // namespace mrg_test
