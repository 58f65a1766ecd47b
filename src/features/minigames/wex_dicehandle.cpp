/*
 * Draws the house dice table, takes the bets and shows the throw, and holds the helpers both dice
 * tables use. State drives it: Draw moves it from shaking to betting and from revealing to result,
 * TakeThrow starts the reveal, and OnPlayAgain starts the next round or leaves. Bets leave the own
 * money as they are laid and TotalBet holds their sum, so a change to one must be matched in the
 * other. The dialogs answer through callbacks that look the table up again, since Leave deletes
 * it.
 */
#include "features/minigames/wex_dicehandle.h"

#include <cstdlib>
#include <string>

#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pelk_game.h"
#include "features/minigames/qm_minigames.h"
#include "protocol/requests/table.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

constexpr uint8_t kTableSceneKind = 4;
constexpr const char* kHouseSprites = "pic\\Gamble1.mrg";

struct HouseZoneRow {
  int32_t left, top, right, bottom, ratio;
};
// A row's position is its zone number, which Throw sends to the server, so the order must stay.
// The last column is only shown as the odds in the tooltip; what a bet wins comes from the
// server's new money.
constexpr std::array<HouseZoneRow, Wex_DiceHandle::kZones> kHouseZones = {{
    {253, 162, 317, 198, 200}, {322, 162, 386, 198, 60},  {393, 162, 457, 198, 30},  {460, 162, 524, 198, 20},
    {248, 202, 313, 241, 12},  {320, 202, 385, 241, 8},   {395, 202, 460, 241, 7},   {464, 202, 529, 241, 7},
    {242, 245, 313, 287, 7},   {316, 245, 387, 287, 7},   {392, 245, 463, 287, 8},   {466, 245, 537, 287, 12},
    {237, 292, 308, 338, 20},  {314, 292, 385, 338, 30},  {392, 292, 463, 338, 60},  {469, 292, 540, 338, 200},
    {150, 342, 221, 390, 200}, {231, 342, 302, 390, 200}, {310, 342, 381, 390, 200}, {393, 342, 464, 390, 200},
    {472, 342, 543, 390, 200}, {553, 342, 624, 390, 200}, {191, 155, 247, 235, 1},   {170, 245, 230, 338, 1},
    {539, 182, 607, 242, 1},   {548, 244, 611, 336, 1},
}};

constexpr std::array<std::array<int32_t, 2>, 3> kHouseDicePos = {{{588, 95}, {565, 115}, {615, 120}}};

void SetUpHouseButton(DiceButton& button, int32_t left, int32_t top, const char* up, const char* down) {
  button.Left = left;
  button.Top = top;
  button.Right = left + 138;
  button.Bottom = top + 43;
  DrelLoadSprite(kHouseSprites, up, button.UpPicture);
  DrelLoadSprite(kHouseSprites, down, button.DownPicture);
}

}  // namespace

// ---- shared by both tables ------------------------------------------------------------------

void DiceButton::Draw(Tqm_MemSur& dest) const { PelkDraw(dest, Left, Top, Pressed ? DownPicture : UpPicture); }

int64_t DiceOwnMoney() {
  int64_t money = 0;
  if (qm_Role1) qm_Role1->AttributeValue(60, money);
  return money;
}

void SetDiceOwnMoney(int64_t money) {
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
}

void SitAtDiceTable(uint8_t& savedKind, int32_t tableSelector) {
  if (qm_SceneCtrl) {
    savedKind = qm_SceneCtrl->SceneKind;
    qm_SceneCtrl->SceneKind = kTableSceneKind;
    qm_SceneCtrl->DiceMode = tableSelector;
  }
  Tqm_MiniGames::HidePanels();
}

void LeaveDiceTable(uint8_t savedKind) {
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = savedKind;
  Tqm_MiniGames::RestorePanels();
}

void DrawDiceFace(Tqm_MemSur& dest, const std::array<Tqm_Mem8bit, 6>& faces, int32_t face, int32_t x, int32_t y) {
  if (face >= 1 && face <= 6) PelkDraw(dest, x, y, faces[static_cast<size_t>(face - 1)]);
}

// The two timers hand over to each other: when shown runs out it starts hidden, and the call that
// finds hidden run out starts shown again. The blinking advances only through these calls, so ask
// once a frame.
bool DicePromptVisible(WexTime& shown, WexTime& hidden) {
  if (shown.Passed(1500)) hidden.Start();
  if (!hidden.Passed(500)) return false;
  shown.Start();
  return true;
}

// ---- the house table ------------------------------------------------------------------------

Wex_DiceHandle::Wex_DiceHandle() {
  const bool simplified = IsSimplifiedMode(false);
  DrelLoadJpeg("pic\\GambleBG.mrg", simplified ? "DiceBG1s" : "DiceBG", 800, 600, Background, BackgroundBuffer);
  for (int i = 0; i < kZones; ++i) {
    const HouseZoneRow& row = kHouseZones[static_cast<size_t>(i)];
    DiceBetZone& zone = Zones[static_cast<size_t>(i)];
    zone.Left = row.left, zone.Top = row.top, zone.Right = row.right, zone.Bottom = row.bottom;
    zone.Ratio = row.ratio;
  }
  for (int n = 1; n <= 6; ++n) {
    DrelLoadSprite(kHouseSprites, "Dice" + std::to_string(n), DiceFaces[static_cast<size_t>(n - 1)]);
    DrelLoadSprite(kHouseSprites, "Cup" + std::to_string(n), ShakeFrames[static_cast<size_t>(n - 1)]);
  }
  DrelLoadSprite(kHouseSprites, "Cup", CupPicture);
  DrelLoadSprite(kHouseSprites, "CupBase", CupBasePicture);
  DrelLoadSprite(kHouseSprites, "5o", ChipPicture);
  // The simplified set swaps the a/b names of the first two buttons.
  SetUpHouseButton(ThrowButton, 120, 400, simplified ? "BtnDice1bs" : "BtnDice1a", simplified ? "BtnDice1as" : "BtnDice1b");
  SetUpHouseButton(RepeatButton, 310, 400, simplified ? "BtnDice2bs" : "BtnDice2a",
                   simplified ? "BtnDice2as" : "BtnDice2b");
  SetUpHouseButton(LeaveButton, 510, 400, simplified ? "Leaveas" : "Leavea", simplified ? "Leavebs" : "Leaveb");
}

// CupOffset serves two phases: a picture index from 0 to 5 while shaking, and a vertical offset
// down to -81 while lifting. It must be back at 0 before state 0 begins, or ShakeCup would index
// ShakeFrames with a negative number.
void Wex_DiceHandle::NewRound() {
  BetPlaced = 0;
  CupOffset = 0;
  ShakeRounds = 0;
  CupDown = 1;
  for (DiceBetZone& zone : Zones) zone.Bet = 0;
}

// Returns true after three rounds of six pictures, 18 steps of 100 ms or about 1.8 seconds. That
// call draws no cup, so Draw puts the resting cup there itself.
bool Wex_DiceHandle::ShakeCup(Tqm_MemSur& dest) {
  ShakeTimer.Start();
  if (ShakeTimer.Passed(100)) {
    if (++CupOffset > 5) {
      CupOffset = 0;
      if (++ShakeRounds >= 3) {
        ShakeRounds = 0;
        return true;
      }
    }
  }
  PelkDraw(dest, 486, 5, ShakeFrames[static_cast<size_t>(CupOffset)]);
  return false;
}

// Raises the cup 3 pixels a frame. The 27th call reaches -81, which ends the lift and starts the
// two seconds before the result.
void Wex_DiceHandle::LiftCup(Tqm_MemSur& dest) {
  CupOffset -= 3;
  PelkDraw(dest, 487, CupOffset + 5, CupPicture);
  if (CupOffset < -80) {
    CupDown = 0;
    RevealTimer.Start();
  }
}

void Wex_DiceHandle::DrawTable(Tqm_MemSur& dest) {
  PelkDraw(dest, 535, 85, CupBasePicture);
  // While bets are taken the cup stands under the chips and their tooltips.
  if (State == 1) PelkDraw(dest, 485, 5, CupPicture);
  for (const DiceBetZone& zone : Zones) {
    if (zone.Bet > 0) PelkDraw(dest, zone.ChipX(), zone.ChipY(), ChipPicture);
    if (State == 1 && zone.Hover == 1 && AmountDialogOpen == 0) {
      PelkText(dest, MouseX + 20, MouseY + 10, "倍    率:1:" + std::to_string(zone.Ratio), 0xFFFF, 200);
      PelkText(dest, MouseX + 20, MouseY + 30, "下注金额:" + std::to_string(zone.Bet), 0xFFFF, 200);
    }
  }
}

void Wex_DiceHandle::DrawDice(Tqm_MemSur& dest) {
  for (size_t i = 0; i < Dice.size(); ++i) DrawDiceFace(dest, DiceFaces, Dice[i], kHouseDicePos[i][0], kHouseDicePos[i][1]);
}

std::string Wex_DiceHandle::ResultText() const {
  if (Win >= 0) return "你赢了" + std::to_string(Win) + "元";
  // Widened before the sign changes, because the smallest 32-bit value has no positive counterpart
  // in 32 bits.
  return "你输了" + std::to_string(-static_cast<int64_t>(Win)) + "元";
}

void Wex_DiceHandle::Draw(Tqm_MemSur& dest) {
  if (Background.Width > 0) dest.Draw(0, 0, Background, false);
  ThrowButton.Draw(dest);
  RepeatButton.Draw(dest);
  LeaveButton.Draw(dest);
  switch (State) {
    case 0:
      if (ShakeCup(dest)) {
        PelkDraw(dest, 535, 85, CupBasePicture);
        PelkDraw(dest, 485, 5, CupPicture);
        State = 1;
      }
      break;
    case 1:
      DrawTable(dest);
      break;
    case 2:
      DrawTable(dest);
      // The dice go down before the cup, so the cup covers them until it has risen.
      DrawDice(dest);
      if (CupDown == 1) {
        LiftCup(dest);
      } else {
        PelkDraw(dest, 487, CupOffset + 5, CupPicture);
        if (RevealTimer.Passed(2000)) {
          PelkBigText(dest, 330, 90, ResultText(), 0xFFE0, 300);
          // State changes together with the question, so it is asked once per throw. TotalBet is
          // cleared because the new money already settles the throw; otherwise Leave would pay the
          // stake back in state 3.
          State = 3;
          TotalBet = 0;
          AskOkCancel(0, "要再试一下手气吗", [](uint8_t answer, int32_t) {
            // The table may have been left while the question was open.
            if (MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle) MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle->OnPlayAgain(answer != 0);
          });
        }
      }
      break;
    default:
      DrawTable(dest);
      DrawDice(dest);
      PelkDraw(dest, 487, CupOffset + 5, CupPicture);
      PelkBigText(dest, 330, 90, ResultText(), 0xFFE0, 300);
      break;
  }
  DrawTexts(dest);
}

void Wex_DiceHandle::DrawTexts(Tqm_MemSur& dest) {
  if (State == 1 && DicePromptVisible(PromptShownTimer, PromptHiddenTimer))
    PelkBigText(dest, 330, 90, "请 下 注", 0xFFE0, 200);
  PelkText(dest, TotalX, TotalY, std::to_string(TotalBet), 0xFFE0, 100);
  PelkText(dest, MoneyX, MoneyY, std::to_string(static_cast<uint32_t>(DiceOwnMoney())), 0xFFE0, 100);
}

void Wex_DiceHandle::MouseDown(uint8_t button, uint32_t, int32_t x, int32_t y) {
  if (button == 1) {
    if (State != 1) return;
    for (DiceBetZone& zone : Zones) {
      if (!zone.Contains(x, y)) continue;
      // The stake goes back to the own money and out of TotalBet in one step. BetPlaced stays 1,
      // so the repeat button remains off until NewRound.
      SetDiceOwnMoney(DiceOwnMoney() + zone.Bet);
      TotalBet -= zone.Bet;
      zone.Bet = 0;
    }
    return;
  }
  // An open amount dialog blocks the left button, leaving included, so SelectedZone still names
  // the zone the answer is meant for.
  if (button != 0 || AmountDialogOpen == 1) return;
  if (LeaveButton.Contains(x, y)) {
    Leave();  // frees the table
    return;
  }
  if (State != 1) return;
  if (ThrowButton.Contains(x, y) && TotalBet > 0) Throw();
  if (RepeatButton.Contains(x, y) && BetPlaced == 0) RepeatBets();
  for (int i = 0; i < kZones; ++i) {
    if (!Zones[static_cast<size_t>(i)].Contains(x, y)) continue;
    SelectedZone = i;
    // Without the dialog nothing would ever answer, and the open flag
    // would lock the table.
    if (AmountDialogOpen == 0 && TextInputForm) {
      AmountDialogOpen = 1;
      AskText("请输入下注金额", 0, [](bool ok, int32_t amount) {
        if (MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle) MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle->OnBetAmount(ok, amount);
      });
    }
  }
}

void Wex_DiceHandle::MouseUp(uint8_t, uint32_t, int32_t, int32_t) {
  ThrowButton.Pressed = 0;
  RepeatButton.Pressed = 0;
}

void Wex_DiceHandle::MouseMove(uint32_t, int32_t x, int32_t y) {
  MouseX = x;
  MouseY = y;
  if (State != 1) return;
  for (DiceBetZone& zone : Zones) zone.Hover = zone.Contains(x, y) ? 1 : 0;
}

// Replaces the zone's bet instead of adding to it: with 900 in hand and 100 on the zone, an answer
// of 250 raises TotalBet by 150 and leaves 750. Zero is refused, so a bet is taken off with the
// right button.
void Wex_DiceHandle::OnBetAmount(bool ok, int32_t amount) {
  // Cleared before the checks, since a cancelled or refused answer must unlock the left button
  // too.
  AmountDialogOpen = 0;
  if (!ok || SelectedZone < 0 || SelectedZone >= kZones) return;
  const int64_t money = DiceOwnMoney();
  if (amount > money) return;
  if (amount > kMaxBet) {
    AddNote("每次下注不可超过一万元", 0);
    return;
  }
  if (amount <= 0) return;
  DiceBetZone& zone = Zones[static_cast<size_t>(SelectedZone)];
  BetPlaced = 1;
  TotalBet += amount - zone.Bet;
  SetDiceOwnMoney(money + zone.Bet - amount);
  zone.Bet = amount;
}

// Lays the last thrown bets again in zone order, skipping those the remaining money does not
// cover. With 450 in hand and earlier bets of 500, 300 and 100, the first is skipped and the other
// two are laid, leaving 50 and a TotalBet of 400.
void Wex_DiceHandle::RepeatBets() {
  BetPlaced = 1;
  RepeatButton.Pressed = 1;
  int64_t money = DiceOwnMoney() + TotalBet;
  TotalBet = 0;
  for (int i = 0; i < kZones; ++i) {
    DiceBetZone& zone = Zones[static_cast<size_t>(i)];
    zone.Bet = 0;
    const int32_t previous = PreviousBets[static_cast<size_t>(i)];
    if (previous != 0 && previous <= money) {
      zone.Bet = previous;
      money -= previous;
      TotalBet += previous;
    }
  }
  SetDiceOwnMoney(money);
}

// Sends the bets and remembers them for RepeatBets. State is not touched here: the reveal begins
// when TakeThrow gets the server's answer.
void Wex_DiceHandle::Throw() {
  ThrowButton.Pressed = 1;
  std::string bets;
  for (int i = 0; i < kZones; ++i) {
    const int32_t bet = Zones[static_cast<size_t>(i)].Bet;
    // The zero of an empty zone is stored as well, or RepeatBets would bring back a bet from an
    // earlier round.
    PreviousBets[static_cast<size_t>(i)] = bet;
    if (bet == 0) continue;
    // Three bytes per bet: zone, low byte, high byte. A bet of 10000 on zone 3 gives 3, 16, 39,
    // and kMaxBet keeps the amount within 16 bits. Bytes can be 0, so the string must be taken by
    // its length.
    bets.push_back(static_cast<char>(i));
    bets.push_back(static_cast<char>(bet & 0xFF));
    bets.push_back(static_cast<char>((bet >> 8) & 0xFF));
  }
  if (qm_MsgSender) SendDiceBet(*qm_MsgSender, bets);
}

bool Wex_DiceHandle::TakeThrow(const std::array<int32_t, 3>& dice, int32_t newMoney) {
  // The stakes have already left the own money, so they are subtracted to get the net result.
  // Starting from 1000 with 100 laid, 900 is in hand: new money of 1100 is a win of 100, new money
  // of 900 a loss of 100. This must be worked out before the own money is replaced.
  const int64_t win = static_cast<int64_t>(newMoney) - DiceOwnMoney() - TotalBet;
  if (win > INT32_MAX || win < INT32_MIN) return false;
  State = 2;
  Dice = dice;
  Win = static_cast<int32_t>(win);
  SetDiceOwnMoney(newMoney);
  return true;
}

void Wex_DiceHandle::OnPlayAgain(bool yes) {
  if (yes) {
    NewRound();
    State = 0;
  } else {
    // The bets of a thrown round stay with the server.
    TotalBet = 0;
    Leave();
    return;
  }
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
}

void Wex_DiceHandle::Leave() {
  // In state 2 the own money is already the server's settled amount, so paying the stakes back
  // would count them twice. In state 3 TotalBet is 0 and this adds nothing.
  if (State != 2) SetDiceOwnMoney(DiceOwnMoney() + TotalBet);
  // Copied to a local because the table is deleted before LeaveDiceTable needs the value.
  const uint8_t savedKind = SavedSceneKind;
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = savedKind;
  if (qm_MsgSender) SendDiceRequest(*qm_MsgSender, 0);
  // The owning pointer lets go first; otherwise it would still hold the freed table after the
  // delete below and free it a second time.
  if (MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle.get() == this) MiniGamesState::Of(MiniGamesModule::Get()).WexDiceHandle.release();
  delete this;
  LeaveDiceTable(savedKind);
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
}
