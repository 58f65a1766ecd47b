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

class Tqm_PetBag;

// One item on the pet.
struct Rrf_ItemType {
  uint16_t ItemId = 0;  // 0 = empty place
  uint16_t Word = 0;
  uint8_t Byte = 0;
  int32_t Value = 0;
  std::string Text;
  uint8_t LastByte = 0;
};

class Tzor_PetBankForm : public Tqm_Form {
 public:
  static constexpr int kColumns = 4, kRows = 25, kPlaces = kColumns * kRows;
  static constexpr uint16_t kPetBackpack = 58205;

  // The pet's bag: column c, row r is place c * 25 + r.
  std::array<Rrf_ItemType, kPlaces> Items{};
  int32_t ItemCount = 0;
  int32_t PetLoad = 0;
  // The role's load as the window counts it.
  int32_t RoleLoad = 0;
  // One record per item moved to the pet (put) or to the role (take).
  std::vector<Rrf_ItemType> PutList, TakeList;
  // The money mode: deposit (to the pet) unless withdraw was chosen.
  uint8_t Withdraw = 0, Deposit = 0;

  // Empties the copy and the lists, copies the pet's bag, deposit mode,
  // active and modal.
  void ShowForm(const Tqm_PetBag& bag);
  void LoadPetBag(const Tqm_PetBag& bag);
  // Gives the role's item at index of bag container tab (1-4) to the pet,
  // after the pet's readiness and the item's checks (each refusal one line).
  void PutItem(int tab, int index);
  // Takes the pet's item at column, row back into the role's bag.
  void TakeItem(int column, int row);
  void AddToPet(uint16_t id, uint16_t word, uint8_t lastByte, uint8_t byte);
  // An item that went to the pet and came back (or the other way round)
  // empties both records; a pair is the same item id, word and byte.
  void PairMoves();
  // OK: the remaining moves go to the server (taken items first), then the
  // window closes; without moves nothing is sent.
  void Confirm();
  // Cancel and close: the remaining moves are undone in the role's bag.
  void UndoMoves();
  // Empties the lists and leaves the window manager's modal state.
  void CloseForm();

 private:
  bool PetHoldsBackpack() const;
};

// The money window's rules. The player's money cap: 6,000,000, or (trade
// level div 10) x 100,000,000 for the trading figures (11-18, 138-145) with
// trade level 10 or more.
int64_t PlayerMoneyCap(uint8_t figure, uint16_t tradeLevel);
inline constexpr int64_t kPetMoneyCap = 1000000;
// What the money window does with the typed text: the line to write (empty:
// none), whether the request was sent and whether the window closes.
struct PetMoneyOutcome {
  std::string Note;
  bool Sent = false;
  bool Closes = false;
};
// withdraw: from the pet to the player; else a deposit. Sends the request.
PetMoneyOutcome ConfirmPetMoney(const std::string& text, bool withdraw, uint32_t playerMoney, uint32_t petMoney,
                                int64_t playerCap);

// The window while it exists (null otherwise).
extern Tzor_PetBankForm* PetBankForm;
