// The free-standing routines of the sea: the little-endian fields of sea
// messages, the projection between the map plane and the tilted space in
// which shots fly, the eight-way direction and compass heading between two
// points, the names and safe areas of the sea maps, and the progress bar of
// the shipyard and the sailing panel.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/qm_bytes.h"
#include "graphics/widgets/qm_object.h"

// Character 1 + 256 x character 2; a shorter text is a range error.
uint16_t UnpackWord(std::string_view s);
// Characters 1..4, low byte first; a shorter text is a range error.
int32_t UnpackLong(std::string_view s);
// out = M x in, M the rotation about the x axis by 60 degrees.
void WorldToScreen(float x, float y, float z, float& sx, float& sy, float& sz);
// The ground-plane point (z = 0) that WorldToScreen maps onto (sx, sy).
void ScreenToWorld(float sx, float sy, float& x, float& y, float& z);

namespace Drel_SeaBoat {

// Two bytes, low first (the program's packer, base/qm_bytes.h); a value
// above 65535 is a range error.
std::string PackWord(uint32_t w);
using ::PackLong;
// The direction code 0..7 (0 up, counter-clockwise) from (x0, y0) toward
// (x1, y1); a target on a sector border belongs to the clockwise neighbour,
// a target equal to the start gives 4.
uint8_t DirectionTo(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The compass heading 0..359 (0 up, clockwise); direction must be the
// DirectionTo of the same points.
uint16_t HeadingTo(uint8_t direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// round(100 tan k) for k = 1..89 and 65535 at 90 (entry 0 unused).
const std::array<uint16_t, 91>& TangentTable();
// Entry k = -sin(k degrees), k = 0..360.
void BuildSineTable();
extern std::array<double, 361> SineTable;
// Position 1..10 of a numeral text, 0 if absent.
int32_t NumeralIndex(std::string_view s);
// The point lies in the safe area of the map (maps without one have none).
bool InSafeArea(int32_t mapId, int32_t x, int32_t y);
// The display name of a sea map ("" for other maps).
std::string SeaZoneName(int32_t mapId);

}  // namespace Drel_SeaBoat

// The progress bar of the shipyard (kind 3) and the sailing panel (kind 4).
class TDrel_TimeBar : public TObject {
 public:
  struct Rect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  Rect FrameRect;
  Rect FillRect;
  Rect RestRect;
  uint32_t StartTime = 0;
  uint32_t Elapsed = 0;
  uint16_t Duration = 0;
  uint8_t Kind = 0;
  int32_t Width = 0;
  int32_t Advance = 0;
  int32_t Picture1 = -1;
  int32_t Picture2 = -1;
  int32_t FillStart = 0;
  double Rate = 0;
  uint8_t Finished = 0;

  // The picture kinds use neither colour.
  void Start(uint8_t kind, const Rect& bar, const Rect& frame, uint16_t frameColour, uint16_t barColour,
             uint16_t seconds);
  void Update();
  // Updates, then draws onto the game surface (through the widget canvas).
  void Draw();
};
