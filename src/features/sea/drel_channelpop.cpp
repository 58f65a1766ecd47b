/*
 * Links the sea windows' chat controls to the main control form. The button steps through the
 * channels and passes its choice on, the pop-up hands the chosen row to the window named by its
 * owner kind, and the two functions at the end borrow the main chat editor for sending and
 * history.
 */
#include "features/sea/drel_channelpop.h"

#include "features/sea/drel_boatmenutemp.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/sea_state.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "world/qm_role.h"

namespace {

// A class-1 ship's building panel keeps its lower row's scroll buttons
// hidden (activating a widget shows its whole window again).
void KeepLowerRowHidden() {
  if (SeaState::Of(SeaModule::Get()).BuildShip && SeaState::Of(SeaModule::Get()).BuildShip->ShipClass == 1 && SeaState::Of(SeaModule::Get()).BuildStock)
    SeaState::Of(SeaModule::Get()).BuildStock->HideLowerRowButtons();
}

}  // namespace

TDrel_DlgButton::TDrel_DlgButton(Tqm_GrBasic* parent) : Tqm_DlgButton(parent) {
  if (qm_ControlForm) {
    // Copies the main button's labels so that both show the same names; the fallback stops at the
    // shorter array.
    Choices = qm_ControlForm->ChannelButton.Choices;
  } else {
    for (size_t i = 0; i < Choices.size() && i < ChatChannelNames.size(); ++i) Choices[i] = ChatChannelNames[i];
  }
}

void TDrel_DlgButton::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Button::MouseDown(shift, x, y);
  // Choice 7 can be reached only while the extra channel is on; otherwise 6 is followed by 0.
  const int32_t wrap = ExtraChannelEnabled ? 8 : 7;
  int32_t next = Value + 1;
  if (next >= wrap || next < 0) next = 0;
  SetChoice(next);
  if (qm_ControlForm) qm_ControlForm->ChannelButton.SetChoice(next);
  if (ChatLine && qm_MenuHandler) qm_MenuHandler->SetActive(ChatLine);
  // Must come after SetActive, which shows the hidden buttons again.
  KeepLowerRowHidden();
}

TDrel_ChannelPop::TDrel_ChannelPop(uint8_t ownerKind) : OwnerKind(ownerKind) {
  if (ownerKind == 1) SetBounds(152, 322, Width, Height);
  else SetBounds(140, 406, Width, Height);
}

void TDrel_ChannelPop::MouseDown(TShiftState, int32_t, int32_t) {
  if (!qm_MenuHandler) return;
  const int32_t row = RowAt(qm_MenuHandler->MouseX, qm_MenuHandler->MouseY);
  if (row >= 0) {
    // Each owner is looked up at the time of the press, so a row is ignored once its window is
    // gone.
    if (OwnerKind == 1 && SeaState::Of(SeaModule::Get()).BuildStock)
      SeaState::Of(SeaModule::Get()).BuildStock->ChooseChannel(row);
    else if (OwnerKind == 2 && SeaState::Of(SeaModule::Get()).qm_CtrlBoat)
      SeaState::Of(SeaModule::Get()).qm_CtrlBoat->SetChannel(row);
    else if (OwnerKind == 3 && SeaState::Of(SeaModule::Get()).BoatMenuTemp)
      SeaState::Of(SeaModule::Get()).BoatMenuTemp->SetChannel(row);
  }
  KeepLowerRowHidden();
}

void SeaChatSend(Tqm_Editor& line) {
  if (!qm_ControlForm || !qm_ControlForm->ChatEdit) return;
  qm_ControlForm->ChatEdit->SetText(line.Text);
  qm_ControlForm->SendChatLine();
  // The line is cleared only if sending changed the main editor's text; if the text is still
  // there, the player keeps it.
  if (qm_ControlForm->ChatEdit->Text != line.Text) line.SetText("");
}

void SeaChatHistory(Tqm_Editor& line, bool previous) {
  if (!qm_ControlForm || !qm_ControlForm->ChatEdit) return;
  if (previous) qm_ControlForm->ChatHistoryPrev();
  else qm_ControlForm->ChatHistoryNext();
  line.SetText(qm_ControlForm->ChatEdit->Text);
}
