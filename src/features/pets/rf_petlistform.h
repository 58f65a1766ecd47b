// The pet care list: the player takes back a Q-pet left in care. It pages
// through the own role's pet slots one at a time and shows each pet's
// picture, name and attributes as they will be when collected (tameness and
// mood recover while in care), the date it was left in care and the
// collection fee (10 a game day); collect sends the request for the pet on
// show. One instance while it exists; modal while shown.
#pragma once
#include <cstdint>
#include <string>

#include "features/pets/rf_browseform.h"
#include "graphics/widgets/qm_grbasic.h"

struct RolePetRec;

// OK is the collect button.
class Trf_PetListForm : public Trf_BrowseForm {
 public:
  Trf_PetListForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Init; shown, active and modal.
  void ShowForm();
  void CloseForm();
  // Position 1 and the count of the slots holding a pet.
  void Init();
  void PrevClick();
  void NextClick();
  void CollectClick();
  void CancelClick() { CloseForm(); }

  // Whole game days between the care date and now; -1 when the care date
  // lies ahead.
  static int32_t DaysInCare(uint32_t careDate, uint32_t now);
  // What a pet in care shows after that many days.
  static int64_t CollectionFee(int32_t days) { return days < 0 ? -1 : int64_t{days} * 10; }
  static uint8_t TamenessInCare(uint8_t stored, int32_t days);
  static uint8_t MoodInCare(uint8_t stored, int32_t days);
  // The slot at the position (null without a role or outside 1..5).
  const RolePetRec* Shown() const;
  uint16_t AnimationDelay() const;
  static TPoint PetOffset(int32_t picture);

  uint8_t Position = 1;
  uint8_t Count = 0;
  int32_t PictureId = 0;
  uint16_t FrameDelay = 150;
  uint32_t StepTime = 0;
  uint8_t Frame = 0;
  uint8_t Direction = 5;
};
