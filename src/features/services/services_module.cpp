/*
 * Opens and closes the services' two windows and hands them their content. ServicesState owns
 * both: opening a multi-purpose window first frees the one before, while the message window is
 * made once and kept until the game is left. Pill data comes separately, as OpenInnerPillPages
 * shows a page without lines and ShowInnerPill or ShowInnerPillFull fills it later.
 */
#include "features/services/services_module.h"

#include "base/game_events.h"
#include "features/services/pelk_importantmes.h"
#include "features/services/pya_normalform.h"
#include "features/services/services_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/service_window.h"
#include "world/npc_hooks.h"

namespace {

// The multi-purpose window made in a mode, registered and shown.
TPya_NormalForm& NewNormalForm(int32_t mode, const std::string& text) {
  // The old form goes first, and the new one is listed with the handler before Show makes it the
  // active one.
  CloseNormalForm();
  ServicesState::Of(ServicesModule::Get()).PyaNormalForm.reset(new TPya_NormalForm(mode));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(ServicesState::Of(ServicesModule::Get()).PyaNormalForm.get());
  ServicesState::Of(ServicesModule::Get()).PyaNormalForm->Show(text);
  return *ServicesState::Of(ServicesModule::Get()).PyaNormalForm;
}

}  // namespace

// Runs while ServicesModule is being constructed, so the handlers fetch the module through Get()
// only when they fire.
ServicesState::ServicesState() {
  // The game ends: the multi-purpose window closes and the important
  // messages' window goes.
  GameEvent<GameLeaving>::Subscribe(kGameLeavingServices, [](const GameLeaving&) {
    CloseNormalForm();
    CloseServiceWindow(ServicesState::Of(ServicesModule::Get()).PelkImportantMes);
  });
  // A statue NPC opens the suit page of its row.
  NpcHooks.OpenStatueWindow = [](int32_t row) { ServicesModule::Get().OpenSuitPage(row); };
}

ServicesModule::~ServicesModule() = default;

ServicesModule::ServicesModule() {
  state_ = std::make_unique<ServicesState>();
}

void ServicesModule::ShowImportantMessage(const std::string& text) {
  // Before MakeImportantMessages has run there is no window, and the text is dropped, not kept.
  TPelk_ImportantMes* window = state_->PelkImportantMes.get();
  if (!window) return;
  window->AddText(text);
}

void ServicesModule::MakeImportantMessages() {
  auto& window = state_->PelkImportantMes;
  if (window) return;
  window.reset(new TPelk_ImportantMes());
  if (!qm_MenuHandler) return;
  qm_MenuHandler->AddForm(window.get());
  qm_MenuHandler->ShowForm(window.get(), true);
}

void ServicesModule::ListImportantMessages(void (Tqm_MenuHandler::*list)(Tqm_GrBasic*)) {
  if (qm_MenuHandler && state_->PelkImportantMes) (qm_MenuHandler->*list)(state_->PelkImportantMes.get());
}

void ServicesModule::OpenInnerPillPages(bool full) { NewNormalForm(full ? 4 : 3, std::string()); }

// A row outside 1 to 3 still opens the window, with its eight slots unset.
void ServicesModule::OpenSuitPage(int32_t row) { NewNormalForm(2, std::string()).ShowSuitPage(row); }

void ServicesModule::OpenQuizQuestion(uint16_t number, bool doubled, const std::string& text) {
  NewNormalForm(1, text).SetQuestionHeader(number, doubled);
}

void ServicesModule::OpenTip(const std::string& text) {
  CloseNormalForm();
  auto* form = new TPya_NormalForm(0);
  form->SetBounds(280, 112, 316, 288);
  form->Picture = WidgetCanvas().FindPicture("add014");
  form->SetTextAdjust(10);
  // The button is placed before SetText, which takes the text width from it: 292 - 10 = 282.
  form->CloseButton->SetBounds(292, 8, 16, 16);
  form->SetText(text, 0xFFE0, 10, 10, 0);
  state_->PyaNormalForm.reset(form);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(form);
  form->Show(std::string());
}

void ServicesModule::ShowInnerPill(const std::array<uint8_t, 29>& pill) {
  TPya_NormalForm* form = state_->PyaNormalForm.get();
  if (!form || !form->Visible) return;
  // A window in another mode ignores the pill and does not store it.
  if (form->Mode == 3) form->FillElixirLines(pill);
  if (form->Mode == 4) form->FillElixirLinesFull(pill);
}

void ServicesModule::ShowInnerPillFull(const std::array<uint8_t, 29>& pill) {
  TPya_NormalForm* form = state_->PyaNormalForm.get();
  // In mode 3 this only stores the record for the buttons; the lines shown stay as they were.
  if (form && form->Visible) form->FillElixirLinesFull(pill);
}

void ServicesModule::CloseMultiPurposeWindow() { CloseNormalForm(); }
