/*
 * Holds the state of one mahjong table and works out which claims the own hand allows. Hands are
 * kept as lists of two-digit texts; to change one, its tiles go into Work, are sorted there and
 * are written back. CheckActions clears the win button together with the other claim buttons, so
 * EvaluateHand has to run after it.
 */
#include "features/amusement/zor_mj.h"

#include <algorithm>
#include <cstdio>

#include "base/qm_frameclock.h"

TZOR_Mj* ZorMj = nullptr;

namespace {

// Suited tiles run 1..9 within a tens group below 30; only they form runs.
bool MjSuited(uint8_t tile) { return tile < 30 && tile % 10 >= 1; }

// Whether the sorted tiles split into sets of three (runs or triples) and,
// while needPair is set, exactly one pair.
bool MjSplits(std::vector<uint8_t> tiles, bool needPair) {
  // With no tiles left, the split succeeds only if the pair has already been taken.
  if (tiles.empty()) return !needPair;
  // The smallest tile must belong to some set, and in a run it can only be the first. Trying it as
  // pair, triple and run start therefore covers every split.
  const uint8_t first = tiles.front();
  const auto count = std::count(tiles.begin(), tiles.end(), first);
  if (needPair && count >= 2) {
    std::vector<uint8_t> rest = tiles;
    rest.erase(rest.begin(), rest.begin() + 2);
    if (MjSplits(rest, false)) return true;
  }
  // Also reached when the pair attempt failed: 1 1 1 2 2 fails with 1 1 as the pair, but the
  // triple leaves 2 2 for it.
  if (count >= 3) {
    std::vector<uint8_t> rest = tiles;
    rest.erase(rest.begin(), rest.begin() + 3);
    if (MjSplits(rest, needPair)) return true;
  }
  // A run starts at 7 at the latest, as in 17 18 19, so its tiles stay within one tens group.
  if (MjSuited(first) && first % 10 <= 7) {
    std::vector<uint8_t> rest = tiles;
    rest.erase(rest.begin());
    for (uint8_t next : {static_cast<uint8_t>(first + 1), static_cast<uint8_t>(first + 2)}) {
      const auto at = std::find(rest.begin(), rest.end(), next);
      // Pair and triple have already failed here, so a missing run tile settles the result.
      if (at == rest.end()) return false;
      rest.erase(at);
    }
    return MjSplits(rest, needPair);
  }
  return false;
}

bool MjComplete(std::vector<uint8_t> tiles) {
  tiles.erase(std::remove(tiles.begin(), tiles.end(), 0), tiles.end());
  // Sets of three plus a pair leave a remainder of 2: 14 or 11 tiles can be complete, 13 cannot.
  if (tiles.size() % 3 != 2) return false;
  std::sort(tiles.begin(), tiles.end());
  return MjSplits(tiles, true);
}

}  // namespace

// Falling back to seat 1 keeps OwnSeat within 1..4, which the modulo in DisplaySeat relies on.
TZOR_Mj::TZOR_Mj(uint8_t ownSeat) : OwnSeat(ownSeat >= 1 && ownSeat <= 4 ? ownSeat : 1) {
  ZORTime = qm_NowTime;
  SetPointer(1);
}

std::string TZOR_Mj::TileText(uint8_t tile) {
  char text[8];
  // The padding matters because RemoveFromHand compares texts: tile 5 must be "05" everywhere.
  std::snprintf(text, sizeof text, "%.2d", tile);
  return text;
}

uint8_t TZOR_Mj::DisplaySeat(uint8_t seat) const {
  if (seat < 1 || seat > 4) return 1;
  // Adding 4 keeps the dividend positive: with OwnSeat 3, seat 1 gives 2 % 4 + 1 = 3 and seat 2
  // gives 4, the seat just before the own.
  return static_cast<uint8_t>((seat - OwnSeat + 4) % 4 + 1);
}

// Phase, the dealer, the wind and the timer fields keep their values too.
void TZOR_Mj::ResetGame() {
  for (auto& list : Hands) list.clear();
  for (auto& list : Melds) list.clear();
  for (auto& list : ConcealedKongs) list.clear();
  Work.fill(0);
  OwnMelds = {};
  OwnMeldCount = 0;
  Discards = {};
  LastDiscardShown = DiscardOnOffer = DiscardPending = DiscardSeat = OwnDiscard = 0;
  LastDrawn = OwnDrew = 0;
  Actions.fill(0);
  ClaimWork.fill(0);
  OwnTurn = ChowSelect = ChowChoices = 0;
  Results.clear();
  Claimable.clear();
  Dice.fill(0);
  DiceFlag = 0;
  TilesDrawn = PongCount = 0;
}

void TZOR_Mj::PutInArray(uint8_t tile) {
  for (uint8_t& slot : Work) {
    if (slot == 0) {
      slot = tile;
      return;
    }
  }
}

void TZOR_Mj::HandToArray() {
  // Adds to whatever Work already holds, so leftovers there would end up in the hand when it is
  // written back.
  for (uint8_t tile : HandTiles()) PutInArray(tile);
}

void TZOR_Mj::SortTiles() {
  std::stable_sort(Work.begin(), Work.end(), [](uint8_t a, uint8_t b) {
    // Zero ranks after every tile, and two zeros compare as equal, which keeps the strict ordering
    // the sort requires.
    if (a == 0 || b == 0) return a != 0 && b == 0;
    return a < b;
  });
}

void TZOR_Mj::ArrayToHand() { ShowSeatHand(1); }

void TZOR_Mj::ShowSeatHand(uint8_t position) {
  if (position < 1 || position > 4) position = 1;
  SortTiles();
  std::vector<std::string>& list = Hands[position - 1];
  list.clear();
  for (uint8_t tile : Work) {
    if (tile != 0) list.push_back(TileText(tile));
  }
  // Emptied so the next hand does not mix with this one; a second call without refilling Work
  // would clear the list.
  Work.fill(0);
}

void TZOR_Mj::ClearClaimButtons() {
  for (int i : {kPongAction, kChowAction, kKongAction, kConcealedKongAction, kWinAction}) Actions[i] = 0;
}

bool TZOR_Mj::AnyClaimButton() const {
  for (int i : {kPongAction, kChowAction, kKongAction, kConcealedKongAction, kWinAction}) {
    if (Actions[i] != 0) return true;
  }
  return false;
}

void TZOR_Mj::ShowScores() { StartScores = Scores; }

void TZOR_Mj::SetPointer(uint8_t position) {
  static constexpr int32_t kPoints[4][2] = {{567, 295}, {620, 130}, {466, 105}, {410, 96}};
  if (position < 1 || position > 4) position = 1;
  Pointer = position;
  PointerX = kPoints[position - 1][0];
  PointerY = kPoints[position - 1][1];
}

std::vector<uint8_t> TZOR_Mj::HandTiles() const {
  std::vector<uint8_t> tiles;
  for (const std::string& text : Hands[0]) {
    int value = 0;
    for (char c : text) {
      // Rebuilds the code digit by digit: "27" gives 2, then 2 * 10 + 7 = 27.
      if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    tiles.push_back(static_cast<uint8_t>(value));
  }
  return tiles;
}

bool TZOR_Mj::RemoveFromHand(uint8_t tile) {
  auto& hand = Hands[0];
  const auto at = std::find(hand.begin(), hand.end(), TileText(tile));
  if (at == hand.end()) return false;
  hand.erase(at);
  return true;
}

void TZOR_Mj::AddOwnMeld(uint8_t tile, uint8_t kind) {
  // With all slots taken the meld is dropped, which keeps the index inside the array.
  if (OwnMeldCount >= kOwnMeldSlots) return;
  OwnMelds[OwnMeldCount++] = OwnMeld{tile, kind};
}

void TZOR_Mj::TakeClaimedDiscard(uint8_t tile) {
  // Searches downwards because the same tile may lie in several slots; if none holds it, nothing
  // changes.
  for (int slot = kDiscardSlots - 1; slot >= 0; --slot) {
    if (DiscardTile(slot) != 0 && DiscardTile(slot) == tile) {
      Discards[slot] = {};
      LastDiscardShown = slot > 0 ? DiscardTile(slot - 1) : 0;
      return;
    }
  }
}

void TZOR_Mj::StoreDiscard(uint8_t tile) {
  for (DiscardSlot& slot : Discards) {
    if (slot.Units == 0 && slot.Tens == 0) {
      // Codes up to 10 fit in Units alone: 10 is stored as {10, 0} and 25 as {5, 2}, and
      // DiscardTile returns 10 and 25 again.
      if (tile <= 10) {
        slot = {tile, 0};
      } else {
        slot = {static_cast<uint8_t>(tile % 10), static_cast<uint8_t>(tile / 10)};
      }
      return;
    }
  }
}

void TZOR_Mj::CheckActions(int situation) {
  const std::vector<uint8_t> hand = HandTiles();
  const auto count = [&hand](uint8_t tile) { return std::count(hand.begin(), hand.end(), tile); };
  ClearClaimButtons();
  if (situation == 2) {
    const uint8_t t = DiscardOnOffer;
    if (t == 0 || IsFlower(t)) return;
    if (count(t) >= 2) Actions[kPongAction] = 1;
    if (count(t) >= 3) Actions[kKongAction] = 1;
    // A run only with the discard of the seat before the own.
    if (MjSuited(t) && DisplaySeat(DiscardSeat) == 4) {
      const auto has = [&](int tile) { return tile >= 1 && MjSuited(static_cast<uint8_t>(tile)) && count(static_cast<uint8_t>(tile)) > 0; };
      ChowChoices = 0;
      // The discard can be the last, middle or first tile of the run. With t = 15 and 13, 14 and
      // 16 in hand, the first two tests succeed and ChowChoices becomes 2.
      if (has(t - 2) && has(t - 1) && (t - 2) / 10 == t / 10) ++ChowChoices;
      if (has(t - 1) && has(t + 1) && (t - 1) / 10 == t / 10 && (t + 1) / 10 == t / 10) ++ChowChoices;
      if (has(t + 1) && has(t + 2) && (t + 2) / 10 == t / 10) ++ChowChoices;
      if (ChowChoices > 0) Actions[kChowAction] = 1;
    }
    return;
  }
  // The dealer's first turn or the own draw: a concealed kong of four in
  // hand, or a kong added to an own pong.
  std::vector<uint8_t> all = hand;
  // The drawn tile is counted beside the hand list, so a fourth copy just drawn enables the kong.
  if (LastDrawn != 0) all.push_back(LastDrawn);
  for (uint8_t tile : all) {
    if (std::count(all.begin(), all.end(), tile) >= 4) Actions[kConcealedKongAction] = 1;
  }
  for (int i = 0; i < OwnMeldCount; ++i) {
    // A pong already uses three copies, so one more in hand or just drawn makes four.
    if (OwnMelds[i].Kind == kPong && std::count(all.begin(), all.end(), OwnMelds[i].Tile) > 0) {
      Actions[kKongAction] = 1;
    }
  }
}

void TZOR_Mj::EvaluateHand() {
  std::vector<uint8_t> tiles = HandTiles();
  // A pending discard takes precedence over the drawn tile. Only one is added, since 13 tiles plus
  // two would fail the size test in MjComplete.
  if (DiscardPending && DiscardOnOffer != 0) {
    tiles.push_back(DiscardOnOffer);
  } else if (LastDrawn != 0) {
    tiles.push_back(LastDrawn);
  }
  Actions[kWinAction] = MjComplete(tiles) ? 1 : 0;
}

void TZOR_Mj::Draw(Tqm_MemSur& dest) {
  (void)dest;
  ++DrawnFrames;
}

void TZOR_Mj::MouseDown(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)button, (void)shift;
  // Kept apart from PointerX and PointerY, which place the turn pointer.
  MouseX = x;
  MouseY = y;
  ButtonHeld = 1;
}

void TZOR_Mj::MouseUp(uint8_t button, uint32_t shift, int32_t x, int32_t y) {
  (void)button, (void)shift;
  MouseX = x;
  MouseY = y;
  ButtonHeld = 0;
}

void TZOR_Mj::MouseMove(uint32_t shift, int32_t x, int32_t y) {
  (void)shift;
  MouseX = x;
  MouseY = y;
}
