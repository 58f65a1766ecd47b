#include "gamedata/const_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gamedata/common_data.h"
#include "gamedata/const_records.h"
#include "gentexts/gentexts.h"
#include "support/source_dir.h"

using namespace gamedata;

namespace {
std::string ReadText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}
}  // namespace

TEST(ConstTexts, GeneratedSourcesMatchTheTableList) {
  auto out = gentexts::Generate(gentexts::ParseTableList(ReadText(test_support::SourceDir() + "/tools/gentexts/tables.txt")));
  const std::string dir = test_support::SourceDir() + "/src/gamedata/";
  EXPECT_EQ(out.textsHeader, ReadText(dir + "const_texts.h"));
  EXPECT_EQ(out.textsSource, ReadText(dir + "const_texts.cpp"));
  EXPECT_EQ(out.recordsSource, ReadText(dir + "const_records_data.cpp"));
}

TEST(ConstTexts, ListSyntaxErrorsNameTheLine) {
  const char* bad[] = {"0|text before a table", "table A 2 word\n2|out of range", "table A 0 word",
                       "table A 2 word\ntable A 3 word", "table A 2 word\n0|x\n0|y", "table A 2 word\nx"};
  for (const char* text : bad) EXPECT_THROW(gentexts::ParseTableList(text), std::runtime_error) << text;
  auto t = gentexts::ParseTableList("# c\ntable A 4 place -- d\n1|甲||丙\n");
  ASSERT_EQ(t.size(), 1u);
  auto e = gentexts::Entries(t[0]);
  EXPECT_EQ(e[1], "甲");
  EXPECT_EQ(e[2], "");
  EXPECT_EQ(e[3], "丙");
  EXPECT_FALSE(e[0].empty());
  EXPECT_EQ(gentexts::Entries(t[0]), e);  // deterministic
}

TEST(ConstTexts, QuotedTextsStandAtTheirEntries) {
  EXPECT_EQ(DoubleHourNames[0], "子");
  EXPECT_EQ(DoubleHourNames[11], "亥");
  EXPECT_EQ(BasicSkillNames[25], "实战经验");
  EXPECT_EQ(StateNames[27], "寒毒");
  EXPECT_EQ(StateNames[0], "");
  EXPECT_FALSE(StateNames[11].empty());  // a generated state name
  EXPECT_EQ(PunctuationMarks[3], "：");
  EXPECT_EQ(PunctuationMarks[5], "X");
  EXPECT_EQ(PunctuationMarks[6], "？");
  EXPECT_EQ(PunctuationMarks[21], "≥");
  EXPECT_EQ(VillageNames[7], "zuv");
  EXPECT_EQ(TimeQueryNames[1], "查询离线自修剩余时间  ");
  EXPECT_EQ(ChessMjStakeTexts[0], "底   5000 - 台  1000");
  EXPECT_EQ(ItemEffectStartTexts[16], "");
  EXPECT_EQ(PetErrandTexts[25], "Q宝帮忙寻人中....");
  EXPECT_EQ(SchoolNames.size(), 32u);
  EXPECT_EQ(MatrixCodes.size(), 10000u);
  // Texts are GBK bytes at run time.
  EXPECT_EQ(static_cast<unsigned char>(ChineseNumerals[1][0]), 0xD2);
  EXPECT_EQ(ChineseNumerals[1].size(), 2u);
}

TEST(ConstRecords, TablesHoldTheirStatedRanges) {
  int big = 0;
  for (const auto& p : RPelk_EmptySpace) {
    EXPECT_TRUE(p.price == 1000000 || p.price == 3000000);
    EXPECT_EQ(p.amount, p.price == 1000000 ? 3125 : 6250);
    EXPECT_GE(p.right - p.left, 160);
    EXPECT_LE(p.right - p.left, 220);
    EXPECT_GE(p.bottom - p.top, 55);
    EXPECT_LE(p.bottom - p.top, 85);
    EXPECT_LE(p.name.size(), 30u);
    EXPECT_GE(p.plot, 1);
    EXPECT_LE(p.plot, 23);
    big += p.price == 3000000;
  }
  EXPECT_GT(big, 0);
  for (const auto& e : Eminent_Fight) {
    EXPECT_GE(e.number, 10015);
    EXPECT_LE(e.number, 10558);
    EXPECT_GE(e.presetSkill, 1107);
    EXPECT_LE(e.presetSkill, 3925);
    EXPECT_GE(e.attackRange, 4);
    EXPECT_LE(e.attackRange, 7);
  }
  for (const auto& z : ZOR_NpcMartial) EXPECT_EQ(z.value % 2, 0);
  EXPECT_EQ(HorseKinds[4].staminaMax, 20000000u);
  EXPECT_EQ(HorseKinds[0].name, "汗血宝马");
  EXPECT_EQ(TreasureBookIds[1], 57701);
  EXPECT_EQ(TreasureBookIds[243], 33813);
  // Every treasured book composes into a book, except 57857.
  for (std::size_t i = 1; i < TreasureBookIds.size(); ++i)
    EXPECT_EQ(BookComposeTarget(TreasureBookIds[i]) == 0, TreasureBookIds[i] == 57857) << i;
  EXPECT_EQ(BlankCodes[59][1], 0x61);
  EXPECT_EQ(NpcClickOrder[0], 5);
}

TEST(ConstTexts, SchoolNamesAgreeWithTheSchoolTable) {
  for (const SchoolEntry& s : SchoolTable) {
    if (s.sectCode >= 10 && s.sectCode <= 41) {
      EXPECT_EQ(SchoolNames[s.sectCode - 10], s.name) << int(s.sectCode);
    }
  }
}
