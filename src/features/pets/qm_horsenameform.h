// The horse menu: a click on the own horse on the map offers to rename the
// horse or to abandon it. OK runs the selected entry (a name question or a
// yes/no question); both answers are requests. One instance, kept hidden
// between uses; it keeps its last selected entry.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_HorseNameForm : public Tqm_Form {
 public:
  static constexpr int kEntries = 2;

  Tqm_HorseNameForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The press on the window: the entry under the mouse becomes the selected one.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Makes the OK button active (which raises and shows the window).
  void ShowForm();
  // Entry 0 asks for a new name, entry 1 whether to abandon the horse.
  void Confirm();
  void RenameAnswer(bool ok, const std::string& text);
  void AbandonAnswer(uint8_t answer);
  // The entry whose hit rectangle holds the window point, or -1.
  static int32_t EntryAt(int32_t x, int32_t y);

  int32_t Selected = 0;
  Tqm_ModalButton* OkButton = nullptr;
};

// The own horse clicked on the map: the menu, made once.
void OpenHorseNameForm();
