/*
 * Checks the small helpers of the kits: turning seconds into text, refusing items already in use,
 * finding a role's item and touching the login file. The helpers reach the rest of the program
 * through globals, KitHooks and ShareFolder, which the fixtures keep, replace for one test and
 * restore.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/kits/kit_hooks.h"
#include "graphics/kits/pya_util.h"
#include "graphics/mrgfile.h"
#include "support/global_guard.h"

namespace pya_util_test {

TEST(SecondsToText, NamesTheNonZeroParts) {
  struct Case {
    uint32_t seconds;
    std::string text;
  };
  // Parts that are zero are left out, and a total of zero has a word of its own. The largest value
  // splits as 49710 * 86400 + 6 * 3600 + 28 * 60 + 15.
  for (const Case& c : {Case{3725, "1小时2分5秒"}, Case{86400, "1天"}, Case{90061, "1天1小时1分1秒"}, Case{0, "无"},
                        Case{59, "59秒"}, Case{4294967295u, "49710天6小时28分15秒"}}) {
    // The old content shows that the result replaces the string and is not appended.
    std::string text = "old";
    SecondsToText(c.seconds, text);
    EXPECT_EQ(text, c.text) << c.seconds;
  }
}

class KitHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(KitHooks);
    // The hook captures the fixture, so TearDown has to restore KitHooks before the fixture is
    // destroyed.
    KitHooks.AddNote = [this](const std::string& t, uint8_t c) { notes.push_back(t), colours.push_back(c); };
  }
  void TearDown() override { globals.Restore(); }
  test_support::SavedGlobals globals;
  std::vector<std::string> notes;
  std::vector<uint8_t> colours;
};

TEST_F(KitHooksTest, ItemsInUseAreRefusedWithANote) {
  struct Case {
    uint16_t id, word;
    uint8_t byte;
    bool inUse;
  };
  // Items 11178 and 24086 are free when the byte is 232; 26098 and 26099 go by the word, free at
  // 1000, whatever the byte says. An id outside these, such as 500, is not refused. The two
  // refusals among the cases give the two notes.
  for (const Case& c : {Case{11178, 3, 232, false}, Case{11178, 3, 231, true}, Case{24086, 7, 232, false},
                        Case{26098, 1000, 5, false}, Case{26099, 999, 232, true}, Case{500, 0, 0, false}})
    EXPECT_EQ(ItemAlreadyActivated(c.id, c.word, c.byte), c.inUse) << c.id << " " << c.word << " " << int(c.byte);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0], "该物品已启用，无法执行此动作");
  EXPECT_EQ(colours[0], 0);
}

TEST_F(KitHooksTest, TheRoleItemIsLookedUpAmongTheUsedSlots) {
  EXPECT_EQ(IndexOfRoleItem(5), -1);  // no role
  KitHooks.ThirdContainerItems = [] { return std::vector<uint16_t>{4, 5, 9, 5}; };
  // The item stands at 1 and 3; the first place wins.
  EXPECT_EQ(IndexOfRoleItem(5), 1);
  EXPECT_EQ(IndexOfRoleItem(7), -1);
}

class LoginFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(ShareFolder);
    // The process id keeps test runs going on at the same time out of each other's folder.
    root = (std::filesystem::temp_directory_path() / ("falrenne_login_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(root);
    ShareFolder = root + "/";
  }
  void TearDown() override {
    globals.Restore();
    std::filesystem::remove_all(root);
  }
  test_support::SavedGlobals globals;
  std::string root;
  TPya_ForTeststr tester;
  std::string text;
};

TEST_F(LoginFileTest, ModeOneWithoutTheFileDoesNothingAndModeTwoMakesTheFolderAndAnEmptyFile) {
  // Mode 1 does not even create the folder. Mode 2 creates what is missing and empties a file that
  // is there.
  tester.TouchLoginFile(1, text);
  EXPECT_FALSE(std::filesystem::exists(root + "/prlfile"));
  tester.TouchLoginFile(2, text);
  const std::string path = TPya_ForTeststr::LoginFilePath();
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  // The temporary stream closes at the end of the statement, so the three bytes are on disk before
  // the size is read.
  std::ofstream(path) << "old";
  tester.TouchLoginFile(1, text);
  EXPECT_EQ(std::filesystem::file_size(path), 3u);
  tester.TouchLoginFile(2, text);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  tester.TouchLoginFile(3, text);
  EXPECT_TRUE(text.empty());
}

TEST_F(LoginFileTest, AFolderThatCannotBeMadeIsLoggedAndTheLoginGoesOn) {
  // A plain file with the folder's name makes creating the folder fail. Both modes must come back
  // without throwing and leave that file in place.
  std::ofstream(root + "/prlfile") << "a file in the folder's place";
  EXPECT_NO_THROW(tester.TouchLoginFile(2, text));
  EXPECT_NO_THROW(tester.TouchLoginFile(1, text));
  EXPECT_TRUE(std::filesystem::is_regular_file(root + "/prlfile"));
}

}  // namespace pya_util_test
