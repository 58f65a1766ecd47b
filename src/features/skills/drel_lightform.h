// The bar of the light choice of a self-made art: the sound list, the
// finish, cancel, replay and preview buttons and the grid's row buttons. It
// lives together with the light builder (BuildLight) and sends the art when
// finished.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class TDrel_WugonPop;

class TDrel_LightForm : public Tqm_Form {
 public:
  // Makes and registers the sound list.
  TDrel_LightForm();
  // Frees the sound list with the bar.
  ~TDrel_LightForm() override;

  uint8_t SavedSceneKind = 0;
  Tqm_Button* FinishButton = nullptr;  // children
  Tqm_Button* CancelButton = nullptr;
  Tqm_Button* SoundButton = nullptr;
  Tqm_Button* ReplayButton = nullptr;
  Tqm_Button* PreviewButton = nullptr;
  Tqm_Button* PreviousRowButton = nullptr;
  Tqm_Button* NextRowButton = nullptr;
  int32_t LabelFrame = -1, CellFrame = -1;
  TDrel_WugonPop* SoundList = nullptr;  // the sound drop-down (registered)
  int32_t DraggedCell = 0;  // the grid cell (1..16) being dragged; 0 none
  std::string ChosenSound;              // the chosen row's text; empty: none
  std::vector<std::string> SoundNumbers;  // offered sound numbers, sorted as text
  std::string SoundEntry;
  uint16_t SoundNumber = 0;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState, int32_t, int32_t) override {}
  void MouseUp(TShiftState, int32_t, int32_t) override {}
  // Offers the builder's number of sounds, drawn at random, as the sound
  // list's rows; makes the bar active.
  void FillSoundList();
  // Pops the sound list up under its button.
  void SoundDropDownClick();
  // Row r of the sound list: r + 1, "." and the sound's name.
  std::string SoundRowText(int32_t row) const;
  void SelectSound(int32_t row);
  // The name and wave entry of sound number 1..120 ("" outside).
  static std::string SoundName(int32_t number);
  static std::string SoundEntryOf(int32_t number);
  // Plays the chosen sound again.
  void ReplaySoundClick();
  // With four lights and a sound: the local preview (ordinary art and
  // light change) or the joint preview's request.
  void PreviewClick();
  // Asks to finish once four lights and a sound are chosen.
  void FinishClick();
  void FinishAnswer(uint8_t answer);
  void CancelClick();
  // Restores the scene kind; frees the bar and the builder.
  void Close();
};

// Opens the light choice for an art being made (kind 1 ordinary, 2 joint).
void OpenLightChoice(uint16_t artId, uint16_t referenceLevel, uint16_t basicLevel, const std::string& name,
                     uint8_t weaponKind, uint8_t creationKind, uint16_t partnerReferenceId);
// Opens the light change of the own made art whose id the flow's shared
// word holds.
void OpenLightChange();
