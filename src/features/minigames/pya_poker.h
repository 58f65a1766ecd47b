// The climbing card game of the hall (mini game 56): four players, one deck
// of 52 cards (code = 13 x (suit - 1) + rank; suits clubs, diamonds, hearts,
// spades; ranks ace..king), thirteen cards each. A player beats the
// combination on the table with a higher one of the same kind (or a stronger
// special hand) or passes. The server deals and judges; the table checks a
// play before it sends it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/minigames/pya_feeling.h"
#include "features/minigames/pya_gameunit.h"
#include "features/minigames/pya_tableframe.h"

class Tqm_MemSur;
class TPya_Ani;
class TB_SGameBtn;

struct TPya_PokerCard {
  uint8_t Card = 0;  // 0 gone
  TRect Rect;
  bool Selected = false;
};

struct TPya_PokerMan : TPya_TableSeat {
  std::array<TPya_PokerCard, 13> Cards{};
  std::array<uint8_t, 5> Played{};
  uint8_t PlayedCount = 0;
  uint8_t CardsLeft = 13;
};

// A combination: its kind (0 invalid, 1 single, 2 pair, 3 straight, 4 full
// house, 5 four of a kind, 6 straight flush) and the card that decides it.
struct TPya_PokerPlay {
  uint8_t Kind = 0;
  uint8_t KeyCard = 0;
};

// The round's score box: eight lines (name, result) and four amounts.
struct TPya_PScoreForm {
  bool Visible = false;
  std::array<std::string, 8> Lines;
  std::array<uint16_t, 8> Colours{};
  std::array<std::string, 4> Amounts;
  std::array<int32_t, 4> Doubles{};
  TPya_Num Countdown{0};
};

class TPya_Poker {
 public:
  static constexpr int32_t kX = 265, kY = 0;
  enum : uint8_t { kNone = 0, kSingle = 1, kPair = 2, kStraight = 3, kFullHouse = 4, kFour = 5, kStraightFlush = 6,
                   kPass = 7 };

  TPya_Poker();
  ~TPya_Poker();
  TPya_Poker(const TPya_Poker&) = delete;
  TPya_Poker& operator=(const TPya_Poker&) = delete;

  void Step();
  void Draw(Tqm_MemSur& dest);
  // The widget-canvas part over the composed frame (see TPya_ChessMJ).
  void DrawWidgets();
  void MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y);
  // A message of code 184 for this game (sub-codes 199..206), the payload
  // after the sub-code.
  void HandleMessage(uint8_t subCode, std::string_view payload);

  // Rank 1..13 and suit 1..4 of a card code 1..52.
  static uint8_t RankOf(uint8_t card) { return static_cast<uint8_t>((card - 1) % 13 + 1); }
  static uint8_t SuitOf(uint8_t card) { return static_cast<uint8_t>((card - 1) / 13 + 1); }
  // The comparison key of a rank: three 1 .. king 11, ace 12, two 13.
  static uint8_t RankKey(uint8_t rank) { return static_cast<uint8_t>((rank + 10) % 13 + 1); }
  // The combination of the cards (codes 1..52); kind 0 when they make none.
  static TPya_PokerPlay CheckPlay(const std::vector<uint8_t>& cards);
  // Whether the play may go on the table holding (lastKind, lastRank key, lastSuit).
  static bool Beats(const TPya_PokerPlay& play, uint8_t lastKind, uint8_t lastRank, uint8_t lastSuit);

  void PlayClick();
  void PassClick();
  void ClearClick();
  void LeaveClick();
  void LeaveYes();
  void EmoteClick(uint8_t emote);
  void ScoreAgain();
  void ScoreOver();
  void TimeUp();
  void CardClick(int32_t x, int32_t y);
  // The own hand in hand order.
  std::vector<uint8_t> OwnCards() const;

  uint8_t State = 0;
  int32_t FirstSeat = 1;
  uint8_t Table = 0;
  bool MyTurn = false;
  uint32_t TimeMark = 0;
  int32_t TurnSeconds = 0;
  bool PlayShowing = false;
  int32_t LastPlayerId = 0;
  int32_t DeckLeft = 52;
  std::array<TPya_PokerMan, 4> Seats;
  uint8_t Currency = 0;
  int32_t Stake = 0;
  bool DealEndPending = true;
  uint8_t LastRank = 0, LastSuit = 0, LastKind = 0;
  int32_t CutCard = 0;
  int32_t PlaySeat = 0;
  TPya_Num TurnClock{0};
  TPya_PScoreForm Score;
  bool LeaveBoxVisible = false;
  // The emote panel, the turn arrows, the winner's animation and the
  // banners of a four of a kind and a straight flush (the second of each
  // pair for the variant 0).
  std::unique_ptr<TPya_Feeling> Feeling;
  TPya_TurnArrows Arrows;
  std::unique_ptr<TPya_Ani> Win, Four, Same, Four2, Same2;

 private:
  void Reset();
  void DrawBoxes();
  void LayOutOwnCards();
  void ClearSelections();
  void Send(uint8_t subCode, std::string_view rest = {});
  void ShowResult(std::string_view payload);
  void ReceivePlay(int32_t seat, int32_t id, uint8_t kind, uint8_t variant, uint8_t rankKey, uint8_t suit,
                   std::string_view cards);
  static void EndTable();
  std::vector<TB_SGameBtn*> LiveButtons() const;

  TPya_SpriteOwner pictures_{0, TRect{}};
  std::unique_ptr<TPya_Ani> shuffle_;
  std::unique_ptr<TB_SGameBtn> play_, pass_, clear_, leave_;
  TPya_TableBoxButtons boxes_;
};

// Code 184 sub-code 198 kind 6: a player's leave notice.
void ShowPokerNotice(std::string_view payloadWithKind);
