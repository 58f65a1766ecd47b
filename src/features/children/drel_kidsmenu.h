// The children menu: opened by a click on the own child; twelve commands
// open the pages of the child care window and the child's lists, rename the
// child, ask for its skill list and hand it to the spouse. One instance
// while it is open.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_CloseButton;

class TDrel_KidsMenu : public Tqm_Form {
 public:
  TDrel_KidsMenu();
  ~TDrel_KidsMenu() override;

  // Opens the menu unless a modal window or a menu exists; notes a child
  // that works a skill. True when it opened.
  static bool Open();

  void ShowMenu();
  void CloseClick();
  // The command (1..12) of the button under a screen point; 0 for none.
  int32_t CommandAt(int32_t x, int32_t y) const;
  void RunCommand(int32_t command);
  void RenameAnswer(bool confirmed, const std::string& text);
  // The map pick of command 12: the character under the mouse.
  static void PickNanny();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  Tqm_CloseButton* CloseButton = nullptr;
  int32_t TitlePicture = -1, ButtonPicture = -1, Background = -1;
  std::vector<std::string> Labels;
};
