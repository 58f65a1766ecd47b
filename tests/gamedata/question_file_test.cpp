// The question files of the seasonal quizzes: the records and their XOR
// coding, damaged files, the answer codes, the arranging of the options and
// the drawing of a ten-question quiz.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_textutil.h"
#include "gamedata/question_file.h"

namespace question_file_test {
namespace {

using gamedata::QuestionRec;

// The first option is the right answer; the arranging and drawing tests rely on that.
QuestionRec Rec(std::string q, std::string a, std::string b, std::string c, std::string d) {
  QuestionRec r;
  r.Question = std::move(q);
  r.Options = {std::move(a), std::move(b), std::move(c), std::move(d)};
  return r;
}

// A generator that hands out the given numbers in turn (taken modulo n).
gamedata::QuizRandom Sequence(std::vector<int32_t> values) {
  // The position is held through a shared pointer, so copies of the returned function go on with
  // the same sequence instead of starting again. The list must not be empty, as its size is a
  // divisor.
  auto at = std::make_shared<size_t>(0);
  return [values, at](int32_t n) { return values[(*at)++ % values.size()] % n; };
}

// A question keeps 100 bytes and an option 30; longer texts are cut when encoded. Only the text
// bytes are combined with the key, so a length can be read without it.
TEST(QuestionFile, RecordsComeBackDecodedAndTextsAreXoredAndCut) {
  const std::vector<QuestionRec> records = {Rec("题一", "对", "错一", "错二", "错三"),
                                            Rec(std::string(120, 'q'), std::string(40, 'a'), "", "x", "y")};
  const std::string bytes = gamedata::EncodeQuestionFile(records, 0x5A);
  ASSERT_EQ(bytes.size(), 4 + 2 * gamedata::kQuestionRecSize);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[4], 4) << "length bytes are plain";
  EXPECT_EQ(static_cast<uint8_t>(bytes[5]), static_cast<uint8_t>("题"[0]) ^ 0x5A);
  const std::vector<QuestionRec> back = gamedata::DecodeQuestionFile(bytes, 0x5A);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].Question, "题一");
  EXPECT_EQ(back[0].Options[3], "错三");
  EXPECT_EQ(back[1].Question, std::string(100, 'q'));
  EXPECT_EQ(back[1].Options[0], std::string(30, 'a'));
  // A length byte above its field is cut to the field.
  std::string wide = bytes;
  // Skips the four-byte count and the first record; offset 101 in a record is behind the
  // question's length byte and its 100 bytes, so it is the first option's length.
  wide[4 + gamedata::kQuestionRecSize + 101] = static_cast<char>(200);
  EXPECT_EQ(gamedata::DecodeQuestionFile(wide, 0x5A)[1].Options[0].size(), 30u);
}

TEST(QuestionFile, AFileShorterThanItsCountIsAnError) {
  const std::string bytes = gamedata::EncodeQuestionFile({Rec("q", "a", "b", "c", "d")}, 1);
  // The four inputs are a last record one byte short, a cut count, a count of 2 with one record,
  // and a count with all bits set. The explicit length 4 keeps the zero bytes, which would
  // otherwise end the string.
  for (const std::string& bad : {bytes.substr(0, bytes.size() - 1), bytes.substr(0, 3),
                                 std::string("\x02\x00\x00\x00", 4) + bytes.substr(4),
                                 std::string("\xFF\xFF\xFF\xFF", 4) + bytes.substr(4)})
    EXPECT_THROW(gamedata::DecodeQuestionFile(bad, 1), TFieldError) << bad.size();
  // A count of zero with nothing behind it is a valid, empty file.
  EXPECT_TRUE(gamedata::DecodeQuestionFile(std::string(4, '\0'), 1).empty());
}

// The remainder takes the sign of the sum, which matters for negative seeds: code 1 with seed -100
// gives -97 mod 5 = -2, and adding 1 leaves -1, which is no row, so the result is 0.
TEST(QuestionFile, AnswerCodesTurnIntoRowsByTheSeed) {
  struct Case {
    uint8_t code;
    int64_t seed;
    uint8_t row;
  } cases[] = {
      {1, 0, 4},      // (0 + 3) mod 5 + 1
      {2, 0, 4},      // 5, so (0 + 11) mod 3 + 2
      {3, 0, 1},      {4, 0, 2}, {5, 0, 3}, {10, 7, 3},
      {0, 0, 0},      {11, 0, 0},  // not codes
      {3, -100, 1},   // a negative sum whose remainder is 0 still gives row 1
      {1, -100, 0},   // a negative remainder gives no row
  };
  for (const Case& c : cases)
    EXPECT_EQ(gamedata::DecodeAnswerCode(c.code, c.seed), c.row) << int(c.code) << " / " << c.seed;
  // For each seed, a code made for a row must decode to that row again. The last seed does not fit
  // a signed 32-bit number, so the sums need 64 bits.
  for (int64_t seed : {0LL, 1LL, 2LL, 3LL, 4LL, 1234567LL, 4000000123LL})
    for (uint8_t row = 1; row <= 4; ++row) {
      const uint8_t code = gamedata::AnswerCodeFor(row, seed);
      ASSERT_NE(code, 0) << seed;
      EXPECT_EQ(gamedata::DecodeAnswerCode(code, seed), row) << seed;
    }
  EXPECT_EQ(gamedata::AnswerCodeFor(0, 5), 0);
}

// In the random case a draw plus 2 is the option number. The draws 2, 2, 0, 1 give option 4 for
// row 2, then 4 again, which is taken and drawn anew, then 2 for row 3 and 3 for row 4.
TEST(QuestionFile, OptionsAreArrangedAroundTheRightAnswer) {
  const QuestionRec plain = Rec("q", "R", "B", "C", "D");
  const QuestionRec none = Rec("q", "R", "B", "C", "以上皆非");
  struct Case {
    const char* name;
    QuestionRec rec;
    uint8_t answer, kind;
    std::vector<int32_t> draws;
    std::array<std::string, 4> rows;
  } cases[] = {
      {"a catch-all fourth option stays last, others 3, 2", none, 1, 1, {0}, {"R", "C", "B", "以上皆非"}},
      {"a catch-all fourth option with the answer in row 3", none, 3, 1, {0}, {"C", "B", "R", "以上皆非"}},
      {"pair quiz, row 2: options 4, 2, 3", plain, 2, 5, {0}, {"D", "R", "B", "C"}},
      {"pair quiz, row 3: options 3, 4, 2", plain, 3, 5, {0}, {"C", "D", "R", "B"}},
      {"pair quiz, row 4: options 2, 3, 4", plain, 4, 5, {0}, {"B", "C", "D", "R"}},
      {"random order: draws 4, 4 (taken), 2, 3", plain, 1, 3, {2, 2, 0, 1}, {"R", "D", "B", "C"}},
  };
  for (Case& c : cases) {
    // ArrangeOptions reorders the record in place, so each case works on a copy.
    QuestionRec r = c.rec;
    ASSERT_TRUE(gamedata::ArrangeOptions(r, c.answer, c.kind, Sequence(c.draws))) << c.name;
    EXPECT_EQ(r.Options, c.rows) << c.name;
  }
  // A row outside 1 to 4 is refused and must leave the options as they were.
  for (uint8_t bad : {0, 5, 11}) {
    QuestionRec r = plain;
    EXPECT_FALSE(gamedata::ArrangeOptions(r, bad, 3, Sequence({0}))) << int(bad);
    EXPECT_EQ(r.Options, plain.Options);
  }
}

// The generator keeps returning 5, so after record 5 is used up the remaining rows depend on the
// search for the first free, suitable record. The ten records above index 59 must never be chosen.
TEST(QuestionFile, TenQuestionsAreDrawnFromTheFirstSixtyRecordsOfASuitingKind) {
  std::vector<QuestionRec> file;
  for (int i = 0; i < 70; ++i) file.push_back(Rec(JoinText({"q", std::to_string(i)}), "R", "B", "C", "D"));
  file[5].Options[0] = "以上皆是";  // only for row 4
  file[6].Options[3] = " 以上皆非 ";  // only for rows 1 to 3 (spaces trimmed)
  const std::vector<uint8_t> rows = {1, 4, 2, 4, 3, 1, 2, 3, 4, 1};
  const std::vector<int32_t> chosen = gamedata::ChooseStitchRecords(file, rows, [](int32_t n) { return 5 % n; });
  ASSERT_EQ(chosen.size(), 10u);
  EXPECT_EQ(chosen[0], 0) << "the drawn record 5 does not suit row 1: the search takes the first that does";
  EXPECT_EQ(chosen[1], 5) << "row 4 takes the drawn record 5";
  for (size_t i = 0; i < chosen.size(); ++i) {
    EXPECT_LT(chosen[i], 60);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(chosen[i], chosen[j]);
    // Being chosen is not required of records 5 and 6 here; if one is, its row has to suit its
    // catch-all option.
    if (chosen[i] == 5) {
      EXPECT_EQ(rows[i], 4);
    }
    if (chosen[i] == 6) {
      EXPECT_NE(rows[i], 4);
    }
  }
}

// A quiz has ten questions or none: whatever is missing, the result is an empty list and not a
// shorter one.
TEST(QuestionFile, ASmallOrUnsuitableFileOrBadAnswersGiveNoQuiz) {
  std::vector<QuestionRec> few;
  for (int i = 0; i < 10; ++i) few.push_back(Rec("q", "R", "B", "C", "D"));
  const std::vector<uint8_t> rows(10, 2);
  auto any = [](int32_t n) { return n - 1; };
  EXPECT_EQ(gamedata::ChooseStitchRecords(few, rows, any).size(), 10u) << "ten records are enough";
  few.pop_back();
  EXPECT_TRUE(gamedata::ChooseStitchRecords(few, rows, any).empty()) << "nine are not (the draws end)";
  // With this first option a record suits row 4 only, so twenty of them are useless for answers in
  // row 2 but enough when all ten answers are 4.
  std::vector<QuestionRec> allFourth(20, Rec("q", "以上皆是", "B", "C", "D"));
  EXPECT_TRUE(gamedata::ChooseStitchRecords(allFourth, rows, any).empty());
  EXPECT_EQ(gamedata::ChooseStitchRecords(allFourth, std::vector<uint8_t>(10, 4), any).size(), 10u);
  std::vector<QuestionRec> many(60, Rec("q", "R", "B", "C", "D"));
  EXPECT_TRUE(gamedata::ChooseStitchRecords(many, std::vector<uint8_t>(9, 1), any).empty());
  std::vector<uint8_t> withZero(10, 1);
  // A single answer that is not a row voids the whole quiz, although the file has plenty of
  // records.
  withZero[3] = 0;
  EXPECT_TRUE(gamedata::ChooseStitchRecords(many, withZero, any).empty());
  EXPECT_TRUE(gamedata::ChooseStitchRecords({}, rows, any).empty());
}

}  // namespace
}  // namespace question_file_test
