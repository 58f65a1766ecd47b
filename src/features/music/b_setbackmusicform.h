// The background music window: six tunes and the scene's default; a click
// plays a row at once, OK asks and keeps the choice for the run (the kept
// choice is MusicChoice), closing plays what is kept again.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

inline constexpr int kMusicRows = 7;  // six tunes and the default (row 6)

class TB_SetBackMusicForm : public Tqm_Form {
 public:
  TB_SetBackMusicForm();
  int32_t Selected = -1;
  // Row r's rectangle in screen coordinates.
  TRect RowRect(int row) const;
  void SelectMusic(int row);
  void ConfirmMusic();
  void MusicChoiceAnswered(uint8_t yes, int32_t row);
  // A press of either button selects the row under the mouse.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The background and the title.
  void Paint() override;
  // The rows (the one under the mouse highlighted), then the buttons.
  void Draw(Tqm_MenuHandler& handler) override;
  Tqm_Button* CloseButton = nullptr;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
};

// Row r's title and music name ("" for the default row).
std::string MusicRowTitle(int row);
std::string MusicRowName(int row);
// The scene's default music for a music kind 1..4 ("" for others).
std::string SceneDefaultMusic(int musicKind);

// The music kind of the current scene the window reads (the one the scene
// controller last started, set at the game stage).
struct TMusicFormHooks {
  std::function<int()> MusicKind;
};
extern TMusicFormHooks MusicFormHooks;

void OpenMusicForm();
void ActivateMusicForm();
void CloseMusicForm();
// The close and cancel buttons: the kept tune (or the scene's) again, closed.
void RestoreMusicAndClose();
