// The pet's errand window: the player prepares one of the six life-skill
// errands (buy in town, sell the pet's items, deposit or repair them at the
// bank, deliver them to a friend, find a friend) and confirms; one errand
// request goes out and the walking pet is marked away on it. The errand
// itself runs on the server. One instance while it is open.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/pets/zor_petbankform.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_Editor;
class Tqm_PetBag;
class Tqm_ScrollBar;
class TPelk_SearchFriPop;
class Trf_Pet;
class Trf_PetItemImage;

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
  ~Tzor_PetLifeSkillForm() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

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
  // The name editor (delivering and finding) and whether it and the friend
  // button are shown.
  Tqm_Editor* Editor = nullptr;
  bool EditorShown = false;
  bool FriendButtonShown = false;
  std::string TargetName() const;
  Tqm_Button* FriendListButton = nullptr;
  // The friend list pop-up while it is open (null otherwise).
  TPelk_SearchFriPop* FriendPop = nullptr;
  std::vector<Trf_PetItemImage*> LeftCells, RightCells;
  Tqm_ScrollBar* LeftBar = nullptr;
  Tqm_ScrollBar* RightBar = nullptr;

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
  // The end of a cell's drag: its item at the side's first row + the cell's row.
  void CellDropped(const Trf_PetItemImage& cell);
  // The friend button: the friend list pops up beside the editor.
  void FriendButton();
  // The pop-up's choice: that friend's name into the editor.
  void PickFriend(int32_t entry);
  // Cancel: the pop-up goes, then the window closes.
  void CancelClick();
  // Both lists back at the top (the left list's last row by mode).
  void ResetLeftScroll();
  void ResetRightScroll();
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
  void FreeFriendPop();
  void ApplyEditorState();
  int32_t IconPicture_ = -1, FramePicture_ = -1;
  void EmptyLists();
  void LoadPetList();
  void FillShopList();
  std::string Payload() const;
  const Tqm_PetBag* Bag = nullptr;
};
