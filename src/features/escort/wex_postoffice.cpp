/*
 * Runs the letter jobs of the post office through one state object and one job window, both held
 * in the escort module's state. Making the handle also makes a fresh window, and destroying it
 * closes that window, so the two end together. ShowJobList fills the window from Offers, and a
 * pressed line comes back through JobPicked, which sends the choice and frees the state. Delivery
 * instead looks through the role's container for a work item and sends what it found.
 */
#include "features/escort/wex_postoffice.h"

#include <algorithm>

#include "features/escort/escort_state.h"
#include "features/npctalk/npctalk_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/trade.h"
#include "protocol/requests/work.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

Wex_PostOfficeHandle& PostOfficeHandleFor() {
  if (!EscortState::Of(EscortModule::Get()).PostOfficeHandle) EscortState::Of(EscortModule::Get()).PostOfficeHandle.reset(new Wex_PostOfficeHandle());
  return *EscortState::Of(EscortModule::Get()).PostOfficeHandle;
}

void FreePostOfficeHandle() {
  EscortState::Of(EscortModule::Get()).PostOfficeHandle.reset();
}

Wex_PostOfficeHandle::Wex_PostOfficeHandle() {
  // A window left from earlier is closed before its pointer is replaced.
  CloseServiceWindow(EscortState::Of(EscortModule::Get()).PostOfficeWorkForm);
  EscortState::Of(EscortModule::Get()).PostOfficeWorkForm.reset(new Wex_PostOfficeWorkForm());
}

Wex_PostOfficeHandle::~Wex_PostOfficeHandle() { CloseServiceWindow(EscortState::Of(EscortModule::Get()).PostOfficeWorkForm); }

void Wex_PostOfficeHandle::ShowJobList() {
  // The search also overwrites WorkId, WorkWord and WorkByte when it succeeds.
  if (FindWorkItem()) {
    AddNote("您的身上已经有打工物品", 0);
    return;
  }
  if (!EscortState::Of(EscortModule::Get()).PostOfficeWorkForm) EscortState::Of(EscortModule::Get()).PostOfficeWorkForm.reset(new Wex_PostOfficeWorkForm());
  Wex_BodyGaurdListBox* list = EscortState::Of(EscortModule::Get()).PostOfficeWorkForm->List;
  list->Clear();
  list->LineCount = 0;
  NpcTalkModule::Get().HideTalkWindow();
  if (qm_MenuHandler) {
    qm_MenuHandler->AddForm(EscortState::Of(EscortModule::Get()).PostOfficeWorkForm.get());
    qm_MenuHandler->ShowForm(EscortState::Of(EscortModule::Get()).PostOfficeWorkForm.get(), true);
  }
  // Each offer gets a row, 0 included, because JobPicked uses the row number as the index into
  // Offers. Skipping one here would shift every later pick.
  for (const int32_t v : Offers) list->AddItem(JobOfferLine(v));
}

bool Wex_PostOfficeHandle::FindWorkItem() {
  if (!qm_Role1) return false;
  // The used count is capped at the container's capacity, so the loop never asks for a slot beyond
  // it.
  const int used = std::min(qm_Role1->UsedOf(3), Tqm_Role::kContainerSlots);
  for (int i = 0; i < used; ++i) {
    const RoleItemRec& s = qm_Role1->Slot(3, i);
    if (!IsPostWorkItem(s.ItemId)) continue;
    // These fields are set only on a match; after a false result they keep their former values.
    WorkId = s.ItemId;
    WorkWord = s.Word;
    WorkByte = s.ItemByte;
    return true;
  }
  return false;
}

void Wex_PostOfficeHandle::DeliverWorkItem() {
  if (FindWorkItem()) {
    if (qm_MsgSender) SendPostDelivery(*qm_MsgSender, WorkId, WorkWord, WorkByte);
    return;
  }
  AddNote("您的身上没有打工物品", 0);
  FreePostOfficeHandle();
}

Wex_PostOfficeWorkForm::Wex_PostOfficeWorkForm() {
  SetBounds(250, 100, Wex_BodyGaurdListCanSendForm::kJobWindowWidth, Wex_BodyGaurdListCanSendForm::kJobWindowHeight);
  Visible = true;
  Enabled = true;
  Picture = WidgetCanvas().FindPicture("get003");
  List = new Wex_BodyGaurdListBox(this, [this](int32_t line) { JobPicked(line); });
  List->SetBounds(38, 44, 320, 280);
  List->PlainSelection = true;
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(Wex_BodyGaurdListCanSendForm::kJobCloseLeft, Wex_BodyGaurdListCanSendForm::kJobCloseTop, 16,
                         20);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  CloseButton->Enabled = true;
  CloseButton->SetVisible(true);
}

void Wex_PostOfficeWorkForm::Paint() {
  const TPoint o = Origin();
  WidgetCanvas().DrawPicture(Picture, o.X, o.Y, true);
}

// An offer of 0 is no job to take; any other, below 0 too, is taken as the
// list gave it.
void Wex_PostOfficeWorkForm::JobPicked(int32_t line) {
  Wex_PostOfficeHandle* state = EscortState::Of(EscortModule::Get()).PostOfficeHandle.get();
  if (!state || line < 0 || line >= static_cast<int32_t>(state->Offers.size())) return;
  const int32_t offer = state->Offers[static_cast<size_t>(line)];
  if (offer == 0) return;
  if (qm_MsgSender) SendJobAccept(*qm_MsgSender, 1, offer);
  // This comes last: it destroys the handle that state points to, and the handle's destructor
  // closes this window. It runs even when there was no sender.
  FreePostOfficeHandle();
}

void Wex_PostOfficeWorkForm::CloseClick() { FreePostOfficeHandle(); }
