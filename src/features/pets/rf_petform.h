// The pet window: the player's own view of the Q-pet that follows the
// character. It shows the pet animated, its name and attributes (re-read
// from the own role on every frame), the pet foods the player carries, and
// the buttons to scold, punish, abandon, rename and send the pet to work,
// and to open its point window. Every action is a request; the server's
// answers change the role's pet slot. One instance while it exists; modal
// while shown.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "features/pets/rf_petitemgrid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

class Trf_Pet;

class Tqm_PetBag;

class Trf_PetPointForm;

// One pet food or pet item of the feed list: the fields of the bag slot.
struct PetItemRec {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t Byte = 0;
  uint32_t Value = 0;
};

class Trf_PetForm : public Tqm_Form {
 public:
  static constexpr int32_t kColumns = 4;
  static constexpr int32_t kVisibleRows = 3;
  static constexpr int32_t kFeedCapacity = 350;
  static constexpr int32_t kNameBytes = 10;

  Trf_PetForm();
  ~Trf_PetForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The pet and the feed list anew; shown, active and modal. A pet in a bad
  // mood says so in the message log.
  void ShowForm();
  // Leaves the modal state and hides the window.
  void CloseForm();
  // Closes the window for another (skills, pet bag, work): also forgotten
  // and freed at the next tick.
  void HandOver();
  // The snapshot of the current pet from the own role (only while the own
  // character has a walking pet; otherwise the old values stay).
  void LoadPet();
  // The pet foods and pet items of the role's third item container.
  void RefreshItems();
  // A right click on a feed cell: feeds the entry (a food of another kind
  // is refused in the message log).
  void UseItem(int32_t index);

  void ScoldClick();
  void PunishClick();
  void AbandonClick();
  void AbandonAnswer(uint8_t answer);
  void RenameClick();
  void RenameAnswer(bool ok, const std::string& text);
  void SkillClick();
  void PointClick();
  void BankClick();
  void WorkClick();
  void PrevPageClick();
  void NextPageClick();
  void PlacePageThumb();
  void PageThumbMoved();

  // The frame delay of the animation: by sickness, then by emotion.
  uint16_t AnimationDelay() const;
  // Where the pet stands on the screen for a picture id.
  static TPoint PetOffset(int32_t picture);
  void DrawPet();
  void DrawInfo();

  // ---- the snapshot of the current pet ----
  int32_t PictureId = 0;
  std::string Name;
  uint8_t Learning = 0, Stamina = 0, Strength = 0, Speed = 0, Tameness = 0;
  uint32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Emotion = 0, Sick = 0, GrowthPoints = 0;
  uint32_t ProfessionExp = 0;
  std::array<uint32_t, 6> LifeSkillExp{};

  // ---- animation ----
  uint8_t Direction = 5;
  uint32_t StepTime = 0;
  uint16_t FrameDelay = 150;
  uint8_t Frame = 0;

  // ---- attribute pages (only page 1 exists) ----
  uint8_t Page = 1;
  uint8_t PageCount = 1;

  // ---- the feed list ----
  std::array<PetItemRec, kFeedCapacity> FeedList{};
  int32_t FeedCount = 0;
  // Its cells (view kind 1), arrows and thumb.
  Trf_PetItemGrid Grid;

  Tqm_Button* ScoldButton = nullptr;
  Tqm_Button* PunishButton = nullptr;
  Tqm_Button* AbandonButton = nullptr;
  Tqm_Button* RenameButton = nullptr;
  Tqm_Button* SkillButton = nullptr;
  Tqm_Button* PointButton = nullptr;
  Tqm_Button* BankButton = nullptr;
  Tqm_Button* WorkButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Button* PrevPage = nullptr;
  Tqm_Button* NextPage = nullptr;
  Tqm_ScrollButton* PageThumb = nullptr;
  // Made on the first press of the point button; lives as long as this window.
  Trf_PetPointForm* PointForm = nullptr;
};

// The own character's walking pet; null while it is not on the map.
Trf_Pet* OwnWalkingPet();

// The command panel's pet command: refuses while the pet is out or when no
// pet follows; otherwise makes the window once, asks the server for the
// pet's data and shows it.
void OpenPetForm();
// The food items of the pet (54001..54017).
bool IsPetItemId(uint16_t id);
// The emotion text of an emotion code and its colour ("" for other codes).
const char* PetEmotionText(uint8_t emotion, uint16_t& colour);
