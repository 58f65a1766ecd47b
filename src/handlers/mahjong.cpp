// The mahjong table's messages (code 184, sub-codes 51..65): the dice, the
// deal, flower replacements, the round's result, claims, draws, discards,
// the turn, the control commands and the scores. Each is ignored while no
// mahjong table exists. The fields are read whole before anything changes;
// a seat outside 1..4, a winner seat above 4 or a negative id is dropped
// with a warning line, a short message is an error line.
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/minigames/qm_minigames.h"
#include "features/minigames/zor_mj.h"
#include "handlers/handlers.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "features/minigames/minigames_module.h"

namespace {

// Callers read their fields first and check the seat afterwards, so a short message is reported as
// short and not as a bad seat.
bool MjSeatInRange(int sub, int seat) {
  if (seat >= 1 && seat <= 4) return true;
  LogWarning("mahjong message 184/" + std::to_string(sub) + ": seat " + std::to_string(seat) +
             " outside 1..4, message dropped");
  return false;
}

// Success flag of the claim, draw and discard messages.
bool MjSucceeded(FieldReader& r) { return r.NextU8("success flag") == 1; }

}  // namespace

void OnMahjongMessage(HandlerContext&, uint8_t sub, const std::string& rest) {
  TZOR_Mj* mj = MiniGamesModule::Get().ZorMj;
  // Without a table nothing is read, so even a malformed message passes silently here.
  if (!mj) return;
  FieldReader r(rest, "mahjong message (184)");
  // Phase 2 holds back draws, discards and added kongs (58, 59 and 63). The other messages are
  // still handed to the table in that phase.
  const bool inResult = mj->Phase == 2;
  switch (sub) {
    case 51: {
      // Separate declarations fix the order of the reads. As arguments of one call they could be
      // evaluated in any order and the dice could be swapped.
      const uint8_t d1 = r.NextU8("die 1"), d2 = r.NextU8("die 2"), d3 = r.NextU8("die 3");
      mj->OnDice(d1, d2, d3);
      break;
    }
    case 52: {
      const int32_t dealer = r.NextI32("dealer id");
      const uint8_t wind = r.NextU8("round wind");
      const int32_t unused = r.NextI32("round value");
      std::array<int32_t, 4> scores{};
      // Scores travel with 60000 added, so 61500 on the wire means 1500 and 59000 means -1000. The
      // subtraction runs in 64 bits because a value near the lower 32-bit limit would overflow a
      // signed int.
      for (int32_t& s : scores) s = static_cast<int32_t>(static_cast<int64_t>(r.NextI32("seat score")) - 60000);
      // The tiles have no count of their own: whatever follows the four scores is the hand, and it
      // may be empty.
      const std::string tiles(r.NextBytes(r.Remaining(), "own tiles"));
      // The round value is checked but not passed on. The dealer's sign must be tested before the
      // cast below, which would turn -1 into 4294967295.
      if (dealer < 0 || unused < 0) {
        LogWarning("mahjong message 184/52: negative dealer id or round value, message dropped");
        return;
      }
      mj->OnDeal(static_cast<uint32_t>(dealer), wind, scores, tiles);
      break;
    }
    case 53: {
      const uint8_t seat = r.NextU8("seat");
      // One count covers both lists. With a count of 2, four bytes follow: two new tiles, then the
      // two flowers they replace.
      const uint8_t n = r.NextU8("tile count");
      const std::string newTiles(r.NextBytes(n, "new tiles"));
      const std::string flowers(r.NextBytes(n, "flower tiles"));
      if (!MjSeatInRange(sub, seat)) return;
      mj->OnFlowers(seat, newTiles, flowers);
      break;
    }
    case 54: {
      const uint8_t winner = r.NextU8("winner seat");
      if (winner > 4) {
        LogWarning("mahjong message 184/54: winner seat " + std::to_string(winner) + " above 4, message dropped");
        return;
      }
      uint8_t points = 0;
      std::string fans;
      std::array<TZOR_Mj::SeatReveal, 4> hands;
      // Winner 0 carries no further fields that are read, so the table gets 0 points, no fans and
      // four empty hands. Otherwise points, fans and all four hands must be present before
      // OnResult is called.
      if (winner != 0) {
        points = r.NextU8("points");
        const uint8_t n = r.NextU8("fan count");
        fans = std::string(r.NextBytes(n, "fan codes"));
        // Each hand is two lists, each led by its own count. The bytes 1, t, 2, s, s give one
        // triplet tile and two single tiles; a zero count gives an empty list.
        for (TZOR_Mj::SeatReveal& h : hands) {
          const uint8_t k = r.NextU8("triplet count");
          h.Triplets = std::string(r.NextBytes(k, "triplet tiles"));
          const uint8_t m = r.NextU8("single count");
          h.Singles = std::string(r.NextBytes(m, "single tiles"));
        }
      }
      mj->OnResult(winner, points, fans, hands);
      break;
    }
    case 55:
    case 56: {
      // A failed claim ends here, before its other fields are read, so a refusal may consist of
      // the flag alone.
      if (!MjSucceeded(r)) return;
      const uint8_t seat = r.NextU8("seat"), tile = r.NextU8("kong tile"), replacement = r.NextU8("replacement tile");
      if (!MjSeatInRange(sub, seat)) return;
      if (sub == 55) mj->OnDiscardKong(seat, tile, replacement);
      else mj->OnConcealedKong(seat, tile, replacement);
      break;
    }
    case 57: {
      if (!MjSucceeded(r)) return;
      const uint8_t seat = r.NextU8("seat"), tile = r.NextU8("pong tile");
      if (!MjSeatInRange(sub, seat)) return;
      mj->OnPong(seat, tile);
      break;
    }
    case 58:
    case 59: {
      // The flag is tested first, then the phase, and both come before the seat and tile are read.
      // A late draw or discard therefore leaves the result phase untouched.
      if (!MjSucceeded(r) || inResult) return;
      const uint8_t seat = r.NextU8("seat"), tile = r.NextU8(sub == 58 ? "drawn tile" : "discarded tile");
      if (!MjSeatInRange(sub, seat)) return;
      if (sub == 58) mj->OnDraw(seat, tile);
      else mj->OnDiscard(seat, tile);
      break;
    }
    case 60: {
      if (!MjSucceeded(r)) return;
      const uint8_t seat = r.NextU8("seat"), claimed = r.NextU8("claimed tile");
      const uint8_t b = r.NextU8("first hand tile"), c = r.NextU8("second hand tile");
      if (!MjSeatInRange(sub, seat)) return;
      mj->OnChi(seat, claimed, b, c);
      break;
    }
    case 61: {
      const uint8_t seat = r.NextU8("turn seat"), wall = r.NextU8("wall count");
      if (!MjSeatInRange(sub, seat)) return;
      mj->OnTurn(seat, wall);
      break;
    }
    case 62: {
      const uint8_t command = r.NextU8("command");
      if (command == 1) {
        mj->SendReady();
      } else if ((command == 2 || command == 3) && qm_SceneCtrl && qm_SceneCtrl->SceneKind == 3) {
        MiniGamesModule::Get().MiniGameResult = 0;
        qm_SceneCtrl->EndMiniGame();  // frees the table
      }
      break;
    }
    case 63: {
      // Unlike the kongs of 55 and 56, this message has no success flag: its first byte is already
      // the seat.
      if (inResult) return;
      const uint8_t seat = r.NextU8("seat"), tile = r.NextU8("kong tile"), replacement = r.NextU8("replacement tile");
      if (!MjSeatInRange(sub, seat)) return;
      mj->OnAddedKong(seat, tile, replacement);
      break;
    }
    case 64: {
      std::array<int32_t, 4> scores{};
      // The round points use the same 60000 offset as the deal, so 60000 on the wire is a round
      // without gain or loss.
      for (int32_t& s : scores) s = static_cast<int32_t>(static_cast<int64_t>(r.NextI32("round points")) - 60000);
      mj->OnRoundScores(scores);
      break;
    }
    case 65:
      mj->OnTimeOut();
      break;
    default:
      break;
  }
}
