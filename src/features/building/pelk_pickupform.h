// The home's command menu: a title and a column of numbered commands. The
// home handle's menu mode when the window is made picks the menu: 0 grant
// permission, 1 withdraw it, 2 the signboard, 3 a furniture piece's use,
// 4 the house tax of an own house, 5 what to do with an own empty plot.
// Every command closes the menu.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TPelk_PickUpForm : public Tqm_Form {
 public:
  static constexpr uint16_t kHouseDeedItem = 40840;
  static constexpr uint16_t kTaxItem = 63063;

  // Builds the menu of the current menu mode (frame and close button).
  TPelk_PickUpForm();
  ~TPelk_PickUpForm() override;

  // Makes the window active and modal.
  void ShowModal();
  // Clears the inventory's tax-item flag; modal off, out of the window
  // manager, freed at the next tick, the instance cleared.
  void Close();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The title and the lines of a menu mode (menu 4 lists the addresses of
  // the own houses, an empty line for a record without a house).
  static std::string Title(uint8_t mode);
  static std::vector<std::string> Lines(uint8_t mode);
  static int32_t LineStep(uint8_t mode) { return mode == 2 || mode == 3 ? 23 : 25; }
  // The line under a window-relative point; -1 none.
  int32_t LineAt(int32_t x, int32_t y) const;
  // Runs line i of the menu (then closes it).
  void RunLine(int32_t line);
  // The first slot of the third bag holding the item; -1 none.
  static int32_t FindRoleItem(uint16_t itemId);
  // Sets the house-deed flag when the third bag holds the deed of the house
  // of that map and plot.
  void CheckHouseDeed(uint16_t map, uint8_t plot);

  uint8_t Mode = 0;
  int32_t PlotCount = 0;   // own-plot records in use
  int32_t HouseCount = 0;  // own-plot records with a house
  uint8_t HouseDeed = 0;
  int32_t Frame = -1;
  Tqm_Button* CloseButton = nullptr;

 private:
  // The command of a line (RunLine closes the menu after it).
  void Command(int32_t line);
  // Line of the house-tax menu; byItem: the menu came from the tax item.
  void PayHouseTax(int32_t line, bool byItem);
  bool closed_ = false;
};

// Sets the menu mode, makes the menu (registered with the window manager)
// when there is none and shows it.
TPelk_PickUpForm& OpenHomeMenu(uint8_t mode);
