/*
 * Reads and edits ini text by breaking the file into lines that keep their raw text beside the
 * parsed name and value. A read method parses the held reading if there is one, else the file as
 * it is now, and answers from the lines it finds. A write method drops the held reading, loads the
 * file afresh, changes only the lines concerned and saves the joined text, so comments and unknown
 * lines survive. Lookups use the first section of a name and the first entry of a key in it, while
 * the two removing methods also take out the repeats.
 */
#include "platform/ini.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/file_write.h"

namespace platform {
namespace {

// Other covers blank lines, comments and text without a key: lookups pass over them, yet Save
// writes them back.
enum class LineKind { Other, Section, Entry };

// Save writes raw alone; name and value serve lookups. To change a line, build a new one with
// ParseLine, since setting value by itself would never reach the file.
struct Line {
  std::string raw;      // without its line break
  LineKind kind = LineKind::Other;
  std::string name;     // section name or key, trimmed
  std::string value;    // entry value, trimmed, quotes removed
};

struct Document {
  std::vector<Line> lines;
  std::string newline = "\r\n";
  // Tells a missing file from an empty one, as bytes is empty for both.
  bool existed = false;
  std::string bytes;  // the file as read
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// Lengths are compared in bytes before any folding, so names of different sizes never match.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  return UpperCaseGbk(a) == UpperCaseGbk(b);
}

// Comment marks count only at the start of the trimmed line: "a=1;x" has the value "1;x".
Line ParseLine(std::string raw) {
  Line l;
  l.raw = std::move(raw);
  const std::string t = Trim(l.raw);
  if (t.empty() || t[0] == ';' || t[0] == '#') return l;
  if (t[0] == '[') {
    const size_t close = t.find(']');
    l.kind = LineKind::Section;
    // "[ Main ] x" gives the name "Main"; what follows the bracket lives on in raw only. Without a
    // closing bracket the rest of the line is the name.
    l.name = Trim(std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return l;
  }
  const size_t eq = t.find('=');
  if (eq == std::string::npos) return l;
  l.name = Trim(std::string_view(t).substr(0, eq));
  if (l.name.empty()) return l;
  l.kind = LineKind::Entry;
  // The split is at the first '=', so "a=b=c" is key "a" with value "b=c".
  std::string v = Trim(std::string_view(t).substr(eq + 1));
  // Trimming came first, so blanks inside the quotes are kept. The size test leaves a value of one
  // lone quote as it is.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  l.value = std::move(v);
  return l;
}

// A file that cannot be opened for whatever reason counts as missing. Binary mode keeps the line
// breaks as they are for Parse to judge.
IniFile::Reading Read(const std::string& path) {
  IniFile::Reading r;
  std::ifstream in(path, std::ios::binary);
  if (!in) return r;
  r.existed = true;
  r.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

Document Parse(IniFile::Reading r) {
  Document doc;
  if (!r.existed) return doc;
  doc.existed = true;
  doc.bytes = std::move(r.bytes);
  const std::string& data = doc.bytes;
  const size_t firstLf = data.find('\n');
  // The first line break decides for the whole file; a text without one gets "\r\n".
  doc.newline = (firstLf == std::string::npos || (firstLf > 0 && data[firstLf - 1] == '\r')) ? "\r\n" : "\n";
  size_t start = 0;
  // A break at the very end opens no further line: "a\nb\n" gives two lines, not three.
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    std::string raw = data.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    doc.lines.push_back(ParseLine(std::move(raw)));
    start = end + 1;
  }
  return doc;
}

Document Load(const std::string& path) { return Parse(Read(path)); }

// The document a read works on: the held reading, else the file now.
Document LoadFor(const std::string& path, const IniFile::Reading* reading) {
  // Parse takes its argument by value, so the held reading is copied and stays whole for the next
  // call.
  return reading ? Parse(*reading) : Load(path);
}

// Each line gets the document's break, the last one too, so mixed breaks become uniform and a
// missing final one is added.
bool Save(const std::string& path, const Document& doc) {
  std::string data;
  for (const auto& l : doc.lines) {
    data += l.raw;
    data += doc.newline;
  }
  // A file that already holds these bytes is left as it is.
  if (doc.existed && data == doc.bytes) return true;
  return WriteWholeFile(path, data);
}

// Index of the first header of the section, or npos.
size_t FindSection(const Document& doc, std::string_view section) {
  for (size_t i = 0; i < doc.lines.size(); ++i)
    if (doc.lines[i].kind == LineKind::Section && SameName(doc.lines[i].name, section)) return i;
  return std::string::npos;
}

// One past the last line of the section starting at header index h.
size_t SectionEnd(const Document& doc, size_t h) {
  size_t i = h + 1;
  while (i < doc.lines.size() && doc.lines[i].kind != LineKind::Section) ++i;
  return i;
}

// The result points into doc.lines: it holds only while doc lives and its lines are not added to
// or removed.
const Line* FindEntry(const Document& doc, std::string_view section, std::string_view key) {
  const size_t h = FindSection(doc, section);
  if (h == std::string::npos) return nullptr;
  const size_t end = SectionEnd(doc, h);
  for (size_t i = h + 1; i < end; ++i)
    if (doc.lines[i].kind == LineKind::Entry && SameName(doc.lines[i].name, key)) return &doc.lines[i];
  return nullptr;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// out is set only on success. Blanks are skipped in front but not behind, so "5 " is refused.
bool ParseIniInteger(std::string_view text, int32_t& out) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= text.size()) return false;
  uint64_t v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    // Checked after every digit, so v stays within 32 bits before the next multiplication and the
    // 64-bit sum cannot overflow.
    if (v > 0xFFFFFFFFull) return false;
  }
  if (hex) {
    uint32_t u = static_cast<uint32_t>(v);
    // Unsigned negation wraps, so "-$1" becomes 0xFFFFFFFF, which is -1.
    if (negative) u = 0u - u;
    out = static_cast<int32_t>(u);
    return true;
  }
  if (negative) {
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not. The
    // negation is done in 64 bits because that magnitude does not fit int32_t.
    if (v > 2147483648ull) return false;
    out = static_cast<int32_t>(-static_cast<int64_t>(v));
  } else {
    if (v > 2147483647ull) return false;
    out = static_cast<int32_t>(v);
  }
  return true;
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

IniFile IniFile::ReadOnce(std::string path) {
  IniFile ini(std::move(path));
  // A missing file is held as a reading too. Copies of the object share the reading, and a write
  // through one drops it for that one only.
  ini.reading_ = std::make_shared<const Reading>(Read(ini.path_));
  return ini;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const Document doc = LoadFor(path_, reading_.get());
  const Line* e = FindEntry(doc, section, key);
  return e ? e->value : std::string(def);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  const Document doc = LoadFor(path_, reading_.get());
  const Line* e = FindEntry(doc, section, key);
  int32_t v = 0;
  if (!e || !ParseIniInteger(e->value, v)) return def;
  return v;
}

// Words are no numbers here: a value of "true" or "yes" gives def.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key)) return false;
  if (section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos) return false;
  const size_t cut = value.find_first_of("\r\n");
  if (cut != std::string_view::npos) value = value.substr(0, cut);

  // The edit must start from the file as it is now, or a stale reading would undo changes made
  // since. Later reads through this object go to the disk.
  reading_.reset();
  Document doc = Load(path_);
  const size_t h = FindSection(doc, section);
  if (h == std::string::npos) {
    std::string head("[");
    head.append(section).append("]");
    doc.lines.push_back(ParseLine(head));
    std::string entry(key);
    entry.append("=").append(value);
    doc.lines.push_back(ParseLine(entry));
    return Save(path_, doc);
  }
  const size_t end = SectionEnd(doc, h);
  for (size_t i = h + 1; i < end; ++i) {
    Line& l = doc.lines[i];
    if (l.kind == LineKind::Entry && SameName(l.name, key)) {
      // The key keeps the spelling it has in the file, while blanks around '=' and old quotes go:
      // "Key = 5" becomes "Key=6".
      l = ParseLine(l.name + "=" + std::string(value));
      return Save(path_, doc);
    }
  }
  // Steps back over blank lines so that the gap before the next section stays below the new entry.
  // With the header at 3, an entry at 4 and a blank at 5, the new line goes in at 5; it never goes
  // above the header.
  size_t at = end;
  while (at > h + 1 && Trim(doc.lines[at - 1].raw).empty()) --at;
  doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at), ParseLine(std::string(key) + "=" + std::string(value)));
  return Save(path_, doc);
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> IniFile::ReadSections() const {
  const Document doc = LoadFor(path_, reading_.get());
  std::vector<std::string> out;
  for (const auto& l : doc.lines) {
    if (l.kind != LineKind::Section) continue;
    bool seen = false;
    for (const auto& s : out) seen = seen || SameName(s, l.name);
    if (!seen) out.push_back(l.name);
  }
  return out;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> out;
  // ParseLine ends a key at the first '=', so this cut gives back the exact key.
  for (auto& kv : ReadSectionValues(section)) out.push_back(kv.substr(0, kv.find('=')));
  return out;
}

// Of a repeated key the first entry counts, which is the one ReadString answers with.
std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) const {
  const Document doc = LoadFor(path_, reading_.get());
  std::vector<std::string> out, keys;
  const size_t h = FindSection(doc, section);
  if (h == std::string::npos) return out;
  const size_t end = SectionEnd(doc, h);
  for (size_t i = h + 1; i < end; ++i) {
    const Line& l = doc.lines[i];
    if (l.kind != LineKind::Entry) continue;
    bool seen = false;
    for (const auto& k : keys) seen = seen || SameName(k, l.name);
    if (seen) continue;
    keys.push_back(l.name);
    out.push_back(l.name + "=" + l.value);
  }
  return out;
}

bool IniFile::SectionExists(std::string_view section) const {
  return FindSection(LoadFor(path_, reading_.get()), section) != std::string::npos;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  const Document doc = LoadFor(path_, reading_.get());
  return FindEntry(doc, section, key) != nullptr;
}

bool IniFile::EraseSection(std::string_view section) {
  reading_.reset();
  Document doc = Load(path_);
  bool changed = false;
  // Every erase shifts the indexes, so the search starts anew. Each round removes at least a
  // header, so the loop ends.
  for (size_t h = FindSection(doc, section); h != std::string::npos; h = FindSection(doc, section)) {
    doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(h),
                    doc.lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(doc, h)));
    changed = true;
  }
  return changed ? Save(path_, doc) : true;
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  reading_.reset();
  Document doc = Load(path_);
  bool changed = false;
  bool inSection = false;
  for (size_t i = 0; i < doc.lines.size();) {
    const Line& l = doc.lines[i];
    if (l.kind == LineKind::Section) inSection = SameName(l.name, section);
    if (inSection && l.kind == LineKind::Entry && SameName(l.name, key)) {
      // The next line moves into index i, so i is not advanced here.
      doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    } else {
      ++i;
    }
  }
  return changed ? Save(path_, doc) : true;
}

}  // namespace platform
