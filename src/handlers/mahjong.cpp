// The mahjong table's messages (code 184, sub-codes 51..65): the dice, a
// new hand, tiles drawn and discarded, claims, the turn, the end of a hand
// and the scores. Each is ignored while no mahjong table exists.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/amusement/zor_mj.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

uint8_t MjTableNo() { return qm_SceneCtrl ? qm_SceneCtrl->GameTableNo : 0; }

// The seat (1..4) of a player id in the running table's list, 5 when absent.
uint8_t MjSeatOf(int32_t id) {
  if (!qm_SceneCtrl) return 5;
  const auto& players = qm_SceneCtrl->GameTablePlayers;
  for (size_t i = 0; i < players.size() && i < 4; ++i) {
    if (players[i] == id) return static_cast<uint8_t>(i + 1);
  }
  return 5;
}

std::string MjOne(uint8_t b) { return std::string(1, static_cast<char>(b)); }

}  // namespace

void Tqm_StageCtrl::OnMahjongMessage(uint8_t sub, const std::string& rest) {
  TZOR_Mj* mj = ZorMj;
  if (!mj) return;
  FieldReader r(rest, "mahjong message (184)");
  switch (sub) {
    case 51:
      for (uint8_t& die : mj->Dice) die = r.NextU8("die");
      mj->DiceFlag = 0;
      break;
    case 52: {
      const int32_t dealer = r.NextI32("dealer id");
      const uint8_t wind = r.NextU8("wind");
      const int32_t value = r.NextI32("hand value");
      std::array<int32_t, 4> scores{};
      for (int32_t& s : scores) s = r.NextI32("score");
      if (mj->FirstGame) {
        mj->FirstGame = 0;
        mj->ResetGame();
        mj->Phase = 0;
        mj->ZORTime = qm_NowTime;
      }
      mj->DealerId = dealer;
      mj->SeatToMove = MjSeatOf(dealer);
      if (mj->SeatToMove <= 4) mj->DealerSeat = mj->SeatToMove;
      mj->Wind = wind;
      mj->HandValue = value;
      for (int i = 0; i < 4; ++i) mj->Scores[i] = static_cast<int32_t>(static_cast<int64_t>(scores[i]) - 60000);
      mj->ShowScores();
      mj->ClearArray();
      while (r.Remaining() > 0) mj->PutInArray(r.NextU8("tile"));
      mj->ArrayToHand();
      mj->DiscardPending = 0;
      mj->DiscardOnOffer = 0;
      mj->TilesDrawn = 0;
      mj->PongCount = 0;
      if (dealer == OwnManOrRoleId()) mj->CheckActions(1);
      mj->EvaluateHand();
      break;
    }
    case 53: {
      const uint8_t seat = r.NextU8("seat");
      const uint8_t n = r.NextU8("tile count");
      if (n > 0) {
        const std::string_view groupA = r.NextBytes(n, "dealt tiles");
        const std::string_view groupB = r.NextBytes(n, "shown tiles");
        mj->ClearArray();
        if (seat == mj->OwnSeat) {
          for (char tile : groupA) mj->PutInArray(static_cast<uint8_t>(tile));
          mj->HandToArray();
          mj->ArrayToHand();
        }
        auto& melds = mj->Melds[mj->DisplaySeat(seat) - 1];
        for (char tile : groupB) melds.push_back(TZOR_Mj::TileText(static_cast<uint8_t>(tile)));
      }
      mj->DiscardPending = 0;
      mj->DiscardOnOffer = 0;
      mj->CheckActions(3);
      mj->EvaluateHand();
      break;
    }
    case 54: {
      mj->Results.clear();
      mj->ClearActions();
      mj->PointerPhase = 5;
      mj->SetPointer(1);
      const uint8_t winner = r.NextU8("winner seat");
      if (winner == 0) {
        mj->Results.push_back("37");
        AddNote("流  局", 2);
      } else {
        const uint8_t points = r.NextU8("points");
        const uint8_t k = r.NextU8("tile count");
        for (int i = 0; i < k; ++i) mj->Results.push_back(TZOR_Mj::TileText(r.NextU8("winning tile")));
        for (uint8_t seat = 1; seat <= 4; ++seat) {
          mj->ClearArray();
          const uint8_t a = r.NextU8("triple count");
          for (int i = 0; i < a; ++i) {
            const uint8_t tile = r.NextU8("triple tile");
            for (int j = 0; j < 3; ++j) mj->PutInArray(tile);
          }
          const uint8_t b = r.NextU8("single count");
          for (int i = 0; i < b; ++i) mj->PutInArray(r.NextU8("single tile"));
          mj->ShowSeatHand(mj->DisplaySeat(seat));
        }
        const auto& players = qm_SceneCtrl ? qm_SceneCtrl->GameTablePlayers : std::vector<int32_t>{};
        const Tqm_Man* man = winner <= players.size() && ManManager ? ManManager->FindMan(players[winner - 1]) : nullptr;
        if (man) AddNote(man->Name + "胡牌,合计台数" + std::to_string(points) + "台", 2);
      }
      mj->Phase = 2;
      break;
    }
    case 55:
    case 56:
    case 57: {
      if (r.NextU8("claim mark") != 1) return;
      const uint8_t seat = r.NextU8("seat");
      const uint8_t p = mj->DisplaySeat(seat);
      const bool own = seat == mj->OwnSeat;
      if (sub == 57) {
        ++mj->PongCount;
        mj->PointerPhase = 1;
      } else {
        mj->PointerPhase = 2;
      }
      mj->SetPointer(p);
      const uint8_t t = r.NextU8("tile");
      if (sub == 55) {
        if (!own) {
          for (int m : {static_cast<int>(t), 50 + p, static_cast<int>(t)}) mj->Melds[p - 1].push_back(TZOR_Mj::TileText(static_cast<uint8_t>(m)));
        } else {
          mj->ClearActions();
          const uint8_t replacement = r.NextU8("replacement tile");
          mj->AddOwnMeld(t, TZOR_Mj::kExposedKong);
          for (int m : {static_cast<int>(t), 51, static_cast<int>(t)}) mj->Melds[0].push_back(TZOR_Mj::TileText(static_cast<uint8_t>(m)));
          for (int i = 0; i < 3; ++i) mj->RemoveFromHand(t);
          mj->ClearArray();
          mj->PutInArray(replacement);
          mj->HandToArray();
          mj->ArrayToHand();
        }
        mj->TakeClaimedDiscard(t);
        mj->ClearClaimButtons();
      } else if (sub == 56) {
        if (!own) {
          mj->ConcealedKongs[p - 1].push_back(TZOR_Mj::TileText(t));
        } else {
          mj->ClearActions();
          const uint8_t replacement = r.NextU8("replacement tile");
          mj->ConcealedKongs[0].push_back(TZOR_Mj::TileText(t));
          mj->AddOwnMeld(t, TZOR_Mj::kConcealedKong);
          for (int i = 0; i < 4; ++i) {
            if (!mj->RemoveFromHand(t) && mj->LastDrawn == t) mj->LastDrawn = 0;
          }
          mj->ClearArray();
          mj->PutInArray(replacement);
          mj->HandToArray();
          mj->ArrayToHand();
        }
        mj->ClearClaimButtons();
        mj->ClearActions();
      } else {
        for (int i = 0; i < 3; ++i) mj->Melds[p - 1].push_back(TZOR_Mj::TileText(t));
        if (own) {
          for (int i = 0; i < 2; ++i) mj->RemoveFromHand(t);
          mj->AddOwnMeld(t, TZOR_Mj::kPong);
          mj->ClearActions();
        }
        mj->TakeClaimedDiscard(t);
        mj->ClearClaimButtons();
      }
      mj->Claimable.clear();
      mj->Finish();
      break;
    }
    case 58: {
      if (r.NextU8("draw mark") != 1 || mj->Phase == 2) return;
      ++mj->TilesDrawn;
      mj->ClearActions();
      const uint8_t seat = r.NextU8("seat");
      if (seat != mj->OwnSeat) {
        mj->LastDrawn = 0;
        mj->ChowChoices = 0;
      } else {
        const uint8_t t = r.NextU8("tile");
        mj->OwnDrew = 1;
        if (TZOR_Mj::IsFlower(t)) {
          if (Sender) Sender->SendMahjongAction(43, MjTableNo(), MjOne(seat) + MjOne(t));
        } else {
          mj->LastDrawn = t;
        }
        mj->DiscardPending = 0;
        mj->DiscardOnOffer = 0;
        mj->CheckActions(3);
        mj->EvaluateHand();
        AddNote("已摸牌", 2);
      }
      mj->Claimable.clear();
      mj->Finish();
      break;
    }
    case 59: {
      if (r.NextU8("discard mark") != 1 || mj->Phase == 2) return;
      const uint8_t seat = r.NextU8("seat");
      const uint8_t t = r.NextU8("tile");
      mj->DiscardSeat = seat;
      mj->TimeLeft = mj->TurnTime;
      mj->PointerPhase = 255;
      const bool own = seat == mj->OwnSeat;
      if (own) {
        mj->OwnDiscard = t;
        if (mj->LastDrawn != t) {
          mj->ClearArray();
          mj->PutInArray(mj->LastDrawn);
          mj->HandToArray();
          mj->ArrayToHand();
          mj->RemoveFromHand(t);
        }
        mj->LastDrawn = 0;
        mj->Claimable.clear();
        mj->Finish();
      }
      mj->StoreDiscard(t);
      mj->Claimable.clear();
      if (own) {
        mj->ClearActions();
      } else {
        mj->OwnTurn = 0;
      }
      mj->DiscardOnOffer = t;
      if (!own) {
        mj->OwnDiscard = 0;
        mj->DiscardPending = 1;
        mj->CheckActions(2);
        mj->EvaluateHand();
        if (!mj->AnyClaimButton() && Sender) Sender->SendMahjongAction(52, MjTableNo(), MjOne(t));
      }
      break;
    }
    case 60: {
      if (r.NextU8("claim mark") != 1) return;
      const uint8_t seat = r.NextU8("seat");
      const uint8_t p = mj->DisplaySeat(seat);
      mj->PointerPhase = 0;
      mj->SetPointer(p);
      const uint8_t a = r.NextU8("claimed tile");
      const uint8_t b = r.NextU8("second tile");
      const uint8_t c = r.NextU8("third tile");
      if (seat == mj->OwnSeat) {
        mj->AddOwnMeld(std::min({a, b, c}), TZOR_Mj::kChow);
        mj->RemoveFromHand(b);
        mj->RemoveFromHand(c);
      }
      for (uint8_t tile : {b, a, c}) mj->Melds[p - 1].push_back(TZOR_Mj::TileText(tile));
      mj->TakeClaimedDiscard(a);
      mj->Finish();
      mj->ClearActions();
      mj->Claimable.clear();
      mj->Finish();
      break;
    }
    case 61: {
      const uint8_t seat = r.NextU8("seat");
      mj->SeatToMove = seat;
      mj->OwnTurn = 1;
      mj->ClearActions();
      if (seat != mj->OwnSeat) {
        mj->OwnTurn = 0;
        mj->ChowSelect = 0;
      }
      mj->SecondTime = r.NextU8("second time");
      break;
    }
    case 62: {
      const uint8_t what = r.NextU8("ready");
      if (what == 1) {
        mj->FirstGame = 1;
        if (Sender) Sender->SendMahjongAction(51, MjTableNo(), MjOne(mj->OwnSeat) + MjOne(1));
      }
      // 2 and 3 end the mini game, which the scene controller does not run
      // yet: nothing to end here.
      break;
    }
    case 63: {
      if (mj->Phase == 2) return;
      const uint8_t seat = r.NextU8("seat");
      const uint8_t t = r.NextU8("tile");
      const uint8_t replacement = r.NextU8("replacement tile");
      const uint8_t p = mj->DisplaySeat(seat);
      const bool own = seat == mj->OwnSeat;
      if (own) {
        if (!mj->RemoveFromHand(t) && mj->LastDrawn == t) mj->LastDrawn = 0;
        mj->ClearArray();
        mj->PutInArray(replacement);
        mj->HandToArray();
        mj->ArrayToHand();
        if (TZOR_Mj::IsFlower(replacement) && Sender) {
          Sender->SendMahjongAction(43, MjTableNo(), MjOne(seat) + MjOne(replacement));
        }
      }
      auto& melds = mj->Melds[p - 1];
      const std::string text = TZOR_Mj::TileText(t);
      for (size_t i = 0; i + 1 < melds.size(); ++i) {
        if (melds[i] == text && melds[i + 1] == text) {
          melds[i + 1] = TZOR_Mj::TileText(static_cast<uint8_t>(50 + p));
          break;
        }
      }
      mj->ClearActions();
      if (own) mj->CheckActions(3);
      mj->EvaluateHand();
      break;
    }
    case 64:
      for (int i = 0; i < 4; ++i) {
        mj->Scores[i] = static_cast<int32_t>(static_cast<int64_t>(r.NextI32("score")) - 60000);
      }
      mj->ShowScores();
      break;
    case 65:
      if (mj->Phase != 2 && Sender) Sender->SendMahjongAction(52, MjTableNo(), MjOne(mj->OwnSeat));
      break;
    default:
      break;
  }
}
