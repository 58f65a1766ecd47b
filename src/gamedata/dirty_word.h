// The banned-word list: words of Dat\DirtyWord.Dat (one scrambled word a
// line) tested against, or masked out of, the texts players type for others.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

// Line with every byte combined by exclusive or with the file's key (its own
// inverse: the same routine writes the file).
std::string UnscrambleLine(std::string_view line);

class NJL_DirtyWord {
 public:
  // Reads the file line by line (CR LF or LF) if it exists; a missing file
  // leaves the list as it is, silently.
  void LoadFromFile(const std::string& path);
  // Appends a copy of word (an empty word is kept and never matches).
  void Add(std::string_view word);
  // True when any listed word occurs in text as a byte substring.
  bool Contains(std::string_view text) const;
  // Text with every occurrence of the first listed word that occurs in it
  // replaced by "**"; text unchanged when none occurs.
  std::string MaskText(std::string_view text) const;

  const std::vector<std::string>& Words() const { return words_; }
  void Clear() { words_.clear(); }

 private:
  std::vector<std::string> words_;
};

// The program's banned-word list, created at start and filled by the main
// window's creation from Dat\DirtyWord.Dat.
extern std::unique_ptr<NJL_DirtyWord> BannedWordList;

// MaskText of the program's list (text unchanged when there is no list).
std::string MaskText(std::string_view text);

}  // namespace gamedata
