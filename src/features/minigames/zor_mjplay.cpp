// The mahjong table's claims and player actions: which action buttons the
// own hand allows, and the clicks of the countdown, the result window and
// the play turned into requests. Every hit test uses the mouse position
// last given to MouseMove, not the press's coordinates.
#include <algorithm>

#include "features/minigames/zor_mj.h"
#include "protocol/requests/mahjong.h"
#include "ui/qm_noteform.h"

namespace {

// Decides which action buttons the own hand allows and turns clicks into requests to the server.
// UpdateActions fills ButtonEnabled from the hand, the newest discard and the mode. MouseDown
// picks a handler by Phase, and PlayClick marks the button hit in ButtonPressed, then tries win,
// chi, pong, the kongs and the discard in that order, returning after the first that is carried
// out. Chi and kong stay pressed between clicks, so a later click can choose the tiles. The
// searches compare neighbours, so equal codes must lie side by side in HandCodes().
constexpr const char* kMjChiPrompt = "请先按\"吃牌钮\" ,再选出2张牌";

}  // namespace

// Mode 2 offers the claims on the newest discard (chi, pong, kong), other modes offer kongs from
// the own tiles, and mode 3 also offers adding a fourth tile to an exposed triplet. It clears the
// win button and never sets it, which is left to CheckWin.
void TZOR_Mj::UpdateActions(int mode) {
  AddKongReady = 0;
  LastDiscard = NewestDiscard();
  for (int i : {kWinSlot, kKongSlot, kPongSlot, kChiSlot, kDiscardKongSlot}) {
    ButtonEnabled[static_cast<size_t>(i)] = 0;
    ButtonPressed[static_cast<size_t>(i)] = 0;
  }
  const std::vector<int> hand = HandCodes();
  const int h = static_cast<int>(hand.size());
  const int e = ExposedNonFlowers();
  const int c = 3 * static_cast<int>(KongLists[0].size());
  const int l = LastDiscard;
  const bool ownTurn = OwnTurn();
  for (int i = 0; i + 1 < h; ++i) {
    const int a = hand[static_cast<size_t>(i)], b = hand[static_cast<size_t>(i + 1)];
    // For a discard of 5 the fitting neighbours are 6 7, 4 6 and 3 4. The limit a < 30 keeps out
    // honours, whose codes are consecutive too.
    if (ownTurn && e + c + h <= 13 && a < 30 && mode == 2 &&
        ((a == l + 1 && b == l + 2) || (a == l - 1 && b == l + 1) || (a == l - 2 && b == l - 1))) {
      ButtonEnabled[kChiSlot] = 1;
    }
    if (mode == 2 && a == l && b == l) ButtonEnabled[kPongSlot] = 1;
  }
  if (mode == 2 && l != 0) {
    for (int i = 0; i + 2 < h; ++i) {
      if (hand[static_cast<size_t>(i)] == l && hand[static_cast<size_t>(i + 1)] == l && hand[static_cast<size_t>(i + 2)] == l)
        ButtonEnabled[kDiscardKongSlot] = 1;
    }
  }
  if (mode != 2) {
    for (int i = 0; i + 2 < h; ++i) {
      const int t = hand[static_cast<size_t>(i)];
      const bool three = hand[static_cast<size_t>(i + 1)] == t && hand[static_cast<size_t>(i + 2)] == t;
      if (!three) continue;
      // Three in hand are enough when the drawn tile is the fourth; otherwise all four must be in
      // the hand.
      if (DrawnTile != 0 && t == DrawnTile) ButtonEnabled[kKongSlot] = 1;
      if (i + 3 < h && hand[static_cast<size_t>(i + 3)] == t) ButtonEnabled[kKongSlot] = 1;
    }
  }
  const auto& exposed = ExposedLists[0];
  if (mode == 3 && exposed.size() >= 3 && ownTurn) {
    for (size_t i = 0; i + 2 < exposed.size(); ++i) {
      if (exposed[i] != exposed[i + 1] || exposed[i] != exposed[i + 2]) continue;
      const int t = TileCode(exposed[i]);
      if (std::find(hand.begin(), hand.end(), t) != hand.end() || (DrawnTile != 0 && DrawnTile == t)) {
        // The added kong shares this slot with the kong on a discard. AddKongReady is what lets
        // PlayClick tell them apart, and the search stops at the first triplet that fits.
        ButtonEnabled[kDiscardKongSlot] = 1;
        AddKongReady = 1;
        AddKongTile = static_cast<uint8_t>(t);
        break;
      }
    }
  }
  ButtonEnabled[kFangSlot] = 0;
  ButtonEnabled[kLeaveSlot] = 1;
  if (LastDiscarder == 1) {
    ButtonEnabled[kWinSlot] = 0;
    ButtonEnabled[kDiscardKongSlot] = 0;
  }
}

// Returns up to four index ranges into the hand, both ends included. Without a drawn tile, 5 5 5 5
// 7 gives {0, 3}; with a drawn 5, a hand of 5 5 5 gives {0, 2}, as the fourth tile lies outside
// the hand.
std::vector<TZOR_Mj::KongRange> TZOR_Mj::FindKongs() const {
  std::vector<KongRange> ranges;
  const std::vector<int> hand = HandCodes();
  const int h = static_cast<int>(hand.size());
  const auto at = [&](int i) { return hand[static_cast<size_t>(i)]; };
  if (DrawnTile == 0 && h >= 4) {
    for (int i = 3; i < h && ranges.size() < 4; ++i) {
      if (at(i - 3) == at(i) && at(i - 2) == at(i) && at(i - 1) == at(i)) ranges.push_back({i - 3, i});
    }
  } else if (DrawnTile != 0 && h >= 3) {
    for (int i = 2; i < h && ranges.size() < 4; ++i) {
      const int t = at(i);
      if (at(i - 2) != t || at(i - 1) != t) continue;
      if (t == DrawnTile) ranges.push_back({i - 2, i});
      else if (i >= 3 && at(i - 3) == t) ranges.push_back({i - 3, i});
    }
  }
  return ranges;
}

// k is the number of river tiles, so k - 1 is the newest one. The two picks may come in either
// order: for a discard of 5, the picks 7 6, 3 4 and 6 4 all pass.
bool TZOR_Mj::IsChiValid(int k) const {
  if (k < 1 || k > kRiverSlots || ChiChoice.size() < 2) return false;
  const int t = RiverCode(k - 1);
  const int a = TileCode(ChiChoice[0]), b = TileCode(ChiChoice[1]);
  return (a - b == 1 && (b == t + 1 || t == a + 1)) || (a + 1 == b && (a == t + 1 || t == b + 1)) ||
         (t == a + 1 && b == t + 1) || (t == b + 1 && a == t + 1);
}

// Moves the hand right by three tile widths of 21 pixels for each kong plus a gap of 10; two kongs
// give 136.
int TZOR_Mj::HandShift() const { return KongLists[0].empty() ? 0 : 63 * static_cast<int>(KongLists[0].size()) + 10; }

// Returns -1 when no tile is hit. PlayClick uses the index on both Hand() and HandCodes(), so the
// two must keep the same order.
int TZOR_Mj::HandTileAtMouse() const {
  const int k = HandShift();
  for (int i = 0; i < static_cast<int>(Hand().size()); ++i) {
    if (MouseIn(384 + 21 * i + k, 407, 405 + 21 * i + k, 439)) return i;
  }
  return -1;
}

void TZOR_Mj::MouseMove(uint32_t, int32_t x, int32_t y) {
  MouseX = x;
  MouseY = y;
}

// Releases only the fan list's arrows; the action buttons keep their pressed state until PlayClick
// or UpdateActions drops it.
void TZOR_Mj::MouseUp(uint8_t, uint32_t, int32_t, int32_t) {
  FanUpPressed = 0;
  FanDownPressed = 0;
}

// PlayClick runs in every phase. Outside phase 0 it only resets some pressed flags and refreshes
// LastDiscard before it returns.
void TZOR_Mj::MouseDown(uint8_t, uint32_t, int32_t, int32_t) {
  if (Phase == 1) CountdownClick();
  else if (Phase == 2) ResultClick();
  PlayClick();
}

bool TZOR_Mj::CountdownClick() {
  // StartSent stops a second click from sending the start again.
  if (!IsOwnSeatId(1) || StartSent || !MouseIn(502, 260, 560, 288)) return false;
  SendStart();
  CountdownTicks = 5;
  ClearButtons();
  StartSent = 1;
  return true;
}

// Returns true only for a click on one of the three answer buttons. The arrows return false
// although they turn the page, which stays within 0 to 2.
bool TZOR_Mj::ResultClick() {
  if (!OwnSeatValid()) return false;
  if (MouseIn(655, 172, 670, 187)) {
    FanUpPressed = 1;
    FanDownPressed = 0;
    if (FanPage > 0) --FanPage;
    return false;
  }
  if (MouseIn(655, 292, 670, 307)) {
    FanDownPressed = 1;
    FanUpPressed = 0;
    if (FanPage < 2) ++FanPage;
    return false;
  }
  if (MouseIn(645, 332, 695, 362)) {
    SendReady();
  } else if (MouseIn(580, 332, 630, 362)) {
    if (qm_MsgSender) SendMahjongSeatChoice(*qm_MsgSender, TableNumber, OwnSeat, 2);
  } else if (MouseIn(720, 451, 770, 481)) {
    if (qm_MsgSender) SendMahjongSeatChoice(*qm_MsgSender, TableNumber, OwnSeat, 3);
  } else {
    return false;
  }
  ClearButtons();
  return true;
}

void TZOR_Mj::PlayClick() {
  // Chi and both kongs are missing from this list on purpose of the later steps: their pressed
  // state has to outlast the click while the player picks tiles.
  for (int i : {kTinSlot, kWinSlot, kPongSlot, kFangSlot, kLeaveSlot}) ButtonPressed[static_cast<size_t>(i)] = 0;
  LastDiscard = NewestDiscard();
  const std::vector<int> hand = HandCodes();
  const int h = static_cast<int>(hand.size());
  const int e = ExposedNonFlowers();
  const int c = 3 * static_cast<int>(KongLists[0].size());
  if (Phase != 0 || !OwnSeatValid()) return;
  Tqm_MsgSender* const sender = qm_MsgSender;
  const uint8_t table = TableNumber;

  // The button row.
  for (int i = 0; i <= 6; ++i) {
    // The kong cell serves two actions, and the kong in kDiscardKongSlot goes first when it is
    // enabled. A set kBlockSlot disables the whole row.
    const bool active = ButtonEnabled[static_cast<size_t>(i)] || (i == kKongSlot && ButtonEnabled[kDiscardKongSlot]);
    if (!active || ButtonEnabled[kBlockSlot] || !MouseIn(400 + 50 * i, 450, 450 + 50 * i, 480)) continue;
    if (i != kKongSlot || !ButtonEnabled[kDiscardKongSlot]) {
      ButtonPressed[static_cast<size_t>(i)] = 1;
      if (i != kChiSlot) ButtonEnabled[static_cast<size_t>(i)] = 0;
    } else {
      ButtonEnabled[kDiscardKongSlot] = 0;
      ButtonPressed[kDiscardKongSlot] = 1;
    }
  }
  // Win.
  if (ButtonPressed[kWinSlot] && WinReady) {
    // Cleared before sending, so one successful check sends one win request.
    WinReady = 0;
    SendWin();
    ButtonEnabled[kWinSlot] = 0;
    return;
  }
  // Chi.
  if (ButtonPressed[kChiSlot]) {
    const int l = LastDiscard;
    int pairs = 0, at = 0;
    for (int i = 0; i + 1 < h; ++i) {
      const int a = hand[static_cast<size_t>(i)], b = hand[static_cast<size_t>(i + 1)];
      if ((a == l - 2 && b == l - 1) || (a == l - 1 && b == l + 1) || (a == l + 1 && b == l + 2)) {
        ++pairs;
        at = i;
      }
    }
    // A single fitting pair is sent at once. For a discard of 5, a hand of 3 4 6 7 has three (3 4,
    // 4 6, 6 7), so the player must choose.
    if (pairs == 1) {
      const int x = hand[static_cast<size_t>(at)], y = hand[static_cast<size_t>(at + 1)];
      ChiChoice = {TileText(x), TileText(y)};
      for (int i : {at, at + 1}) {
        if (i < kHandMarks) ChiMarks[static_cast<size_t>(i)] = 1;
      }
      if (sender) SendMahjongChi(*sender, table, static_cast<uint8_t>(l), static_cast<uint8_t>(x), static_cast<uint8_t>(y));
      ClearButtons();
      ButtonPressed[kChiSlot] = 0;
      return;
    }
    if (ChiChoice.size() != 2) AddNote(kMjChiPrompt, 2);
    // The click on the button itself hits no tile, as the row lies below the hand, so picking
    // starts with the next click.
    const int i = HandTileAtMouse();
    if (i >= 0) {
      const std::string& tile = Hand()[static_cast<size_t>(i)];
      // Tiles beyond the last mark slot share that slot, which keeps the index inside ChiMarks.
      const size_t mark = static_cast<size_t>(std::min(i, kHandMarks - 1));
      // Clicking the first pick again takes it back.
      if (!ChiChoice.empty() && ChiChoice[0] == tile) {
        ChiChoice.erase(ChiChoice.begin());
        ChiMarks[mark] = 0;
      } else {
        ChiChoice.push_back(tile);
        ChiMarks[mark] = 1;
      }
      if (ChiChoice.size() > 2) ClearChiChoice();
    }
    const int k = RiverCount();
    if (ChiChoice.size() == 2 && k >= 1) {
      if (!IsChiValid(k)) {
        AddNote("吃牌方式不合理", 2);
        ClearChiChoice();
      } else {
        if (sender)
          SendMahjongChi(*sender, table, static_cast<uint8_t>(RiverCode(k - 1)), static_cast<uint8_t>(TileCode(ChiChoice[0])),
                         static_cast<uint8_t>(TileCode(ChiChoice[1])));
        ClearButtons();
        ButtonPressed[kChiSlot] = 0;
        return;
      }
    }
  }
  // Pong.
  if (ButtonPressed[kPongSlot] && h > 1) {
    for (int i = 1; i < h; ++i) {
      if (hand[static_cast<size_t>(i)] == hand[static_cast<size_t>(i - 1)] && hand[static_cast<size_t>(i)] == LastDiscard) {
        if (sender) SendMahjongPong(*sender, table, static_cast<uint8_t>(LastDiscard));
        ClearButtons();
        ButtonPressed[kPongSlot] = 0;
        return;
      }
    }
  }
  // Before the round's first draw only the dealer may kong.
  if (static_cast<int64_t>(DealerId) != OwnId() && DrawCount == 0) {
    ButtonPressed[kKongSlot] = 0;
    ButtonPressed[kDiscardKongSlot] = 0;
  }
  // Has to come before the plain discard kong, which tests the same flag and would send
  // LastDiscard instead of AddKongTile.
  if (ButtonPressed[kDiscardKongSlot] && AddKongReady) {
    if (sender) SendMahjongAddKong(*sender, table, OwnSeat, AddKongTile);
    ClearButtons();
    ButtonPressed[kKongSlot] = 0;
    AddKongReady = 0;
    return;
  }
  if (ButtonPressed[kDiscardKongSlot]) {
    if (sender) SendMahjongDiscardKong(*sender, table, static_cast<uint8_t>(LastDiscard));
    ClearButtons();
    ButtonPressed[kDiscardKongSlot] = 0;
    return;
  }
  const bool ownTurn = OwnTurn();
  if (ownTurn && ButtonPressed[kKongSlot]) {
    const std::vector<KongRange> kongs = FindKongs();
    int tile = 0;
    // One candidate needs no choice. With several, the button stays pressed until a click lands in
    // one of the ranges; a click on another tile goes on to the discard below.
    if (kongs.size() == 1) {
      tile = hand[static_cast<size_t>(kongs[0].First)];
    } else {
      const int i = HandTileAtMouse();
      for (const KongRange& r : kongs) {
        if (i >= r.First && i <= r.Last) tile = hand[static_cast<size_t>(i)];
      }
    }
    if (tile != 0) {
      if (sender) SendMahjongConcealedKong(*sender, table, static_cast<uint8_t>(tile));
      ClearButtons();
      ButtonPressed[kKongSlot] = 0;
      return;
    }
  }
  if (ownTurn) {
    const int k = HandShift();
    // The drawn tile stands 10 pixels right of the hand: with 13 tiles and no kongs it covers x
    // from 667 to 688.
    if (DrawnTile != 0 && MouseIn(394 + 21 * h + k, 407, 415 + 21 * h + k, 439)) {
      if (sender) SendMahjongDiscard(*sender, table, DrawnTile);
      ClearButtons();
      ClearClaimButtons();
      return;
    }
    const int counted = e + c + h;
    const int i = HandTileAtMouse();
    // A discard needs 14 tiles in total, each kong counting as three. With 13 and no drawn tile, a
    // click that picks a chi tile passes through here without discarding.
    if ((counted == 14 || (counted == 13 && DrawnTile != 0)) && i >= 0) {
      if (sender) SendMahjongDiscard(*sender, table, static_cast<uint8_t>(hand[static_cast<size_t>(i)]));
      ClearButtons();
      ClearClaimButtons();
      return;
    }
  }
  // Depends on neither the turn nor ButtonEnabled, only on no earlier step having returned.
  if (MouseIn(720, 451, 770, 481)) {
    if (sender) SendMahjongSeatChoice(*sender, table, OwnSeat, 3);
    ClearButtons();
  }
}
