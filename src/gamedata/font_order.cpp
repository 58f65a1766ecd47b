/*
 * Loads two scrambled text files that fill the GB to Big5 and Big5 to GB conversion tables.
 * LoadFontOrderFiles reads both, unscrambles them and passes each to ApplyFontOrderText, which
 * stores one table entry per line. Bad lines are reported through the optional log and skipped, so
 * they do not make the load fail.
 */
#include "gamedata/font_order.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "gamedata/gb_big5.h"
#include "platform/paths.h"

namespace {

std::string Format(const char* pattern, const std::string& file) {
  std::string out;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      out += file;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

// Fields are separated by runs of commas, spaces or tabs, and empty ones are never produced: "12,,
// A1B2" gives "12" and "A1B2".
std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::string cur;
  bool any = false;
  for (char c : line) {
    if (c == ',' || c == ' ' || c == '\t') {
      if (any) fields.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) fields.push_back(cur);
  return fields;
}

// Decimal index; -1 for a text that is not a number (the setter refuses it).
int64_t ParseIndex(const std::string& s) {
  // The limit of nine digits keeps the result below one billion, so the sum cannot overflow.
  if (s.empty() || s.size() > 9) return -1;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

// Line ends pass through unchanged so that the text can still be split into lines. A second pass
// restores the text as long as no other byte was turned into CR or LF.
std::string ScrambleFontOrder(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c != '\r' && c != '\n') c = static_cast<char>(static_cast<uint8_t>(c) ^ kFontOrderKey);
  return out;
}

int ApplyFontOrderText(std::string_view content, bool big5, const std::string& fileName, const FontOrderLog& log) {
  int stored = 0;
  int lineNo = 0;
  size_t pos = 0;
  while (pos < content.size()) {
    size_t end = content.find('\n', pos);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(pos, end - pos);
    pos = end + 1;
    // Counted before any check, so logged numbers start at 1 and include the skipped lines.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto fields = SplitFields(line);
    // Blank lines end up here too, while fields after the second are ignored.
    if (fields.size() < 2) {
      if (log) log(Format("Qo_Read(%s) SpitCount > 2", fileName));
      continue;
    }
    std::string hex = fields[1];
    for (char& c : hex)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    const int64_t index = ParseIndex(fields[0]);
    const int64_t code = HexToInt(hex);
    const bool ok = big5 ? SetBig5ToGbEntry(index, code) : SetGbToBig5Entry(index, code);
    if (ok) {
      ++stored;
    } else if (log) {
      char buf[160];
      // The patterns start with ")" because the file name is put in front afterwards, which keeps
      // a name of any length out of the fixed buffer.
      std::snprintf(buf, sizeof buf, big5 ? ") AddBID5Order is Error!(fileindex=%d, GBOrder[%lld]=%lld)"
                                          : ") AddGBOrder is Error!(fileindex=%d, GBOrder[%lld]=%lld)",
                    lineNo, static_cast<long long>(index), static_cast<long long>(code));
      log("Qo_Read(" + fileName + buf);
    }
  }
  return stored;
}

bool LoadFontOrderFiles(const std::string& folder, const FontOrderLog& log) {
  const std::string gbPath = platform::ResolvePath(folder, kFontOrderGbFile);
  const std::string big5Path = platform::ResolvePath(folder, kFontOrderBig5File);
  std::string gbText, big5Text;
  bool ok = true;
  // Both files are read before either is applied, so a missing one leaves both conversion tables
  // untouched.
  if (gbPath.empty() || !ReadFile(gbPath, &gbText)) ok = false;
  if (big5Path.empty() || !ReadFile(big5Path, &big5Text)) ok = false;
  // Either file missing: one line, naming the first file.
  if (!ok) {
    if (log) log(Format("Qo_Read(%s) -> Do Not Find File!", kFontOrderGbFile));
    return false;
  }
  // The flag picks the table: false fills GB to Big5, true fills Big5 to GB. The stored counts are
  // dropped, so true means only that both files were read.
  ApplyFontOrderText(ScrambleFontOrder(gbText), false, kFontOrderGbFile, log);
  ApplyFontOrderText(ScrambleFontOrder(big5Text), true, kFontOrderBig5File, log);
  return true;
}
