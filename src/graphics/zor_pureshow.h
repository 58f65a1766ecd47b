// The status animation of a battle fighter: when a fighter gains one of a
// set of status codes, a short badge (picture "048", a vertical strip of
// 150 x 150 cells) plays above it with a blinking status text, one cell
// every 20 ms, 17 cells in all. The state of each fighter lives in a table
// of 500 entries keyed by the fighter's id; one timer serves them all.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/qm_wextime.h"
#include "graphics/kernels.h"
#include "graphics/mem8bit.h"

// A picture of the skill picture archives with the cell to draw.
class TMyImage1 {
 public:
  // Searches the name in pic\KongFu2.mrg, KongFu9, 8, 7, 6, 5, 4, 3 and
  // pic\KongFu.mrg (the skill manager's archives) and loads the first hit;
  // no hit, or no skill manager, leaves it without a picture.
  explicit TMyImage1(const std::string& name);
  TRect Source{};
  Tqm_Mem8bit Picture;
};

// What one fighter's status animation draws in a frame.
struct PureShowFrame {
  bool Shown = false;     // the animation ran this frame
  bool Image = false;     // the badge cell is drawn
  int32_t ImageX = 0, ImageY = 0;
  std::string Text;       // empty: no text
  int32_t TextX = 0, TextY = 0;
  uint16_t TextColour = 0;
};

class TZOR_PureShow {
 public:
  static constexpr int32_t kEntries = 500;
  static constexpr uint32_t kLastFrame = 17;
  struct Entry {
    uint32_t Id = 0;
    uint32_t Frame = 0;
  };

  TZOR_PureShow();
  // One frame of the fighter's animation at anchor (x, y): mode 2 plays
  // status code A, mode 3 status code B. When the animation has shown its
  // last cell the fighter's entry is freed and its code (A or B) cleared.
  PureShowFrame Draw(int32_t mode, int32_t x, int32_t y, uint32_t fighterId, uint8_t& codeA, uint8_t& codeB);
  // The status text of code A (empty for a code without one).
  static std::string StatusText(uint8_t code);
  // The fighter's entry (null when it has none).
  const Entry* EntryOf(uint32_t fighterId) const;

  WexTime Timer;
  TMyImage1 Image;
  std::array<Entry, kEntries> Entries{};

 private:
  // The shared frame step for an entry; sets the badge cell.
  void Step(Entry& e);
};

// The status animation; made by the first skill-effect request, freed with
// the battle.
extern TZOR_PureShow* PureShow;
void FreePureShow();
