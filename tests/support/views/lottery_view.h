// What a test looks at of the lottery module in use (the test's fresh one,
// or a whole program's while the test runs one), and what it puts in place
// that no message reaches in a unit test.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "features/lottery/b_numgiftform.h"
#include "features/lottery/b_selectnumform.h"
#include "features/lottery/drel_laba.h"
#include "features/lottery/dru_laba.h"
#include "features/lottery/lottery_module.h"
#include "features/lottery/lottery_state.h"
#include "features/lottery/wex_lotteryhandle.h"
#include "features/lottery/yv_online_laba.h"
#include "features/lottery/zor_happypoke.h"
#include "features/lottery/zor_laba.h"
#include "features/lottery/zor_laba_select2.h"
#include "graphics/qm_menuhandler.h"
#include "support/views/hand_over.h"

class LotteryView {
 public:
  explicit LotteryView(LotteryModule& module = LotteryModule::Get()) : state_(LotteryState::Of(module)) {}

  // ---- what a test looks at ----
  // The draw's record window while the animation window exists, else null.
  TB_DataForm* RecordWindow() const { return state_.DataForm.get(); }
  // The word gift window once made (kept hidden afterwards), else null.
  TB_ChangeGiftForm* GiftWindow() const { return state_.B_ChangeGiftForm.get(); }
  // Where a received word list goes: 0 the gift window, 1 the trade window.
  uint8_t WordMode() const { return state_.LotteryWordMode; }
  // The word choice window, else null.
  TB_ChooseWordForm* WordChoiceWindow() const { return state_.B_ChooseWordForm.get(); }
  // The word trade window, else null.
  TB_ChangeWordForm* WordTradeWindow() const { return state_.B_ChangeWordForm.get(); }
  // The draw animation, else null.
  TB_LotteryAnim* DrawAnimation() const { return state_.LotteryAnim.get(); }
  // The number lottery's prize window while it is open, else null.
  TB_Num_Gift_Form* PrizeWindow() const { return state_.NumGiftForm.get(); }
  // The number lottery's current period as the server last sent it.
  uint16_t Period() const { return state_.LotteryPeriod; }
  // The ticket window once opened, else null.
  TB_SelectNumForm* TicketWindow() const { return state_.SelectNumForm.get(); }
  // The number picker once opened, else null.
  TB_SelectNumPop* NumberPicker() const { return state_.SelectNumPop.get(); }
  // The slot machine while it is open, else null.
  TDrel_Laba* SlotMachine() const { return state_.Drel_Laba.get(); }
  // The treasure-box machine while it is open, else null.
  TDru_Laba* TreasureBoxMachine() const { return state_.DruLaba.get(); }
  // The band window once the first draw made it, else null.
  TPya_BallForm* BandWindow() const { return state_.PyaBallForm.get(); }
  // The zodiac sign window, else null.
  TPya_SelBallForm* SignWindow() const { return state_.PyaSelBallForm.get(); }
  // The lottery window while it is open, else null.
  Wex_LotteryHandle* LotteryWindow() const { return state_.LotteryHandle.get(); }
  // The online lucky draw while it is open, else null.
  TYv_Online_Laba* OnlineDraw() const { return state_.YvOnlineLaba.get(); }
  // The poke grid while it is open, else null.
  TZor_HappyPoke* PokeGrid() const { return state_.HappyPoke.get(); }
  // The mall's slot machine while it is open, else null.
  TZor_Laba* MallSlotMachine() const { return state_.ZorLaba.get(); }
  // The prize-group choice while it is open, else null.
  TZor_Laba_Select2* PrizeGroupChoice() const { return state_.ZorLabaSelect2.get(); }
  // The exchange menu while it is open, else null.
  TZor_Lotto2* ExchangeMenu() const { return state_.ZorLotto2.get(); }
  // The treasure box pop-up while one is shown, else null.
  TZor_ShowBmp* BoxPopup() const { return state_.ZorShowBmp.get(); }
  // The box ranking, ranks 1..20 at 0..19, as the server last sent it.
  const std::array<BoxRankRecord, 20>& BoxRanking() const { return state_.BoxRanking; }
  // The ranking's flag byte as the server last sent it.
  uint8_t BoxRankFlag() const { return state_.BoxRankFlag; }
  // The ranking window while it is open, else null.
  TDru_KeyKing* RankingWindow() const { return state_.DruKeyKing.get(); }

  // ---- what a test puts in place ----
  // (a window handed over is the module's from then on)
  // Where the next word list goes (0 the gift window, 1 the trade window).
  void SetWordMode(uint8_t mode) { state_.LotteryWordMode = mode; }
  TB_Num_Gift_Form& PlacePrizeWindow(std::unique_ptr<TB_Num_Gift_Form> window) {
    return test_views::HandOver(state_.NumGiftForm, std::move(window));
  }
  TB_SelectNumForm& PlaceTicketWindow(std::unique_ptr<TB_SelectNumForm> window) {
    return test_views::HandOver(state_.SelectNumForm, std::move(window));
  }
  TDrel_Laba& PlaceSlotMachine(std::unique_ptr<TDrel_Laba> machine) {
    return test_views::HandOver(state_.Drel_Laba, std::move(machine));
  }
  TYv_Online_Laba& PlaceOnlineDraw(std::unique_ptr<TYv_Online_Laba> draw) {
    return test_views::HandOver(state_.YvOnlineLaba, std::move(draw));
  }
  TZor_Laba& PlaceMallSlotMachine(std::unique_ptr<TZor_Laba> machine) {
    return test_views::HandOver(state_.ZorLaba, std::move(machine));
  }
  // The mall's slot machine, made when there is none, in the window manager.
  TZor_Laba& MakeMallSlotMachine() { return EnsureManagedForm(state_.ZorLaba); }
  // Each window closed and freed (nothing when it is not open).
  void ClosePrizeWindow() { FreeManagedForm(state_.NumGiftForm); }
  void CloseSlotMachine() { FreeManagedForm(state_.Drel_Laba); }
  void CloseTreasureBoxMachine() { FreeManagedForm(state_.DruLaba); }
  void CloseLotteryWindow() { FreeManagedForm(state_.LotteryHandle); }
  void ClosePokeGrid() { FreeManagedForm(state_.HappyPoke); }
  void ClosePrizeGroupChoice() { FreeManagedForm(state_.ZorLabaSelect2); }

 private:
  LotteryState& state_;
};
