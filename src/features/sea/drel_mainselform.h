// The docks' service menu: kind 1 the shipyard (new ship, refit, repair),
// kind 2 the harbour (take a ship out, buy, sell, supplies, consignment) or
// the supply dock, kind 3 the ship market (the ships players offer, filled
// by the server). A row sends a dock request or opens a follow-up window.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/sea/drel_shipitems.h"
#include "graphics/widgets/qm_grbasic.h"

class TDrel_ScrollBar;

class TDrel_MainSelForm : public Tqm_Form {
 public:
  TDrel_MainSelForm(uint8_t kind, uint8_t buttonSet);
  ~TDrel_MainSelForm() override;
  void ShowMenu(const std::string& payload);
  // Appends one market entry (a truncated entry adds nothing).
  void AddMarketEntry(const std::string& payload);
  void RemoveMarketEntry(const std::string& payload);
  std::string ShipItemName(uint8_t partId) const { return ShipItems.PartName(partId); }
  void OnShipNameEntered(bool ok, const std::string& text);
  void OnBoughtShipNamed(bool ok, const std::string& text);
  // The buy button of an offered ship's details page: the picked line must
  // still be the ship the details were asked for; then its new name is
  // asked, else "船已售出" and the details page closes.
  void BuyPickedShip();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The row under a screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Act(int32_t row);
  // The name part of a market line (its first 16 bytes, blanks trimmed).
  static std::string MarketLineName(const std::string& line);

  uint8_t Kind = 0, RowPitch = 0, ButtonSet = 0, FirstRowTop = 0;
  uint16_t NormalColor = 0, HoverTextColor = 0, HoverBackColor = 0;
  TDrel_ScrollBar* ScrollBar = nullptr;
  ShipItemTable ShipItems;
  std::vector<int32_t> NameLengths, Ids, Prices;
  std::vector<std::string> Lines;
  int32_t Selected = -1;
  uint8_t PickedId = 0;
  std::string PickedName;
  int32_t Picture = -1;

 private:
  // Reads one entry from the front of the rest; false (nothing added) for a
  // truncated entry.
  bool ReadMarketEntry(std::string_view& rest);
};

// Opens a dock menu of the kind and button set (nothing while one is open
// unless it is replaced: a market list replaces an open menu).
void OpenMainSelForm(uint8_t kind, uint8_t buttonSet, const std::string& payload);
// Closes the open dock menu (the market tells the server).
void CloseMainSelForm();
