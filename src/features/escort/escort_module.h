#pragma once

#include <memory>

#include "base/module_slot.h"

// The escort agency and the post office.
// Depends on: items, npctalk, services, trade

// What the rest of the game asks of the escort agency and the post office.
// The feature keeps its services and windows itself (escort_state.h); the
// shell makes the module at start-up (BuildModules).
class EscortState;
class EscortModule : public ModuleSlot<EscortModule> {
 public:
  EscortModule();
  ~EscortModule();

  // The agency's service runs.
  bool AgencyServiceRuns() const;
  // The agency's service ends: its windows and its state go (nothing
  // without a service).
  void EndAgencyService();
  // The server found no items for the agency: the state, when there is one,
  // becomes one of kind 2 (no items) and the service ends as above.
  void EndAgencyServiceWithoutItems();
  // The service that runs ends: the agency's, else the post office's.
  void EndService();

  // ---- the agency's and the post office's services (an earlier visit's
  // state is used as it is, one made when there is none)
  // The consignment window opens.
  void OpenConsignment();
  // The waiting parcels are asked for.
  void RequestParcels();
  // The kind of escort job is asked for; the valuable escort's (a fresh
  // state) when the role may carry one.
  void AskEscortJobKind();
  void AskValuableEscortJobKind();
  // The escort work item is delivered (or the role is told it carries none).
  void DeliverEscortWorkItem();
  // The post office's service starts (its opening request is the caller's);
  // its letter is delivered (or the role is told it carries none).
  void StartPostOffice();
  void DeliverLetter();

 private:
  friend class EscortState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<EscortState> state_;
};
