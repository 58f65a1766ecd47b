// A text written in firework letters over the map, and the table of the ten
// running ones. The map view's wedding celebration starts its blessing here.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TDrel_LetCharFire {
 public:
  // The table slot 1..10 the show runs in.
  int32_t Slot = 0;
  // Kind 1 or 2 and the map point the letters start from.
  uint8_t Kind = 0;
  int32_t X = 0, Y = 0;
  // The letters' speed and style (1 or 2) and the text (GBK).
  uint8_t Speed = 0;
  uint8_t Style = 0;
  std::string Text;

  void Setup(uint8_t kind, int32_t x, int32_t y) {
    Kind = kind;
    X = x;
    Y = y;
  }
  void SetText(uint8_t speed, uint8_t style, const std::string& text) {
    Speed = speed;
    Style = style;
    Text = text;
  }
};

// The running firework texts: slots 1..10 (at 0..9) with their text
// lengths, and whether any runs.
struct Tqm_FireTextShows {
  uint8_t Active = 0;
  std::array<uint32_t, 10> Lengths{};
  std::array<std::unique_ptr<TDrel_LetCharFire>, 10> Shows;
  // The first free slot's index 0..9, or -1 when all ten run.
  int32_t FirstFree() const {
    for (size_t i = 0; i < Shows.size(); ++i)
      if (!Shows[i]) return static_cast<int32_t>(i);
    return -1;
  }
  void Clear() {
    for (auto& s : Shows) s.reset();
    Lengths = {};
    Active = 0;
  }
};

// The firework texts over the map (empty outside a celebration or show).
extern Tqm_FireTextShows FireTextShows;
