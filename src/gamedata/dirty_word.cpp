/*
 * Keeps a list of words loaded from a scrambled file and finds or masks them in text by plain byte
 * comparison. LoadFromFile splits the raw bytes into lines, unscrambles each one and appends it
 * through Add. List order matters, because masking stops after the first word that occurs.
 */
#include "gamedata/dirty_word.h"

#include "gamedata/data_file.h"
#include "gamedata/file_keys.h"

namespace gamedata {

std::unique_ptr<NJL_DirtyWord> BannedWordList = std::make_unique<NJL_DirtyWord>();

std::string UnscrambleLine(std::string_view line) {
  std::string out(line);
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ keys::kDirtyWord);
  return out;
}

// Appends without clearing, so loading twice lists each word twice unless Clear is called in
// between.
void NJL_DirtyWord::LoadFromFile(const std::string& path) {
  auto bytes = ReadDataFile(path);
  if (!bytes) return;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The file's line ends are plain CR LF or LF (only the words are scrambled).
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Add(UnscrambleLine(line));
  }
}

void NJL_DirtyWord::Add(std::string_view word) { words_.emplace_back(word); }

bool NJL_DirtyWord::Contains(std::string_view text) const {
  for (const std::string& w : words_)
    if (!w.empty() && text.find(w) != std::string_view::npos) return true;
  return false;
}

std::string NJL_DirtyWord::MaskText(std::string_view text) const {
  for (const std::string& w : words_) {
    // The test for an empty word is essential: it would be found at every position, and the loop
    // below would never advance pos.
    if (w.empty() || text.find(w) == std::string_view::npos) continue;
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    // The search resumes behind each match, so matches never overlap: masking "ab" turns "abcab"
    // into "**c**", and masking "aa" turns "aaa" into "**a".
    for (std::size_t at; (at = text.find(w, pos)) != std::string_view::npos; pos = at + w.size()) {
      out.append(text.substr(pos, at - pos));
      out.append("**");
    }
    out.append(text.substr(pos));
    return out;
  }
  return std::string(text);
}

std::string MaskText(std::string_view text) {
  return BannedWordList ? BannedWordList->MaskText(text) : std::string(text);
}

}  // namespace gamedata
