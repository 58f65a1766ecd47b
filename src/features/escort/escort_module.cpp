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
  EscortState& s = EscortState::Get();
  FreeManagedForm(s.BodyGaurdListCanSendForm);
  FreeManagedForm(s.BodyGaurdItemForm);
  FreeManagedForm(s.BodyGaurdReciveObjForm);
  FreeBodyGaurdHandle();
  FreePostOfficeHandle();
  FreeManagedForm(s.PostOfficeWorkForm);
}

}  // namespace

EscortState& EscortState::Get() {
  static EscortState state;
  return state;
}

EscortState::EscortState() {
  GameEvent<GameLeaving>::Subscribe(kGameLeavingEscort, [](const GameLeaving&) { FreeEscortObjects(); });
}

EscortModule& EscortModule::Get() {
  static EscortModule module;
  return module;
}

EscortModule::EscortModule() { EscortState::Get(); }

bool EscortModule::AgencyServiceRuns() const { return EscortState::Get().BodyGaurdHandle != nullptr; }

void EscortModule::EndAgencyService() {
  if (!EscortState::Get().BodyGaurdHandle) return;
  CloseBodyGaurd();
  FreeBodyGaurdHandle();
}

void EscortModule::EndAgencyServiceWithoutItems() {
  if (Wex_BodyGaurdHandle* state = EscortState::Get().BodyGaurdHandle) state->Kind = Wex_BodyGaurdHandle::kCollect;
  EndAgencyService();
}

void EscortModule::EndService() {
  if (EscortState::Get().BodyGaurdHandle)
    EndAgencyService();
  else
    FreePostOfficeHandle();
}
