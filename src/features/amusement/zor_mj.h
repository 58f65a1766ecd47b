// The mahjong table of a game table's mahjong game: the dice, the own hand,
// the melds, concealed kongs and revealed hands by display position, the
// discards, the claim buttons, the turn pointer and the scores. The server
// runs the game; its messages set this state and the table offers the
// player's own actions.
//
// Tiles are one-byte codes; in the text lists each tile is its code in two
// decimal digits. Codes 41..49 are flower tiles; 37 stands for a drawn hand
// in the result list; 50 + p marks the middle tile of an exposed kong in the
// meld list of display position p.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Tqm_MemSur;

class TZOR_Mj {
 public:
  static constexpr int kWorkSlots = 30;
  static constexpr int kDiscardSlots = 70;
  static constexpr int kOwnMeldSlots = 8;
  // Own meld kinds.
  static constexpr uint8_t kPong = 2, kChow = 3, kExposedKong = 4, kConcealedKong = 5;
  // The claim buttons among the action flags.
  static constexpr int kPongAction = 2, kChowAction = 3, kKongAction = 4, kConcealedKongAction = 5, kWinAction = 8;

  // The own seat is 1..4 (the place of the own id in the participant list).
  explicit TZOR_Mj(uint8_t ownSeat);

  static bool IsFlower(uint8_t tile) { return tile >= 41 && tile <= 49; }
  // The tile as its list text ("%.2d").
  static std::string TileText(uint8_t tile);

  // ((seat - own seat) mod 4) + 1: the own seat is display position 1; a
  // seat outside 1..4 gives 1.
  uint8_t DisplaySeat(uint8_t seat) const;

  // A new game after the player declared himself ready: hands, melds,
  // discards, claims and counters emptied (the scores stay).
  void ResetGame();
  // Appends the own hand list's tiles to the work array's free slots.
  void HandToArray();
  // Sorts the work array, rewrites the own hand list from its non-empty
  // slots and empties the array.
  void ArrayToHand();
  // Puts a tile into the first free work slot (none free: dropped).
  void PutInArray(uint8_t tile);
  void ClearArray() { Work.fill(0); }
  // Sorts the work array, empty slots last.
  void SortTiles();
  // The work array sorted into the revealed hand of a display position,
  // then emptied.
  void ShowSeatHand(uint8_t position);
  // All action flags cleared.
  void ClearActions() { Actions.fill(0); }
  // Only the claim buttons (2, 3, 4, 5, 8) cleared.
  void ClearClaimButtons();
  bool AnyClaimButton() const;
  // Start scores take the current scores (what the score board shows).
  void ShowScores();
  // The turn pointer at a display position's fixed screen point.
  void SetPointer(uint8_t position);
  // The claim buttons the own hand allows: situation 1 the dealer's first
  // turn, 2 another seat's discard (the discard on offer), 3 after the own
  // draw (the last drawn tile).
  void CheckActions(int situation);
  // The win button when the own hand with the discard on offer (pending)
  // or with the last drawn tile is complete.
  void EvaluateHand();
  // Removes one copy of the tile from the own hand list; false when absent.
  bool RemoveFromHand(uint8_t tile);
  void AddOwnMeld(uint8_t tile, uint8_t kind);
  // Empties the newest discard slot holding the claimed tile; the last
  // discard shown becomes the slot below's (0 below slot 0).
  void TakeClaimedDiscard(uint8_t tile);
  // Stores a discard in the first empty slot (all taken: not stored).
  void StoreDiscard(uint8_t tile);
  uint8_t DiscardTile(int slot) const { return static_cast<uint8_t>(Discards[slot].Tens * 10 + Discards[slot].Units); }
  // Clears the claim work area.
  void Finish() { ClaimWork.fill(0); }

  // ---- state -------------------------------------------------------------------
  uint8_t OwnSeat = 1;
  std::array<uint8_t, 3> Dice{};
  uint8_t DiceFlag = 0;
  uint8_t FirstGame = 0;  // set when the player declared himself ready
  uint8_t Phase = 0;      // 2: the hand is over
  uint32_t ZORTime = 0;   // the table's timer start
  int32_t DealerId = 0;
  uint8_t DealerSeat = 0;
  uint8_t SeatToMove = 0;
  uint8_t Wind = 0;
  int32_t HandValue = 0;
  std::array<int32_t, 4> StartScores{};
  std::array<int32_t, 4> Scores{};
  // Revealed hands by display position 1..4 ([0] is the own hand).
  std::array<std::vector<std::string>, 4> Hands;
  std::vector<std::string>& Hand() { return Hands[0]; }
  std::array<uint8_t, kWorkSlots> Work{};
  std::array<std::vector<std::string>, 4> Melds;
  std::array<std::vector<std::string>, 4> ConcealedKongs;
  struct OwnMeld {
    uint8_t Tile = 0, Kind = 0;
  };
  std::array<OwnMeld, kOwnMeldSlots> OwnMelds{};
  int32_t OwnMeldCount = 0;
  struct DiscardSlot {
    uint8_t Units = 0, Tens = 0;
  };
  std::array<DiscardSlot, kDiscardSlots> Discards{};
  uint8_t LastDiscardShown = 0;
  uint8_t DiscardOnOffer = 0;
  uint8_t DiscardPending = 0;
  uint8_t DiscardSeat = 0;
  uint8_t OwnDiscard = 0;
  uint8_t LastDrawn = 0;
  uint8_t OwnDrew = 0;
  std::array<uint8_t, 9> Actions{};
  std::array<uint8_t, 17> ClaimWork{};
  uint8_t OwnTurn = 0;
  uint8_t ChowSelect = 0;
  uint8_t ChowChoices = 0;
  std::vector<std::string> Results;
  std::vector<std::string> Claimable;
  uint8_t Pointer = 1;
  uint8_t PointerPhase = 0;
  int32_t PointerX = 0, PointerY = 0;
  int32_t TurnTime = 20;  // seconds a turn may take
  int32_t TimeLeft = 20;  // restarts from TurnTime at each discard
  uint8_t SecondTime = 70;
  int32_t TilesDrawn = 0;
  int32_t PongCount = 0;

  // ---- the table's frame and input (scene kind 3) ----
  void Draw(Tqm_MemSur& dest);
  // Buttons: 0 left, 1 right; shift: bit 0 Shift, bit 1 Alt, bit 2 Ctrl.
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);
  int32_t MouseX = 0, MouseY = 0;  // the last pointer position it got
  uint8_t ButtonHeld = 0;
  uint32_t DrawnFrames = 0;

 private:
  // The own hand's tiles as codes.
  std::vector<uint8_t> HandTiles() const;
};

// The running mahjong table (null while no mahjong game runs).
extern TZOR_Mj* ZorMj;
