// The bar of the light choice of a self-made art: the sound list, the
// finish and cancel buttons. It lives together with the light builder
// (BuildLight) and sends the art when finished.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_LightForm : public Tqm_Form {
 public:
  TDrel_LightForm();

  uint8_t SavedSceneKind = 0;
  std::string ChosenSound;              // the chosen row's text; empty: none
  std::vector<std::string> SoundNumbers;  // offered sound numbers, sorted as text
  std::string SoundEntry;
  uint16_t SoundNumber = 0;

  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;
  // Offers the builder's number of sounds, drawn at random.
  void FillSoundList();
  void SelectSound(int32_t row);
  // Asks to finish once four lights and a sound are chosen.
  void FinishClick();
  void FinishAnswer(uint8_t answer);
  void CancelClick();
  // Restores the scene kind; frees the bar and the builder.
  void Close();
};

extern TDrel_LightForm* LightForm;

// Opens the light choice for an art being made (kind 1 ordinary, 2 joint).
void OpenLightChoice(uint16_t artId, uint16_t referenceLevel, uint16_t basicLevel, const std::string& name,
                     uint8_t weaponKind, uint8_t creationKind, uint16_t partnerReferenceId);
