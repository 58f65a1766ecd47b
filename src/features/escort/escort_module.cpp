/*
 * Passes the game's requests on to the escort agency's and the post office's services. Agency
 * requests fetch the running state or make one of the kind they name; only the valuable escort
 * question forces a new one. The state object also listens for the end of the game stage and then
 * frees the windows and both services.
 */
#include "features/escort/escort_module.h"

#include "base/game_events.h"
#include "features/escort/escort_state.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/escort/wex_postoffice.h"
#include "graphics/qm_menuhandler.h"

namespace {

// The game stage ends: the agency's windows and state, then the post
// office's, in the order the stage took them down.
void FreeEscortObjects() {
  EscortState& s = EscortState::Of(EscortModule::Get());
  FreeManagedForm(s.BodyGaurdListCanSendForm);
  FreeManagedForm(s.BodyGaurdItemForm);
  FreeManagedForm(s.BodyGaurdReciveObjForm);
  FreeBodyGaurdHandle();
  FreePostOfficeHandle();
  FreeManagedForm(s.PostOfficeWorkForm);
}

}  // namespace

EscortState::EscortState() {
  GameEvent<GameLeaving>::Subscribe(kGameLeavingEscort, [](const GameLeaving&) { FreeEscortObjects(); });
}

EscortModule::~EscortModule() = default;

EscortModule::EscortModule() {
  // EscortState's constructor runs while state_ is still null, so it must not call
  // EscortState::Of; the subscribed handler does so only when the event fires.
  state_ = std::make_unique<EscortState>();
}

bool EscortModule::AgencyServiceRuns() const { return state_->BodyGaurdHandle != nullptr; }

void EscortModule::EndAgencyService() {
  if (!state_->BodyGaurdHandle) return;
  CloseBodyGaurd();
  // CloseBodyGaurd frees the state only for kinds from kConsign to kJobs. This call covers the
  // others and does nothing when the state is already gone.
  FreeBodyGaurdHandle();
}

void EscortModule::EndAgencyServiceWithoutItems() {
  if (Wex_BodyGaurdHandle* state = state_->BodyGaurdHandle.get()) state->Kind = Wex_BodyGaurdHandle::kCollect;
  EndAgencyService();
}

void EscortModule::EndService() {
  if (state_->BodyGaurdHandle)
    EndAgencyService();
  else
    FreePostOfficeHandle();
}

void EscortModule::OpenConsignment() { BodyGaurdHandleFor(Wex_BodyGaurdHandle::kConsign).OpenConsignWindow(); }

void EscortModule::RequestParcels() { BodyGaurdHandleFor(Wex_BodyGaurdHandle::kCollect).RequestParcels(); }

void EscortModule::AskEscortJobKind() { BodyGaurdHandleFor(Wex_BodyGaurdHandle::kJobs).AskJobKind(); }

void EscortModule::AskValuableEscortJobKind() {
  Wex_BodyGaurdHandle& guard = BodyGaurdHandleFor(Wex_BodyGaurdHandle::kJobs, true);
  // A refusal writes its own note, so nothing more is said here.
  if (guard.MayCarryValuableEscort()) guard.AskValuableJobKind();
}

void EscortModule::DeliverEscortWorkItem() { BodyGaurdHandleFor(Wex_BodyGaurdHandle::kDeliver).DeliverWorkItem(); }

void EscortModule::StartPostOffice() { PostOfficeHandleFor(); }

void EscortModule::DeliverLetter() { PostOfficeHandleFor().DeliverWorkItem(); }
