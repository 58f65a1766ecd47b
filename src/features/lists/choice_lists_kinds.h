// What the local choice lists share: the window's set-up for a kind
// and the builders of the kinds, grouped by feature.
#pragma once
#include <cstdint>
#include <string>

class TDrel_Form;

namespace choice_lists {

struct ChoiceFrame {
  int32_t left, top, width, height;
  const char* picture;
};

// The six frames of the lists: left, top, width, height (each the size of
// its picture).
inline constexpr ChoiceFrame kFrameA{280, 150, 353, 217, "amuse21"};
inline constexpr ChoiceFrame kFrameB{285, 85, 295, 326, "cwugon2"};
inline constexpr ChoiceFrame kFrameC{290, 115, 274, 184, "cwugon1"};
inline constexpr ChoiceFrame kFrameD{280, 120, 290, 340, "child02"};
inline constexpr ChoiceFrame kFrameE{282, 100, 464, 325, "maze"};
inline constexpr ChoiceFrame kFrameF{150, 50, 570, 449, "lote06"};

// The window set up for a kind: its frame and picture (this resets a hidden
// window), title, colours, row offset, title font, header line and, for the
// kinds that keep one, the context -1. Kinds 1..46 only.
TDrel_Form& BeginChoice(uint8_t kind);
// The display mode of a kind (1 all rows, 2 a scrolled list).
uint8_t ChoiceMode(uint8_t kind);
// A decimal text as a number; false (value unchanged) for any other text.
bool ParseDecimal(const std::string& text, int32_t& value);
// The same into the window's user value (left as it was when text is no number).
void ParseUserValue(const std::string& text, TDrel_Form& form);

// The builders: true when the kind is theirs (and shown).
bool ShowRewardList(uint8_t kind, const std::string& text);
bool ShowTravelList(uint8_t kind, const std::string& text);
bool ShowStorageList(uint8_t kind, const std::string& text);
bool ShowWeaponList(uint8_t kind, const std::string& text);

}  // namespace choice_lists
