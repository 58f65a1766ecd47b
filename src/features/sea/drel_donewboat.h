// The new ship window of the shipyard: the six buildable ship kinds; the
// kind under the mouse shows its picture and what it needs (money, up to
// three materials, fishing and craftsman levels). A click checks the own
// role; the player names the ship and the building request (0x9C 0x01)
// goes out, the shipyard model made when there is none.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

struct NewShipRequirement {
  uint16_t Money = 0;  // in units of 10,000
  uint16_t Item1 = 0;
  std::string Item1Name;
  uint8_t Count1 = 0;
  uint16_t Item2 = 0;
  std::string Item2Name;
  uint8_t Count2 = 0;
  uint16_t Item3 = 0;
  std::string Item3Name;
  uint8_t Count3 = 0;
  uint8_t FishingLevel = 0, CraftsmanLevel = 0, Durability = 0, CrewLimit = 0;
};

class TDrel_DoNewBoat : public Tqm_Form {
 public:
  TDrel_DoNewBoat();
  ~TDrel_DoNewBoat() override;
  void Show();
  bool CanBuild();
  void OnNameEntered(bool ok, const std::string& text);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The row (0-based) under a screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;

  uint8_t RowPitch = 26, FirstRowTop = 90;
  int32_t Selected = -1;
  std::vector<std::string> Names;
  std::vector<int32_t> RowLefts;
  int8_t HoverRow = -1;
  int32_t Picture = -1, StripPicture = -1;
  std::array<NewShipRequirement, 7> Requirements{};  // 1..6
};

void OpenDoNewBoat();
void CloseDoNewBoat();
