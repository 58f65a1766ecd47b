// The ship chooser: the player's ships that qualify for a dock service
// (refit, set sail, supplies, sale, repair, thunder bombs, consignment), as
// the server lists them; a click checks what the client can check, asks
// where the service needs it, and sends the service's request.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_SelReBuildShip : public Tqm_Form {
 public:
  TDrel_SelReBuildShip();
  ~TDrel_SelReBuildShip() override;
  // Reads the entries of the mode's layout (a truncated entry ends the
  // list), sets the title and shows the window.
  void ShowShips(uint8_t mode, const std::string& payload);
  void OnSellConfirmed(bool ok);
  void OnPriceEntered(bool ok, int32_t number);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The row (0-based) under a screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Act();
  // The title's verb of a mode 1..7.
  static const char* Verb(uint8_t mode);

  int32_t Selected = -1;  // 1-based
  uint8_t Mode = 0;
  std::vector<std::string> KindNames, ShipNames, ValueTexts;
  std::vector<int32_t> Kinds, Ids, Values, States;
  std::string Title;
  int32_t Picture = -1;
};

void OpenSelReBuildShip(uint8_t mode, const std::string& payload);
void CloseSelReBuildShip();
