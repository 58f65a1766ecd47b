// The attribute list of the game-master tools (a player's record, a
// battle-count summary, the players of the scene) and the special-function
// chooser that a pick in the scene-player list opens.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "assistant/wex_gmform.h"

class Tqm_Button;

class Wex_ShowAtrForm : public Wex_GmList {
 public:
  // What the lines list: only a list of the scene's players can be picked.
  enum class ListKind : uint8_t { Text, ScenePlayers };
  Wex_ShowAtrForm() : Wex_GmList(253) {}
  ~Wex_ShowAtrForm() override;

  std::vector<std::string> Lines;
  // The player id of each line of a scene-player list.
  std::vector<int32_t> LineIds;
  ListKind Kind = ListKind::Text;

  // The text lines, the first `shown` of them listed.
  void SetLines(std::vector<std::string> lines, int32_t shown);
  // Shows the window from its first line (a text list).
  void Open();

 protected:
  std::string RowText(int32_t index) const override;
  void OnPick(int32_t index) override;
};

// The attribute window (null until first used).
extern Wex_ShowAtrForm* ShowAtrForm;
// The window, made and added to the window manager when absent.
Wex_ShowAtrForm& EnsureShowAtrForm();
// Lists the characters on the own character's map (entry 6 of the GM window).
void ShowScenePlayers();

// The chooser: jump to the picked player or watch the player's battle.
class TZOR_SelForm : public Tqm_Form {
 public:
  TZOR_SelForm();
  ~TZOR_SelForm() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void ShowModal();
  void CloseClick();
  // The option (0, 1) under a screen point, -1 none.
  int32_t OptionAt(int32_t x, int32_t y) const;
  // The player picked in the scene-player list, the one the choice is for.
  int32_t PickedTarget = 0;
  // Closes the chooser without a choice.
  Tqm_Button* CloseButton = nullptr;
};

// The chooser (null unless a pick is waiting for its choice).
extern TZOR_SelForm* GmSelWindow;
