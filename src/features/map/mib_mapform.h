// The world map: a full-screen overlay (Ctrl+M) showing an 800 x 600 view of
// the painted world made of nine sheets, with the place labels, four fixed
// marks, the blinking own marker, the places the server marks when the map
// opens (received code 149) and, for a minute after a person search, the
// place where the person was found. Four arrows move the view by half a
// screen; until one is pressed the view follows the own map. The window
// manager shows and hides it; all its work is in Draw.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

// A point of the world picture.
struct TWorldPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TWorldPoint&) const = default;
};

// The fixed world map tables: the view that shows a map, and where a map (and
// a position on the large outdoor maps) lies on the world picture.
namespace worldmap {

// The view (column, row) for the map; a rule that gives only a column leaves
// the row as passed in. Unknown maps leave both.
void ChooseView(uint8_t sceneKind, uint16_t map, int32_t& column, int32_t& row);
// The view origin on the world picture.
TWorldPoint ViewOrigin(int32_t column, int32_t row);
// The own marker: in scene kind 0 from the position (x, y) on the map.
std::optional<TWorldPoint> OwnPoint(uint8_t sceneKind, uint16_t map, int32_t x, int32_t y);
// A server mark (map, x, y).
std::optional<TWorldPoint> MarkPoint(uint16_t map, uint16_t x, uint16_t y);
// The located person (before the marker's own offset of 5).
std::optional<TWorldPoint> LocatedPoint(uint16_t map, int32_t x, int32_t y);

struct Sheet {
  const char* Name;
  int32_t X, Y;  // screen position
};
// The sheets drawn for a view, in drawing order (count returned).
int32_t ViewSheets(int32_t column, int32_t row, std::array<Sheet, 3>& out);

struct Label {
  uint8_t Table;  // 0 places, 1 villages, 2 caves, 3 scene names
  uint16_t Entry;
  int32_t X, Y;
  uint16_t Colour;
};
inline constexpr int32_t kLabelCount = 76;
extern const std::array<Label, kLabelCount> Labels;

}  // namespace worldmap

class TMib_MapForm : public Tqm_Form {
 public:
  static constexpr int32_t kMarkCount = 10;
  static constexpr uint32_t kLocatedShowTime = 60000;  // ms

  TMib_MapForm();

  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;

  void ScrollLeft();
  void ScrollRight();
  void ScrollUp();
  void ScrollDown();
  // The view from the current map (every frame until an arrow is pressed).
  void ChooseView();
  void DrawSheets();
  void DrawLabels(int32_t ox, int32_t oy);
  void DrawMarks();
  void DrawLocated();
  // Decides once per opening whether the second map window takes over: in
  // scene kind 1 on the maps of the hundreds 0, 13, 28, 33, 81 and 82 when
  // that window has the map.
  void CheckSpecialMap();

  int32_t OwnMarkerPicture = -1;
  int32_t MarkPicture = -1;
  int32_t LocatedPicture = -1;
  int32_t ViewColumn = 0;
  int32_t ViewRow = 0;
  uint8_t ColumnCount = 4;
  uint8_t RowCount = 2;
  uint8_t ViewChosen = 0;
  uint8_t Blink = 0;
  // The places the server marks (map number, x, y); the first MarkCount hold.
  struct Mark {
    uint16_t Id = 0, A = 0, B = 0;
  };
  std::array<Mark, kMarkCount> Marks{};
  uint8_t MarkCount = 0;
  // 0 not decided for this opening, 1 the world map, 2 handed over to the
  // second map window.
  uint8_t HandOver = 0;
  Tqm_Button* LeftButton = nullptr;
  Tqm_Button* RightButton = nullptr;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
};

// The picture offset of the maps the world map does not place itself, from
// the position (x, y) in map-picture units; false for any other map.
bool SpecialMapOffset(uint16_t map, int32_t x, int32_t y, TWorldPoint& offset);
