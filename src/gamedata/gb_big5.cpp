/*
 * Maps two-byte characters to table slots, and slots to two-byte codes, through two global tables
 * that start as copies of constant arrays. GbToBig5 and Big5ToGb walk a text once: a pair whose
 * slot lies inside the table is replaced by its entry, otherwise one byte is copied and the walk
 * goes on at the next. The setters write to the same tables, so a stored entry shows in the next
 * conversion, until ResetConversionTables copies the constants back.
 */
#include "gamedata/gb_big5.h"

#include <algorithm>

#include "gamedata/gb_big5_tables.h"

uint16_t GbToBig5Table[kGbToBig5Count];
uint16_t Big5ToGbTable[kBig5ToGbCount];

const GbSpecialPair GbSpecialPairs[1] = {{0xDE, 0xB9, 13000}};

namespace {

// Fills the tables during program initialisation.
struct TableInit {
  TableInit() { ResetConversionTables(); }
} tableInit;

uint8_t Byte(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

}  // namespace

void ResetConversionTables() {
  std::copy(std::begin(gamedata::kGbToBig5Initial), std::end(gamedata::kGbToBig5Initial), GbToBig5Table);
  std::copy(std::begin(gamedata::kBig5ToGbInitial), std::end(gamedata::kBig5ToGbInitial), Big5ToGbTable);
}

int GbIndex(std::string_view pair) {
  if (pair.size() < 2) return -1;
  const uint8_t lead = Byte(pair, 0), trail = Byte(pair, 1);
  // The special pairs must be tested first, because the formula would give DE B9 the slot 61 * 94
  // + 24 = 5758 instead of 13000.
  for (const auto& special : GbSpecialPairs)
    if (special.lead == lead && special.trail == trail) return special.index;
  return (lead - 0xA1) * 94 + (trail - 0xA1);
}

int Big5Index(std::string_view pair) {
  if (pair.size() < 2) return -1;
  const uint8_t lead = Byte(pair, 0), trail = Byte(pair, 1);
  if (trail >= 0x40 && trail <= 0x7E) return (lead - 0xA1) * 157 + (trail - 0x40);
  // Each row is 63 + 94 = 157 slots long, so A4 A1 gives 3 * 157 + 63 = 534 and FE FE gives 14757,
  // the last slot.
  if (trail >= 0xA1 && trail <= 0xFE) return (lead - 0xA1) * 157 + 63 + (trail - 0xA1);
  return -1;
}

bool IsBig5Char(std::string_view text) {
  if (text.size() < 2) return false;
  const uint8_t lead = Byte(text, 0), trail = Byte(text, 1);
  return lead >= 0xA1 && ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE));
}

std::string CodeToPair(uint16_t code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::string GbToBig5(std::string_view text, bool convert) {
  if (text.empty() || !convert) return std::string(text);
  std::string out;
  out.reserve(text.size() + 1);
  size_t p = 0;
  while (p < text.size()) {
    if (text[p] == '\0') {
      const size_t n = std::min<size_t>(6, text.size() - p);
      out.append(text.substr(p, n));
      // Steps past the end when fewer than six bytes remain, which ends the loop; the copy above
      // is cut to what is left.
      p += 6;
      continue;
    }
    // A lone last byte is paired with a space. ASCII leads give a negative index and are copied as
    // they are.
    char pair[2] = {text[p], p + 1 < text.size() ? text[p + 1] : ' '};
    const int i = GbIndex(std::string_view(pair, 2));
    if (i >= 0 && i < kGbToBig5Count) {
      out += CodeToPair(GbToBig5Table[i]);
      p += 2;
    } else {
      out += text[p];
      p += 1;
    }
  }
  return out;
}

std::string Big5ToGb(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 1);
  size_t p = 0;
  while (p < text.size()) {
    if (text[p] == '\0') {
      const size_t n = std::min<size_t>(6, text.size() - p);
      out.append(text.substr(p, n));
      p += 6;
      continue;
    }
    const std::string_view pair = text.substr(p, 2);
    if (IsBig5Char(pair)) {
      const int i = Big5Index(pair);
      if (i >= 0 && i < kBig5ToGbCount) {
        out += CodeToPair(Big5ToGbTable[i]);
        p += 2;
        continue;
      }
    }
    out += text[p];
    p += 1;
  }
  return out;
}

bool SetGbToBig5Entry(int64_t index, int64_t code) {
  if (index < 0 || index >= kGbToBig5Count || code < 0 || code > 0xFFFF) return false;
  GbToBig5Table[index] = static_cast<uint16_t>(code);
  return true;
}

bool SetBig5ToGbEntry(int64_t index, int64_t code) {
  if (index < 0 || index >= kBig5ToGbCount) return false;
  Big5ToGbTable[index] = (code < 0 || code > 0xFFFF) ? kNoCounterpart : static_cast<uint16_t>(code);
  return true;
}

int64_t HexToInt(std::string_view text) {
  int64_t result = 0;
  for (char ch : text) {
    int digit;
    if (ch >= '0' && ch <= '9') digit = ch - '0';
    else if (ch >= 'A' && ch <= 'F') digit = ch - 55;
    else return 0;
    // Capping at every digit keeps result * 16 + digit inside 64 bits however long the text is.
    // "A1BC" runs 10, 161, 2587, 41404.
    result = std::min<int64_t>(result * 16 + digit, 0x7FFFFFFF);
  }
  return result;
}
