#include "base/qm_linebreak.h"

#include <array>
#include <vector>

namespace {

// The full-width closing marks of GBK text.
constexpr std::array<std::string_view, 22> kFullClosingMarks = {"。", "，", "、", "！", "？", "；", "：", "」",
                                                                "』", "）", "】", "》", "〉", "”",  "’",  "…",
                                                                "．", "〕", "｝", "］", "～", "·"};
// Their ASCII twins.
constexpr std::string_view kAsciiClosingMarks = ".,!?;:)]}";

// Flags the bytes that start a closing mark (a full-width mark's
// first byte, or an ASCII mark itself): text is broken per character, and
// most characters are turned away by this one look.
constexpr std::array<bool, 256> kMarkLeads = [] {
  std::array<bool, 256> leads{};
  for (std::string_view mark : kFullClosingMarks) leads[static_cast<unsigned char>(mark[0])] = true;
  for (char mark : kAsciiClosingMarks) leads[static_cast<unsigned char>(mark)] = true;
  return leads;
}();

}  // namespace

size_t CharacterBytesAt(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  return static_cast<unsigned char>(text[pos]) >= 0x80 && pos + 1 < text.size() ? 2 : 1;
}

bool IsClosingMark(std::string_view text, size_t pos) {
  if (pos >= text.size() || !kMarkLeads[static_cast<unsigned char>(text[pos])]) return false;
  const size_t n = CharacterBytesAt(text, pos);
  if (n == 1) return kAsciiClosingMarks.find(text[pos]) != std::string_view::npos;
  if (n != 2) return false;
  const std::string_view c = text.substr(pos, 2);
  for (std::string_view mark : kFullClosingMarks)
    if (mark == c) return true;
  return false;
}

size_t KeepClosingMarks(std::string_view text, size_t cut, size_t floor) {
  if (cut >= text.size() || !IsClosingMark(text, cut)) return cut;
  // The character starts before the cut, walked from the start of the text
  // (a trail byte may look like a lead byte, so no walking backwards).
  std::vector<size_t> starts;
  size_t p = 0;
  while (p < cut) {
    starts.push_back(p);
    p += CharacterBytesAt(text, p);
  }
  if (p != cut) return cut;  // the cut splits a character
  // Back over the closing marks before the cut, then over the character they
  // follow.
  while (!starts.empty() && IsClosingMark(text, starts.back())) starts.pop_back();
  if (starts.empty()) return cut;  // the line is marks only: it keeps them
  const size_t moved = starts.back();
  return moved <= floor ? cut : moved;
}

size_t KeepClosingMarksAfterIndent(std::string_view text, size_t cut) {
  const size_t indent = text.find_first_not_of(' ');
  return KeepClosingMarks(text, cut, indent == std::string_view::npos ? text.size() : indent);
}
