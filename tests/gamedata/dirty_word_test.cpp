#include "gamedata/dirty_word.h"

#include <gtest/gtest.h>

#include "data_folder.h"

using namespace gamedata;
using gamedata_test::DataFolder;

namespace {

NJL_DirtyWord List(std::initializer_list<const char*> words) {
  NJL_DirtyWord l;
  for (const char* w : words) l.Add(w);
  return l;
}

}  // namespace

TEST(DirtyWord, MaskReplacesOnlyTheFirstListedWordThatOccurs) {
  struct Case {
    std::initializer_list<const char*> words;
    const char* text;
    const char* masked;
  };
  const Case cases[] = {
      {{"AB", "B"}, "xABxB", "x**xB"},
      {{"B", "AB"}, "xABxB", "xA**x**"},
      {{"AB"}, "nothing here", "nothing here"},
      {{"外挂"}, "用外挂的人外挂", "用**的人**"},
      {{"", "B"}, "xB", "x**"},  // an empty word never matches
      {{"aaa"}, "aaaaaaa", "****a"},
  };
  for (const Case& c : cases) EXPECT_EQ(List(c.words).MaskText(c.text), c.masked) << c.text;
}

TEST(DirtyWord, ContainsMatchesBytes) {
  NJL_DirtyWord l = List({"gm", "", "外挂"});
  EXPECT_FALSE(l.Contains(""));
  EXPECT_FALSE(l.Contains("GM"));  // case-sensitive
  EXPECT_TRUE(l.Contains("a gm b"));
  EXPECT_TRUE(l.Contains("不用外挂"));
  EXPECT_FALSE(l.Contains("clean text"));
  EXPECT_FALSE(List({""}).Contains("anything"));
  EXPECT_FALSE(List({}).Contains("anything"));
}

TEST(DirtyWord, LoadsScrambledLinesWithAnEmptyOne) {
  DataFolder dir;
  std::string text = UnscrambleLine("外挂") + "\r\n\r\n" + UnscrambleLine("GM") + "\n" + UnscrambleLine("last");
  dir.Write("Dat\\DirtyWord.Dat", std::vector<std::uint8_t>(text.begin(), text.end()));
  NJL_DirtyWord l;
  l.LoadFromFile(dir.Path("Dat\\DirtyWord.Dat"));
  ASSERT_EQ(l.Words().size(), 4u);
  EXPECT_EQ(l.Words()[0], "外挂");
  EXPECT_EQ(l.Words()[1], "");
  EXPECT_EQ(l.Words()[2], "GM");
  EXPECT_EQ(l.Words()[3], "last");
  EXPECT_TRUE(l.Contains("GM来了"));
  EXPECT_FALSE(l.Contains("x"));
}

TEST(DirtyWord, ScrambledWordsHoldNoLineEnds) {
  for (int b = 0x20; b < 0x100; ++b) {
    std::string s = UnscrambleLine(std::string(1, static_cast<char>(b)));
    EXPECT_NE(s[0], '\n');
    EXPECT_NE(s[0], '\r');
  }
  EXPECT_EQ(UnscrambleLine(UnscrambleLine("词")), "词");
}

TEST(DirtyWord, MissingFileLeavesTheListEmpty) {
  DataFolder dir;
  NJL_DirtyWord l;
  l.LoadFromFile(dir.Path("Dat\\DirtyWord.Dat"));
  EXPECT_TRUE(l.Words().empty());
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
}
