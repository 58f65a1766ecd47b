// The mahjong table of a game table's mahjong game (mini game 38): four
// players, the server deals, runs the turns, arbitrates the claims and
// counts the final result. The table keeps its own picture of the game from
// the server's messages (code 184, sub-codes 51..65): the own hand in full,
// every player's melds, flowers and concealed kongs, and the river of
// discards. It offers the own player the actions the hand allows, tests the
// hand for a win and counts its fans, passes by itself when nothing can be
// claimed, reports flowers that reach the hand, and draws itself onto the
// game's 800 x 600 work surface.
//
// Tiles are one-byte codes, suit x 10 + rank: 1..9 characters, 11..19
// bamboo, 21..29 dots, 31..34 the winds, 35..37 the dragons, 41..48
// flowers (the flower tests accept 41..49). In the lists each tile is its
// code in two decimal digits ("05", "31"). In an exposed list a kong is
// three entries with the marker 50 + display position in the middle.
//
// Seats are 1..4; everything drawn and every per-player list is held by
// display position: position 1 the own player (bottom), 2 the next seat
// (right), 3 the opposite seat (top), 4 the previous seat (left).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/zor_time.h"

class Tqm_MemSur;
class Tqm_Mem8bit;

// One group of a decomposed hand: kind 1 pair, 2 triplet, 3 run, 4 exposed
// kong, 5 concealed kong; the first (lowest) tile's code.
struct MjGroup {
  uint8_t Kind = 0;
  uint8_t Tile = 0;
};

// The groups of a decomposition: the melds first, then the hand's groups
// in ascending order of their first tile. A complete hand has five.
using MjGroups = std::array<MjGroup, 7>;

// Splits the first n sorted tiles into groups written from index depth on:
// a pair when n is 2, otherwise a triplet, a run or (when n is 2 mod 3) a
// pair at the front, tried in that order, and the rest split the same way.
// The first tile must be the smallest of its group, so the search is
// complete. False for n above 14 or not 0 or 2 mod 3, or when depth
// would pass the seven groups.
bool Decompose(const uint8_t* tiles, int n, int depth, MjGroups& groups);

// The text of a fan code 0..38 (its name and points); empty for others.
const char* MjFanName(int code);

class TZOR_Mj {
 public:
  static constexpr int kScratchSlots = 30;
  static constexpr int kRiverSlots = 70;
  static constexpr int kMeldSlots = 8;
  static constexpr int kHandMarks = 17;
  // Own meld kinds (and group kinds).
  static constexpr uint8_t kPong = 2, kChi = 3, kExposedKong = 4, kConcealedKong = 5;
  // Action slots.
  static constexpr int kTinSlot = 0, kWinSlot = 1, kKongSlot = 2, kPongSlot = 3, kChiSlot = 4, kFangSlot = 5,
                       kLeaveSlot = 6, kBlockSlot = 7, kDiscardKongSlot = 8;

  // The table of the scene controller's game table (its seats, number and
  // time); the pictures are read, the windows of the game screen hidden.
  TZOR_Mj();
  ~TZOR_Mj();
  TZOR_Mj(const TZOR_Mj&) = delete;
  TZOR_Mj& operator=(const TZOR_Mj&) = delete;

  static bool IsFlower(int tile) { return tile >= 41 && tile <= 49; }
  static std::string TileText(int tile);
  // The code of a list entry (its decimal digits; 0 for anything else).
  static int TileCode(const std::string& text);

  // ---- seats ----------------------------------------------------------------------
  // The player id of a seat 1..4 from the scene's table (0 when none).
  static int64_t SeatId(int seat);
  // The own character's id.
  static int64_t OwnId();
  // Whether the seat's id is the own character's.
  static bool IsOwnSeatId(int seat);
  // ((seat - OwnSeat) mod 4) + 1; 1 when OwnSeat is not 1..4.
  int PositionOf(int seat) const;
  // The own turn: the scene's id of TurnSeat is the own character's.
  bool OwnTurn() const { return IsOwnSeatId(TurnSeat); }
  // The own seat is valid: its id is the own character's.
  bool OwnSeatValid() const { return IsOwnSeatId(OwnSeat); }

  // ---- lists ----------------------------------------------------------------------
  std::vector<std::string>& Hand() { return HandLists[0]; }
  const std::vector<std::string>& Hand() const { return HandLists[0]; }
  std::vector<int> HandCodes() const;
  void ClearScratch() { ScratchTiles.fill(0); }
  // Puts a code into the first empty scratch slot (none: dropped).
  void PutScratch(int code);
  // The own hand's entries 0..14 into the scratch slots.
  void HandToScratch();
  // Sorts the scratch slots, rewrites the hand list of the position from
  // the non-empty ones and empties them.
  void ScratchToList(int position);
  void ScratchToHand() { ScratchToList(1); }
  // The codes join the own hand, sorted.
  void MergeIntoHand(std::initializer_list<int> codes);
  // Deletes the first entry equal to the tile's text; false when none.
  static bool RemoveTile(std::vector<std::string>& list, int tile);
  // Empties the newest river record of the tile; LastDiscard becomes the
  // record before it (0 below record 0).
  void RemoveFromRiver(int tile);
  // Stores a discard in the first empty river record (all used: dropped).
  void StoreInRiver(int tile);
  int RiverCode(int index) const { return River[index].Rank + 10 * River[index].Suit; }
  // The number of river records before the first empty one.
  int RiverCount() const;
  // The code of the newest non-empty record, 0 when the river is empty.
  int NewestDiscard() const;
  // The own melds: a new one, unless all eight are used.
  void AddMeld(uint8_t kind, int tile);
  // Counts of the own exposed entries that are not flowers, three per own
  // concealed kong, and the hand.
  int ExposedNonFlowers() const;

  // ---- round flow -----------------------------------------------------------------
  void ResetTable();
  void NewRound();
  void ArrangePlayers();
  void ClearClaimButtons();
  void ClearButtons();
  void ClearChiChoice();
  // (EffectX, EffectY) by display position 1..4.
  void SetEffectPos(int position);
  void SendReady();

  // The server's messages (the handler has read and checked the fields).
  void OnDice(uint8_t d1, uint8_t d2, uint8_t d3);                                 // 51
  void OnDeal(uint32_t dealerId, uint8_t wind, const std::array<int32_t, 4>& scores,
              const std::string& tiles);                                           // 52
  void OnFlowers(int seat, const std::string& newTiles, const std::string& flowers);  // 53
  // 54 with a winner: the fan codes and per seat the triplet and single codes.
  struct SeatReveal {
    std::string Triplets, Singles;
  };
  void OnResult(int winner, int points, const std::string& fans, const std::array<SeatReveal, 4>& hands);
  void OnDiscardKong(int seat, int tile, int replacement);     // 55
  void OnConcealedKong(int seat, int tile, int replacement);   // 56
  void OnPong(int seat, int tile);                             // 57
  void OnDraw(int seat, int tile);                             // 58
  void OnDiscard(int seat, int tile);                          // 59
  void OnChi(int seat, int claimed, int b, int c);             // 60
  void OnTurn(int seat, int wall);                             // 61
  void OnAddedKong(int seat, int tile, int replacement);       // 63
  void OnRoundScores(const std::array<int32_t, 4>& scores);    // 64
  void OnTimeOut();                                            // 65

  // ---- the win test and the fan count ---------------------------------------------
  // Tests the own hand; a win with points enables the win button and keeps
  // the points and the fan codes for the win request.
  void CheckWin();
  // Whether the count tiles (the hand with the winning tile) with the own
  // melds form a winning hand; appends the fan codes and sets the points.
  // flags: bit 0 dealer, bit 1 self-drawn.
  bool CountFans(const uint8_t* tiles, int count, int flags, int& points);
  // The fans alone, without a table (for the win test's callers and checks).
  static bool CountFansOf(const uint8_t* tiles, int count, int flags, const std::array<uint8_t, kMeldSlots>& kinds,
                          const std::array<uint8_t, kMeldSlots>& meldTiles, std::vector<std::string>& fans,
                          int& points);

  // ---- claims and player actions --------------------------------------------------
  // Mode 1 the dealer's first turn, 2 another player's discard, 3 after an
  // own draw, replacement tile, flower replacement or added kong.
  void UpdateActions(int mode);
  struct KongRange {
    int First = 0, Last = 0;
  };
  // The kong candidates of the own hand (at most four).
  std::vector<KongRange> FindKongs() const;
  // Whether the newest discard (river record k - 1) and the two chosen
  // tiles are three consecutive codes.
  bool IsChiValid(int k) const;
  // K of the hand rectangles: 63 per own concealed kong + 10, 0 without.
  int HandShift() const;
  // The hand tile under the mouse, -1 when none.
  int HandTileAtMouse() const;
  bool MouseIn(int left, int top, int right, int bottom) const {
    return MouseX >= left && MouseX < right && MouseY >= top && MouseY < bottom;
  }

  // ---- the hub's entry points -----------------------------------------------------
  void Draw(Tqm_MemSur& dest);
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  void MouseMove(uint32_t shift, int32_t x, int32_t y);
  // The portrait number of a player record's figure byte.
  static int PortraitOf(int figure);

  // ---- state ----------------------------------------------------------------------
  std::array<std::vector<std::string>, 4> HandLists;
  std::array<std::vector<std::string>, 4> ExposedLists;
  std::array<std::vector<std::string>, 4> KongLists;
  std::vector<std::string> FanCodes;
  std::vector<std::string> ChiChoice;
  std::array<uint8_t, kHandMarks> ChiMarks{};
  std::array<int32_t, kScratchSlots> ScratchTiles{};
  std::array<uint8_t, 9> ButtonEnabled{};
  std::array<uint8_t, 9> ButtonPressed{};
  uint8_t AddKongReady = 0;
  uint8_t AddKongTile = 0;
  uint8_t OwnSeat = 1;
  uint8_t DealerSeat = 0;
  uint8_t TurnSeat = 0;
  uint32_t DealerId = 0;
  uint8_t RoundWind = 0;
  uint8_t Phase = 1;  // 1 countdown and dice, 0 playing, 2 result
  uint8_t DrawnTile = 0;
  int32_t LastDiscard = 0;
  int32_t ClaimTile = 0;
  uint8_t ClaimPending = 0;
  uint8_t LastDiscarder = 0;
  uint8_t WallCount = 70;
  uint8_t TableNumber = 0;
  uint8_t TurnSeconds = 0;
  uint8_t TurnLeft = 0;
  uint8_t WinPoints = 0;
  uint8_t WinReady = 0;
  uint8_t WaitingNextRound = 0;
  std::array<uint8_t, 3> Dice{};
  uint8_t DiceRolling = 1;
  uint8_t StartSent = 0;
  int32_t CountdownTicks = 0;
  int32_t DrawCount = 0;
  int32_t PongCount = 0;
  struct MjMeld {
    uint8_t Kind = 0;
    uint8_t Tile = 0;
  };
  uint8_t MeldCount = 0;
  std::array<MjMeld, kMeldSlots> Melds{};
  std::array<int32_t, 4> SeatScores{};
  std::array<int32_t, 4> SeatRoundScores{};
  uint8_t EffectKind = 255;  // 0 chi, 1 pong, 2 kong; 5 and 255 none
  std::unique_ptr<ZORTime> CountdownTimer;
  std::unique_ptr<ZORTime> TurnTimer;
  struct MjPlayers {
    uint32_t Id = 0;
    std::string Name;
    int32_t Score = 0;
    uint8_t Portrait = 1;
    uint32_t AnimTime = 0;
    uint8_t AnimFrame = 0;
    int32_t RoundScore = 0;
  };
  std::array<MjPlayers, 4> Players{};
  struct RiverRecord {
    int32_t Rank = 0, Suit = 0;
  };
  std::array<RiverRecord, kRiverSlots> River{};

  // Screen fields.
  int32_t MouseX = 0, MouseY = 0;
  int32_t FanPage = 0;
  uint8_t FanUpPressed = 0, FanDownPressed = 0;
  int32_t EffectX = 567, EffectY = 295;
  int32_t DrawnX = 0;
  int32_t ArrowFrame = 0;
  std::array<uint8_t, 7> ButtonStates{};
  uint32_t DrawnFrames = 0;
  // The side buttons of the game screen that were shown when the table
  // hid them (bit i: SysButtons[i]).
  uint32_t HiddenSideButtons = 0;

  // The pictures (zor_mjdraw.cpp).
  struct Pictures;
  std::unique_ptr<Pictures> Pics;

 private:
  void LoadPictures();
  void DrawCountdown(Tqm_MemSur& dest);
  void DrawPlay(Tqm_MemSur& dest);
  void DrawRiver(Tqm_MemSur& dest);
  void DrawButtons(Tqm_MemSur& dest);
  void DrawPlayers(Tqm_MemSur& dest, bool resultMode);
  void DrawFanWindow(Tqm_MemSur& dest);
  void DrawRevealed(Tqm_MemSur& dest);
  void DrawTile(Tqm_MemSur& dest, int x, int y, int code, int orientation);
  void DrawExposed(Tqm_MemSur& dest);
  void SendStart();
  void SendFlowers(int seat, const std::string& flowers);
  // Action 52 with the own seat: a discard of another seat that cannot be
  // claimed, or the server's time-out.
  void SendPass();
  void SendWin();
  bool CountdownClick();
  bool ResultClick();
  void PlayClick();
};
