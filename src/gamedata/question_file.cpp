/*
 * Reads and writes quiz question files, turns coded answers into rows and lays out the options of
 * a question. ReadQuestionFile fills the records through DecodeQuestionFile, with the key that
 * QuizKind gives for the quiz. ChooseStitchRecords picks records that suit the given answer rows,
 * and ArrangeOptions then moves option 1 to its row. DecodeAnswerCode and AnswerCodeFor are
 * opposite directions of one mapping and need the same seed.
 */
#include "gamedata/question_file.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "gamedata/data_file.h"

namespace gamedata {

namespace {

constexpr QuizKindInfo kQuizKinds[7] = {
    {"dat\\stitch.dat", 0x5A, 15},    {"dat\\lightQAs.dat", 0x3C, 10}, {"dat\\PumpkinQA.dat", 0x71, 20},
    {"dat\\HappyYear.dat", 0x2E, 30}, {"dat\\LoverQA.dat", 0x4B, 20},  {"dat\\MedFall.dat", 0x66, 20},
    {"dat\\GuestQA.dat", 0x66, 20},
};

// The two tables of the answer codes 1..10.
constexpr int64_t kAnswerShiftA[10] = {3, 9, 10, 16, 27, 31, 44, 52, 68, 75};
constexpr int64_t kAnswerShiftB[10] = {7, 11, 13, 17, 19, 23, 29, 31, 37, 41};

// XOR with the same key undoes itself, so this serves both decoding and encoding.
std::string XorText(std::string_view text, uint8_t key) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return out;
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsCatchAll(std::string_view option) { return option == "以上皆非" || option == "以上皆是"; }

void PutShort(std::string& out, const std::string& text, size_t capacity, uint8_t key) {
  const size_t n = std::min(text.size(), capacity);
  out.push_back(static_cast<char>(n));
  std::string field = XorText(std::string_view(text).substr(0, n), key);
  // Padding is added after the XOR, so unused bytes are plain zeros in the file.
  field.resize(capacity, '\0');
  out += field;
}

// Whether a record may take the slot of answer row a.
bool FitsRow(const QuestionRec& rec, uint8_t a) {
  if (IsCatchAll(TrimSpaces(rec.Options[0]))) return a == 4;
  if (IsCatchAll(TrimSpaces(rec.Options[3]))) return a != 4;
  return true;
}

}  // namespace

QuizKindInfo QuizKind(uint8_t kind) {
  if (kind < 1 || kind > 7) return {"", 0, 0};
  return kQuizKinds[kind - 1];
}

std::vector<QuestionRec> DecodeQuestionFile(std::string_view bytes, uint8_t key) {
  FieldReader in(bytes, "question file");
  // The count is checked against the bytes present before the vector is sized: 2 records need 4 +
  // 2 * 225 = 454 bytes.
  const int32_t count = in.NonNegativeI32(0, "record count");
  in.Skip(4);
  // The records must all be there before any is kept.
  in.Span(4, static_cast<size_t>(count) * kQuestionRecSize, "question records");
  std::vector<QuestionRec> records(static_cast<size_t>(count));
  for (QuestionRec& rec : records) {
    rec.Question = XorText(in.NextShort(kQuestionTextSize, nullptr, "question"), key);
    for (std::string& option : rec.Options) option = XorText(in.NextShort(kQuestionOptionSize, nullptr, "option"), key);
  }
  return records;
}

std::string EncodeQuestionFile(const std::vector<QuestionRec>& records, uint8_t key) {
  std::string out;
  const auto n = static_cast<uint32_t>(records.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(n >> (8 * i)));
  for (const QuestionRec& rec : records) {
    PutShort(out, rec.Question, kQuestionTextSize, key);
    for (const std::string& option : rec.Options) PutShort(out, option, kQuestionOptionSize, key);
  }
  return out;
}

bool ReadQuestionFile(const std::string& path, uint8_t key, std::vector<QuestionRec>& records) {
  // Cleared first, so a false return leaves the list empty.
  records.clear();
  const auto bytes = ReadDataFile(path);
  if (!bytes) return false;
  try {
    records = DecodeQuestionFile(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), key);
    return true;
  } catch (const TFieldError& e) {
    LogWarning(path + ": " + e.what());
    return false;
  }
}

uint8_t DecodeAnswerCode(uint8_t code, int64_t seed) {
  if (code < 1 || code > 10) return 0;
  // With seed 100, code 1 gives 103 % 5 + 1 = 4. Code 2 gives 109 % 5 + 1 = 5, which is no row, so
  // the second table decides: 111 % 3 + 2 = 2. A negative sum can leave p below 1, which returns
  // 0.
  int64_t p = (seed + kAnswerShiftA[code - 1]) % 5 + 1;
  if (p == 5) p = (seed + kAnswerShiftB[code - 1]) % 3 + 2;
  return p >= 1 && p <= 4 ? static_cast<uint8_t>(p) : 0;
}

uint8_t AnswerCodeFor(uint8_t row, int64_t seed) {
  for (uint8_t c = 1; c <= 10; ++c)
    if (row != 0 && DecodeAnswerCode(c, seed) == row) return c;
  return 0;
}

bool ArrangeOptions(QuestionRec& rec, uint8_t answer, uint8_t kind, const QuizRandom& random) {
  if (answer < 1 || answer > 4) return false;
  std::array<int, 3> order{};  // option numbers 2..4 in the order they fill the rows
  if (IsCatchAll(rec.Options[3])) {
    // For answers 1 to 3, option 4 comes last and lands in row 4. Answer 2 gives the rows options
    // 3, 1, 2, 4.
    order = {3, 2, 4};
  } else if (kind == 5) {
    // Each order yields a rotation of options 1 to 4; answer 2 gives rows 4, 1, 2, 3.
    static constexpr std::array<int, 3> kPairOrders[4] = {{2, 3, 4}, {4, 2, 3}, {3, 4, 2}, {2, 3, 4}};
    order = kPairOrders[answer - 1];
  } else {
    bool taken[5] = {};
    for (int& o : order) {
      int v = 0;
      // Redraws until an unused option comes up, so random(3) must eventually return each of 0, 1
      // and 2.
      do v = 2 + random(3);
      while (v < 2 || v > 4 || taken[v]);
      taken[v] = true;
      o = v;
    }
  }
  // Built apart from rec.Options, which is still being read while the rows fill.
  std::array<std::string, 4> rows;
  std::array<bool, 4> filled{};
  rows[answer - 1] = rec.Options[0];
  filled[answer - 1] = true;
  size_t next = 0;
  for (size_t r = 0; r < 4; ++r)
    if (!filled[r]) rows[r] = rec.Options[static_cast<size_t>(order[next++] - 1)];
  rec.Options = rows;
  return true;
}

std::vector<int32_t> ChooseStitchRecords(const std::vector<QuestionRec>& records, const std::vector<uint8_t>& answers,
                                         const QuizRandom& random) {
  if (answers.size() != kStitchQuestions) return {};
  for (uint8_t a : answers)
    if (a < 1 || a > 4) return {};
  const int32_t range = std::min<int32_t>(kStitchDrawRange, static_cast<int32_t>(records.size()));
  std::vector<int32_t> chosen;
  std::vector<bool> used(static_cast<size_t>(range), false);
  for (uint8_t a : answers) {
    int32_t pick = -1;
    // Random draws first; a file with few suitable records is then searched
    // in order instead of drawing for ever.
    for (int tries = 0; tries < 4 * kStitchDrawRange && pick < 0 && range > 0; ++tries) {
      const int32_t r = random(range);
      if (r >= 0 && r < range && !used[static_cast<size_t>(r)] && FitsRow(records[static_cast<size_t>(r)], a)) pick = r;
    }
    for (int32_t r = 0; r < range && pick < 0; ++r)
      if (!used[static_cast<size_t>(r)] && FitsRow(records[static_cast<size_t>(r)], a)) pick = r;
    // One row without a fitting unused record voids the whole choice; this also covers an empty
    // file, where range is 0.
    if (pick < 0) return {};
    used[static_cast<size_t>(pick)] = true;
    chosen.push_back(pick);
  }
  return chosen;
}

}  // namespace gamedata
