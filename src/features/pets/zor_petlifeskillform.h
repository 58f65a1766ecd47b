// The pet's errand window: the player prepares one of the six life-skill
// errands (buy in town, sell the pet's items, deposit or repair them at the
// bank, deliver them to a friend, find a friend) and confirms; one errand
// request goes out and the walking pet is marked away on it. The errand
// itself runs on the server. One instance while it is open.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "features/pets/zor_petbankform.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_PetBag;
class Trf_Pet;

class Tzor_PetLifeSkillForm : public Tqm_Form {
 public:
  static constexpr int kColumns = 3, kPetRows = 34, kShopRows = 80;
  static constexpr int kPetSlots = kColumns * kPetRows;
  static constexpr int kShopSlots = kColumns * kShopRows - 2;
  static constexpr int kMaxItems = 100;
  static constexpr int64_t kPetMoneyLimit = 1000000;
  // Modes: 0 buy, 1 sell, 2 deposit, 3 repair, 4 deliver, 5 find a person.
  static constexpr int kModes = 6;

  Tzor_PetLifeSkillForm();

  uint8_t Mode = 0;
  // Whether the pet has each life skill (proficiency above 0).
  std::array<uint8_t, 6> HasSkill{};
  // Lists laid out row by row, three to a row: the pet's items, the shop's
  // (mode 0) and the chosen ones.
  std::array<Rrf_ItemType, kPetSlots> PetList{};
  int32_t PetCount = 0;
  int32_t PetLoad = 0;
  std::array<Rrf_ItemType, kShopSlots> ShopList{};
  std::array<Rrf_ItemType, kPetSlots> Chosen{};
  int32_t ChosenCount = 0;
  // The pet's money as the window counts it and what the errand costs
  // (buying) or earns (selling).
  int64_t Money = 0;
  int64_t Total = 0;
  int32_t FirstLeftRow = 0, HighLeftRow = 0, FirstRightRow = 0;
  // The name editor's text (delivering and finding).
  std::string TargetName;
  bool EditorShown = false;
  bool FriendButtonShown = false;

  // Empties the lists, takes the skills and the errand from the walking
  // pet, fills the lists from the pet's items; active and modal.
  void ShowForm(const Tqm_PetBag& bag);
  void FillList();
  // The arrows: mode - 1 / + 1 (wrapping), everything emptied, refilled.
  void PrevMode();
  void NextMode();
  // A click on an item of the left (side 0) or right (side 1) list at
  // column and list row.
  void ItemClick(int side, int column, int row);
  // OK or Enter: sends the errand (or refuses), then closes.
  void Confirm();
  // Nothing is sent; the pet's errand flags are cleared.
  void CloseForm();

  // The pet's life skill (0..5) a mode works.
  static int SkillOfMode(int mode);
  // Round(price x 1.1) and Round(price x 0.7), halves to the even number.
  static int64_t BuyCost(int32_t price);
  static int64_t SellValue(int32_t price);

 private:
  void SwitchMode(int mode);
  void HideErrandWindow();
  void EmptyLists();
  void LoadPetList();
  void FillShopList();
  std::string Payload() const;
  const Tqm_PetBag* Bag = nullptr;
};

// The window, made with the first errand (null before); it is open while
// visible and each opening fills it anew.
extern Tzor_PetLifeSkillForm* PetLifeSkillForm;
