/*
 * Puts the lotteries' operations behind one object whose windows and values live in state_. Calls
 * that open something go to the windows' own functions, while results such as a spin's or a poke's
 * reach a window only if its pointer is set and are otherwise dropped. The period and the rank
 * flag are kept in state_ itself, so they need no open window. Building the state also hooks it to
 * the end of a game and to an NPC.
 */
#include "features/lottery/lottery_module.h"

#include "base/game_events.h"
#include "features/lottery/b_dataform.h"
#include "features/lottery/b_lottery.h"
#include "features/lottery/b_lotteryanim.h"
#include "features/lottery/b_numgiftform.h"
#include "features/lottery/b_selectnumform.h"
#include "features/lottery/drel_laba.h"
#include "features/lottery/dru_laba.h"
#include "features/lottery/lottery_state.h"
#include "features/lottery/pya_ballform.h"
#include "features/lottery/pya_selballform.h"
#include "features/lottery/wex_lotteryhandle.h"
#include "features/lottery/yv_online_laba.h"
#include "features/lottery/zor_happypoke.h"
#include "features/lottery/zor_laba.h"
#include "features/lottery/zor_laba_select2.h"
#include "features/lottery/zor_lotto2.h"
#include "features/lottery/zor_showbmp.h"
#include "graphics/qm_menuhandler.h"
#include "world/npc_hooks.h"

// The module's state_ is still null while this constructor runs, so the handlers capture nothing
// and look the state up when they are called.
LotteryState::LotteryState() {
  // No lottery builder outlives the game stage.
  GameEvent<GameLeaving>::Subscribe(kGameLeavingLottery, [](const GameLeaving&) {
    // Only the thread is stopped here; the ticket window itself stays until FreeTicketWindows.
    if (LotteryState::Of(LotteryModule::Get()).SelectNumForm) LotteryState::Of(LotteryModule::Get()).SelectNumForm->StopComposeThread();
    // The prize window, which the server's issue draws make unasked, goes
    // with its game.
    FreeManagedForm(LotteryState::Of(LotteryModule::Get()).NumGiftForm);
  });
  // The slot machine's NPC of the main city opens its prize groups.
  NpcHooks.OpenPrizeGroups = [] { OpenLabaSelect2(); };
}

// Defined here because the header only declares LotteryState, and unique_ptr needs the complete
// type to delete it.
LotteryModule::~LotteryModule() = default;

LotteryModule::LotteryModule() {
  state_ = std::make_unique<LotteryState>();
}

void LotteryModule::OpenTicketWindowForNpc() {
  OpenSelectNumForm();
  ShowSelectNumForm();
  // The flag belongs to the window, so it can be set only after OpenSelectNumForm has filled the
  // pointer, which is not tested here.
  state_->SelectNumForm->EndsAction = true;
}

void LotteryModule::OpenPrizeWindowForNpc() {
  OpenNumGiftForm();
  ShowNumGiftForm();
  state_->NumGiftForm->EndsAction = true;
}

void LotteryModule::FreeTicketWindows() {
  FreeManagedForm(state_->SelectNumPop);
  FreeManagedForm(state_->SelectNumForm);
}

void LotteryModule::CloseGiftWindow() {
  FreeManagedForm(state_->B_ChangeGiftForm);
  // Mode 1, set when another player accepts a word trade, sends received word lists (sub-code 11)
  // to the trade window; 0 sends them to the gift window.
  state_->LotteryWordMode = 0;
}

void LotteryModule::CloseWordWindows() {
  CloseChooseWordForm();
  CloseWordTradeForm();
}

void LotteryModule::EndHappyPoke() { CloseHappyPoke(); }

void LotteryModule::CloseBallWindows() {
  FreeManagedForm(state_->PyaSelBallForm);
  FreeManagedForm(state_->PyaBallForm);
}

bool LotteryModule::IsSlotMachineOpen() const { return state_->Drel_Laba != nullptr; }

// Codes 169/184 and 190/16 both end here.
void LotteryModule::SpinSlotMachine(uint16_t prize) {
  if (TDrel_Laba* laba = state_->Drel_Laba.get()) laba->StartSpin(prize);
}

void LotteryModule::GiveSlotMachineBonusPrize(uint16_t prize) {
  if (TDrel_Laba* laba = state_->Drel_Laba.get()) laba->SetBonusPrize(prize);
}

void LotteryModule::ActivateMallSlots() { EnsureManagedForm(state_->ZorLaba).Activate(); }

void LotteryModule::TakeMallSlotsResult(uint16_t prize) {
  if (TZor_Laba* laba = state_->ZorLaba.get()) laba->TakeResult(prize);
}

void LotteryModule::StartMallSlotsDoubling(uint8_t outcome) {
  if (TZor_Laba* laba = state_->ZorLaba.get()) laba->StartDoubling(outcome);
}

int32_t LotteryModule::MallSlotsDoublingChoice() const {
  const TZor_Laba* laba = state_->ZorLaba.get();
  return laba ? laba->Choice : 0;
}

void LotteryModule::MallSlotsConfirmShown() {
  if (TZor_Laba* laba = state_->ZorLaba.get()) laba->OfferWaiting = 0;
}

void LotteryModule::MallSlotsConfirmCancelled() {
  if (TZor_Laba* laba = state_->ZorLaba.get()) laba->OfferWaiting = 1;
}

bool LotteryModule::IsOnlineDrawOpen() const { return state_->YvOnlineLaba != nullptr; }

void LotteryModule::TakeOnlineDrawResult(const LabaPrizeRec& prize) {
  if (TYv_Online_Laba* draw = state_->YvOnlineLaba.get()) draw->TakeResult(prize);
}

void LotteryModule::TreasureBoxStakeRaised() {
  // With false only the silver and gold keys are counted again.
  if (TDru_Laba* box = state_->DruLaba.get()) box->CountKeys(false);
}

void LotteryModule::KeepSpecialBoxItem(int32_t slot) {
  // The slot is stored in the window, so the window must be open first; a new one starts at -1.
  if (TDru_Laba* box = state_->DruLaba.get()) box->SpecialItemSlot = slot;
}

// The period can arrive before any prize window exists; sub-code 41 copies it into that window
// just before the prizes are shown.
void LotteryModule::TakeLotteryPeriod(uint16_t period) { state_->LotteryPeriod = period; }

void LotteryModule::TakeBoxRankFlag(uint8_t flag) { state_->BoxRankFlag = flag; }

void LotteryModule::UpdatePokeCell(uint32_t serial, uint8_t column, uint8_t row, uint8_t c, uint8_t b, uint8_t a) {
  // The counters run c, b, a and share one type, so a swapped pair would still compile.
  if (TZor_HappyPoke* poke = state_->HappyPoke.get()) poke->Update(serial, column, row, c, b, a);
}

void LotteryModule::TakePokeResult(uint32_t serial, uint8_t column, uint8_t row, uint8_t outcome, uint16_t itemId,
                                   uint8_t count) {
  if (TZor_HappyPoke* poke = LotteryState::Of(LotteryModule::Get()).HappyPoke.get())
    poke->TakeResult(serial, column, row, outcome, itemId, count);
}

void LotteryModule::OpenOnlineDraw(const std::array<LabaPrizeRec, 22>& prizes) { OpenOnlineLaba(prizes); }

void LotteryModule::OpenTreasureBoxDraw(const std::array<LabaPrizeRec, 18>& prizes) { OpenDruLaba(prizes); }

void LotteryModule::TakeTreasureBoxDrawResult(const LabaPrizeRec& prize) { DruLabaResult(prize); }

void LotteryModule::ShowBoxRanking(const std::string& payload) { TakeBoxRanking(payload); }

void LotteryModule::OpenPokeGrid(uint16_t gameNo, uint32_t serial, const std::array<uint8_t, 100>& cells) {
  OpenHappyPoke(gameNo, serial, cells);
}

void LotteryModule::LeavePokeGrid() { CloseHappyPoke(); }

void LotteryModule::OpenSlotMachine(uint16_t kindOrTicket) { OpenDrelLaba(kindOrTicket); }

// The leading :: is needed: without it the name would find this method and call itself without
// end.
void LotteryModule::OpenZodiacSignWindow() { ::OpenZodiacSignWindow(); }

void LotteryModule::OpenLotteryTicketEntry() { OpenLotteryHandle(); }

void LotteryModule::OpenSlotPrizeChoice() { OpenLabaSelect2(); }

void LotteryModule::ShowTreasureBoxPopup(uint8_t kind) { OpenBoxPopup(kind); }
