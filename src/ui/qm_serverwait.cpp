/*
 * Tracks a single wait by remembering the window manager it was started on. Waiting works out from
 * that manager's present state whether the wait still counts, so Tick and GiveUp notice when
 * something else ended it and then drop the callback unrun.
 */
#include "ui/qm_serverwait.h"

#include <utility>

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"

Tqm_ServerWait qm_ServerWait;

void Tqm_ServerWait::Start(std::function<void()> giveUp, uint32_t limitMs) {
  Stop();
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetModal(true, nullptr);
  handler_ = qm_MenuHandler;
  since_ = qm_NowTime;
  limit_ = limitMs;
  giveUp_ = std::move(giveUp);
}

bool Tqm_ServerWait::Waiting() const {
  // The pointers are compared before handler_ is dereferenced, so a manager that has been replaced
  // is not touched.
  return handler_ && handler_ == qm_MenuHandler && handler_->Modal && !handler_->ModalRoot;
}

void Tqm_ServerWait::Stop() {
  handler_ = nullptr;
  giveUp_ = nullptr;
}

bool Tqm_ServerWait::GiveUp() {
  if (!Waiting()) {
    Stop();
    return false;
  }
  // The give-up runs once the modal state has ended (it may start a wait).
  const std::function<void()> giveUp = std::move(giveUp_);
  // Stop clears handler_, so the pointer is kept here for the SetModal call after it.
  Tqm_MenuHandler* handler = handler_;
  Stop();
  handler->SetModal(false, nullptr);
  if (giveUp) giveUp();
  return true;
}

void Tqm_ServerWait::Tick() {
  if (!Waiting()) {
    Stop();
    return;
  }
  if (MsSince(since_) >= limit_) GiveUp();
}
