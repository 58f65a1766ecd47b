#pragma once

// The lotteries' state (features/lottery/ only; the module's operations are
// what the rest of the program calls).

#include <memory>

#include "features/lottery/b_lottery.h"
#include "features/lottery/lottery_module.h"
#include "features/lottery/zor_showbmp.h"
#include "graphics/qm_menuhandler.h"

class TB_DataForm;
class TB_LotteryAnim;
class TB_Num_Gift_Form;
class TB_SelectNumForm;
class TB_SelectNumPop;
class TDrel_Laba;
class TDru_Laba;
class TPya_BallForm;
class TPya_SelBallForm;
class TYv_Online_Laba;
class TZor_HappyPoke;
class TZor_Laba;
class TZor_Laba_Select2;
class TZor_Lotto2;
class Wex_LotteryHandle;

// The lotteries' windows and state, the feature's own (only the files of
// features/lottery/ and the tests name it). Made with the module at
// start-up; its constructor registers the feature's reactions to the game
// events.
class LotteryState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  LotteryState(const LotteryState&) = delete;
  LotteryState& operator=(const LotteryState&) = delete;

  static LotteryState& Of(LotteryModule& module) { return *module.state_; }
  LotteryState();

  // b_dataform
  // The record window (null while no animation window exists).
  OwnedForm<TB_DataForm> DataForm;

  // b_lottery
  // The gift window (null until a word list or a stored card makes it; kept
  // hidden afterwards).
  OwnedForm<TB_ChangeGiftForm> B_ChangeGiftForm;
  // Where a received word list goes: 0 the gift window, 1 the trade window.
  uint8_t LotteryWordMode = 0;
  OwnedForm<TB_ChooseWordForm> B_ChooseWordForm;
  OwnedForm<TB_ChangeWordForm> B_ChangeWordForm;

  // b_lotteryanim
  // The draw animation (null until the first animated announcement and after
  // a click ends it).
  OwnedForm<TB_LotteryAnim> LotteryAnim;

  // b_numgiftform
  // The prize window (null while it is closed).
  OwnedForm<TB_Num_Gift_Form> NumGiftForm;
  // The number lottery's current period (code 188 sub-code 78): the issue
  // whose prizes the prize window shows as special.
  uint16_t LotteryPeriod = 0;

  // b_selectnumform
  // The ticket window (null until first opened; then kept until the end).
  OwnedForm<TB_SelectNumForm> SelectNumForm;
  // The number picker (null until first opened; then kept until the end).
  OwnedForm<TB_SelectNumPop> SelectNumPop;

  // drel_laba
  // The slot machine (null while it is not open).
  OwnedForm<TDrel_Laba> Drel_Laba;

  // dru_laba
  // The treasure-box machine (null while it is not open).
  OwnedForm<TDru_Laba> DruLaba;

  // pya_ballform
  // The band window (made at the first draw; kept hidden between draws).
  OwnedForm<TPya_BallForm> PyaBallForm;

  // pya_selballform
  // The sign window (null while none).
  OwnedForm<TPya_SelBallForm> PyaSelBallForm;

  // wex_lotteryhandle
  // The lottery window (null while it is closed).
  OwnedForm<Wex_LotteryHandle> LotteryHandle;

  // yv_online_laba
  // The online lucky draw (null while it is not open).
  OwnedForm<TYv_Online_Laba> YvOnlineLaba;

  // zor_happypoke
  // The poke grid (null while it is closed).
  OwnedForm<TZor_HappyPoke> HappyPoke;

  // zor_laba
  // The slot machine (null while it is not open).
  OwnedForm<TZor_Laba> ZorLaba;

  // zor_laba_select2
  // The prize-group choice (null while it is closed).
  OwnedForm<TZor_Laba_Select2> ZorLabaSelect2;

  // zor_lotto2
  // The exchange menu (null while it is closed).
  OwnedForm<TZor_Lotto2> ZorLotto2;

  // zor_showbmp
  // The pop-up (null while none is shown).
  OwnedForm<TZor_ShowBmp> ZorShowBmp;
  // Ranks 1..20 at 0..19, all empty until the first ranking arrives.
  std::array<BoxRankRecord, 20> BoxRanking{};
  // The ranking's flag byte as the server last sent it.
  uint8_t BoxRankFlag = 0;
  // The ranking window (null while it is closed).
  OwnedForm<TDru_KeyKing> DruKeyKing;
};
