// The question files of the seasonal quizzes and the lantern riddles: an
// i32 record count, then 225-byte records of a question (length byte and
// 100 bytes) and four options (length byte and 30 bytes each; option 1 is
// the right answer). Every text byte is stored XORed with the quiz kind's
// key; the length bytes are plain and bytes past a length are ignored.
//
// The server sends only record numbers and coded answer positions; a code
// is turned into a row 1..4 with the role's own seed, so that one code
// means different rows for different roles.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

struct QuestionRec {
  std::string Question;
  std::array<std::string, 4> Options;
};

inline constexpr size_t kQuestionRecSize = 225;
inline constexpr size_t kQuestionTextSize = 100;
inline constexpr size_t kQuestionOptionSize = 30;
// Quizzes of kind 1 draw their records from the first ones of the file.
inline constexpr int32_t kStitchDrawRange = 60;
inline constexpr int32_t kStitchQuestions = 10;

// The quiz kinds 1..7: question file (Windows-style name), the XOR key of
// its texts and the seconds a question may take. Other kinds have an empty
// file name.
struct QuizKindInfo {
  const char* File;
  uint8_t Key;
  uint8_t Seconds;
};
QuizKindInfo QuizKind(uint8_t kind);

// The records of a question file's bytes, texts decoded; a length byte above
// its field is cut to the field. A file shorter than its count says raises
// TFieldError.
std::vector<QuestionRec> DecodeQuestionFile(std::string_view bytes, uint8_t key);
// The bytes of a question file (texts cut to their fields).
std::string EncodeQuestionFile(const std::vector<QuestionRec>& records, uint8_t key);
// Reads a question file; false (with a warning-log line for a damaged file)
// when it is missing or cannot be read whole.
bool ReadQuestionFile(const std::string& path, uint8_t key, std::vector<QuestionRec>& records);

// The row 1..4 an answer code 1..10 stands for with the role's seed; 0 for
// other codes (and for a seed that gives no row, which real roles never do).
uint8_t DecodeAnswerCode(uint8_t code, int64_t seed);
// The smallest code that stands for the row with the seed, 0 when none does
// (what the server sends).
uint8_t AnswerCodeFor(uint8_t row, int64_t seed);

// A uniform whole number in [0, n).
using QuizRandom = std::function<int32_t(int32_t)>;

// Puts option 1 (the right answer) into row `answer` (1..4) and the others
// into the free rows: "以上皆非"/"以上皆是" as option 4 fills them 3, 2, 4;
// a pair quiz (kind 5) uses a fixed order by row; others a random order.
// False, with the record unchanged, for a row outside 1..4.
bool ArrangeOptions(QuestionRec& rec, uint8_t answer, uint8_t kind, const QuizRandom& random);

// The record numbers (0-based) of a ten-question quiz, one per answer row
// in order: drawn from the first min(60, N) records, distinct, a record
// whose first option is "以上皆非"/"以上皆是" only for row 4 and one whose
// fourth option is such a text only for rows 1..3. Empty when the answers
// are not ten rows 1..4 or the file has too few suitable records (the
// draws are bounded).
std::vector<int32_t> ChooseStitchRecords(const std::vector<QuestionRec>& records, const std::vector<uint8_t>& answers,
                                         const QuizRandom& random);

}  // namespace gamedata
