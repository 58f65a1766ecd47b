// The pet bag window: items move between the player's bag and the pet's bag
// of 100 places (4 columns of 25 rows), and money between the player and the
// pet (the money window). Moves change the role's bag and the window's copy
// at once; OK tells the server, cancel or close undoes them. One instance
// while it is open.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_Editor;
class Tqm_ScrollBar;
class Tqm_TabButton;
class Tqm_PetBag;
class Trf_PetItemImage;

// One item on the pet.
struct Rrf_ItemType {
  uint16_t ItemId = 0;  // 0 = empty place
  uint16_t Word = 0;
  uint8_t Byte = 0;
  int32_t Value = 0;
};

class Tzor_PetBankForm : public Tqm_Form {
 public:
  static constexpr int kColumns = 4, kRows = 25, kPlaces = kColumns * kRows;
  static constexpr uint16_t kPetBackpack = 58205;
  static constexpr int kRoleColumns = 5, kRoleRows = 4, kPetRowsShown = 6;
  // The money icon's hot spot (screen coordinates).
  static constexpr TRect kMoneySpot{417, 72, 441, 104};

  // The controls; the role's load as it is now; both sides scrolled to the top.
  Tzor_PetBankForm();
  ~Tzor_PetBankForm() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The shown tab (drawn over its neighbours), null outside 1..4.
  Tqm_GrBasic* ShownTab() const;
  // In the money icon: the money window opens (once); elsewhere the window
  // takes the modal state back.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The pet's bag: column c, row r is place c * 25 + r.
  std::array<Rrf_ItemType, kPlaces> Items{};
  int32_t ItemCount = 0;
  int32_t PetLoad = 0;
  // The role's load as the window counts it.
  int32_t RoleLoad = 0;
  // One record per item moved to the pet (put) or to the role (take).
  std::vector<Rrf_ItemType> PutList, TakeList;
  // The money mode: deposit (to the pet) unless withdraw was chosen.
  uint8_t Withdraw = 0;  // 0: the money window deposits
  // The role's container shown (1-4) and per container its first row shown
  // and the highest first row; the first row of the pet's side (0-19).
  int32_t CurrentTab = 1;
  std::array<int32_t, 4> FirstRow{}, HighRow{};
  int32_t FirstPetRow = 0;
  // The pet's picture: figure (0: none drawn), direction, frame, the time of
  // the last frame and the frame interval; emotion and sickness of the pet.
  int32_t Figure = 0;
  uint8_t Direction = 5, Frame = 0;
  uint32_t StepTime = 0;
  uint16_t FrameInterval = 150;
  uint8_t PetEmotion = 0, PetSick = 0;

  std::array<Tqm_TabButton*, 4> Tabs{};
  std::vector<Trf_PetItemImage*> RoleCells, PetCells;
  Tqm_ScrollBar* RoleBar = nullptr;
  Tqm_ScrollBar* PetBar = nullptr;
  Tqm_Button* CloseButton = nullptr;

  // Empties the copy and the lists, copies the pet's bag, deposit mode,
  // active and modal.
  void ShowForm(const Tqm_PetBag& bag);
  void LoadPetBag(const Tqm_PetBag& bag);
  // A tab pressed: that container shown, its scroll range, the pet side at the top.
  void TabClick(int32_t tab);
  // Highest first row of each container from its high-water mark.
  void UpdateRoleScroll();
  void ResetPetScroll();
  // The end of a cell's drag (or a plain click): a role-side cell gives its
  // item to the pet, a pet-side cell takes its item back.
  void ItemClick(const Trf_PetItemImage& cell);
  // Cancel and the close button: the moves undone, the window closed.
  void CancelClick();
  // The frame interval: 400 ms sick, else by emotion (2: 100, 3: 50, 4: 300, 150).
  static uint16_t FrameIntervalOf(uint8_t sick, uint8_t emotion);
  static TPoint PetOffset(int32_t figure);
  // Gives the role's item at index of bag container tab (1-4) to the pet,
  // after the pet's readiness and the item's checks (each refusal one line).
  void PutItem(int tab, int index);
  // Takes the pet's item at column, row back into the role's bag.
  void TakeItem(int column, int row);
  void AddToPet(uint16_t id, uint16_t word, uint8_t byte);
  // An item that went to the pet and came back (or the other way round)
  // empties both records; a pair is the same item id, word and byte.
  void PairMoves();
  // OK: the remaining moves go to the server (taken items first), then the
  // window closes; without moves nothing is sent.
  void Confirm();
  // Cancel and close: the remaining moves are undone in the role's bag.
  void UndoMoves();
  // Empties the lists and leaves the window manager's modal state; the
  // window held by PetBankForm is freed at the next tick.
  void CloseForm();
  // Item 58205 lies in one of the pet's places.
  bool PetHoldsBackpack() const;

 private:
  void DrawPet();
  std::array<int32_t, 4> Pictures_{-1, -1, -1, -1};  // seaf05, pad023, pad024, seaf18
};

// The money window above the pet bag window: an amount typed into its editor
// goes from the player to the pet (deposit) or back (withdraw).
class Tzor_InputEditForm : public Tqm_Form {
 public:
  static constexpr TRect kWithdrawSpot{331, 291, 342, 300};
  static constexpr TRect kDepositSpot{421, 291, 432, 300};

  Tzor_InputEditForm();
  ~Tzor_InputEditForm() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The withdraw and deposit spots choose the mode; either gives the editor
  // the focus again.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The editor active, the window modal.
  void ShowForm();
  // Out of the window manager (freed at the next tick); the pet bag window,
  // when open, active and modal again.
  void CloseForm();
  // OK or Enter: the typed amount is checked and sent; a refusal empties the
  // editor and keeps the window.
  void Confirm();

  Tqm_Editor* Editor = nullptr;
  Tqm_Button* CancelButton = nullptr;
  // Where the two marks are drawn: withdraw chosen puts "ash008" left.
  int32_t Mark7X = 330, Mark8X = 420;

 private:
  int32_t Mark7Picture_ = -1, Mark8Picture_ = -1;
};

// The money window's rules. The player's money cap: 6,000,000, or (trade
// level div 10) x 100,000,000 for the trading figures (11-18, 138-145) with
// trade level 10 or more.
int64_t PlayerMoneyCap(uint8_t figure, uint16_t tradeLevel);
inline constexpr int64_t kPetMoneyCap = 1000000;
// What the money window does with the typed text: the line to write (empty:
// none) and whether the window closes.
struct PetMoneyOutcome {
  std::string Note;
  bool Closes = false;
};
// withdraw: from the pet to the player; else a deposit. Sends the request.
PetMoneyOutcome ConfirmPetMoney(const std::string& text, bool withdraw, uint32_t playerMoney, uint32_t petMoney,
                                int64_t playerCap);

// The pet window's bag button: with a walking pet and no pet bag window open,
// the window is made, registered and shown with the pet's bag. True when it opened.
bool OpenPetBankForm(const Tqm_PetBag& bag);

// Whether the walking pet carries its backpack, as the errand window asks it:
// the pet bag window (bank, if any) holds item 58205 in its places, or the
// walking pet's own backpack flag is set (the bag window's OK sets and clears
// it). The pet's load limit is 20 higher then. The bag window itself asks only
// its places (PetHoldsBackpack); the two windows are modal, so it never asks
// while the errand window is open.
bool PetWearsBackpack(const Tzor_PetBankForm* bank);
