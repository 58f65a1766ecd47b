// The treasure map: where the treasure of a map lies (a sea map and a spot
// on it) and, when the own character stands within 200 pixels of the spot
// on that map, the question whether to dig now. Opened by the server with
// the spot (mode 0: the dig is a request) or by the treasure-map item with
// its fixed spot (mode 1: the dig uses the item).
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TDrel_Treasure : public Tqm_Form {
 public:
  TDrel_Treasure();

  // The spot (the sea map 9800 + zone, x and y in map pixels) kept, the
  // question built, the window made active and modal.
  void Show(uint16_t map, uint16_t x, uint16_t y, uint8_t mode);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // With the can-dig flag: mode 1 uses the item, mode 0 sends the dig
  // request; the window closes either way.
  void OkClick();
  void CancelClick() { Close(); }
  void Close();

  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  uint16_t MapNo = 0;  // after Show: the zone number
  uint16_t X = 0, Y = 0;
  std::string Question;
  uint8_t CanDig = 0;
  uint8_t Mode = 0;

 private:
  int32_t Background = -1;
};

// The openers: nothing while the window is open.
void OpenTreasureMap(uint16_t map, uint16_t x, uint16_t y, uint8_t mode);
