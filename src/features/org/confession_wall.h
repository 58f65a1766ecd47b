// The confession wall: the NPC's four-row menu, the ranking with its
// pop-up of the whole confession, the list to cheer from, and deleting the
// own confession. The records are those of the mail tables (code 189
// sub-code 63), read field by field with every text cut to its field.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TDrel_Form;

struct ConfessionRankRec {
  int32_t Popularity = 0;
  int32_t Id = 0;  // 0: an empty record
  std::string Confessor, Content, Target, Reply, Title;
};

struct ConfessionListRec {
  int32_t Id = 0;  // 0: an empty record
  std::string Confessor, Target;
  uint16_t Cheers = 0;
};

// Record i (0-based) of the ranking (100) and of the list (1000); an empty
// record outside them.
ConfessionRankRec ConfessionRankAt(int32_t i);
ConfessionListRec ConfessionListAt(int32_t i);

// Cuts a text into lines: walking from its first byte (a byte above 127
// with the next one as one character), a line ends as soon as it holds 25
// bytes or more; the rest is the last line when not empty.
std::vector<std::string> WrapConfessionText(const std::string& text);
inline constexpr size_t kConfessionLineBytes = 25;

// The lines of the pop-up for ranking record i.
std::vector<std::string> ConfessionPopLines(const ConfessionRankRec& r);

// Installs the menu's row handler on the shown menu.
void AttachConfessionMenu(TDrel_Form& menu);
void ConfessionMenuChosen(TDrel_Form& form, int32_t row);
void ConfessionRankHover(TDrel_Form& form, int32_t index);
void ConfessionCheerChosen(TDrel_Form& form, int32_t row);
void ConfessionCheerConfirmed(bool ok, int32_t id);
void ConfessionDeleteConfirmed(bool ok);

inline constexpr uint16_t kConfessionItem = 37280;
inline constexpr uint16_t kConfessionBarItem = 64588;
inline constexpr uint16_t kCheerToken = 64589;
inline constexpr const char* kConfessionMailTitle = "情人节告白信";
