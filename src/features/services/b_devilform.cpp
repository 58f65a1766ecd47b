/*
 * Creates the ghost window on first use, sorts the ghost's age into three stages and closes the
 * window at hunger 0.
 */
#include "features/services/b_devilform.h"

#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_noteform.h"

TB_DevilForm* B_DevilForm = nullptr;

TB_DevilForm& OpenDevilForm() {
  if (!B_DevilForm) {
    B_DevilForm = new TB_DevilForm();
    B_DevilForm->Visible = true;
    if (qm_MenuHandler) qm_MenuHandler->AddForm(B_DevilForm);
  }
  return *B_DevilForm;
}

// Age 143 divides to 23 and stays in stage 0, while age 144 gives 24 and stage 1.
int TB_DevilForm::GrowthStage() const {
  const int stage = Age / 6;
  return stage < 24 ? 0 : stage < 72 ? 1 : 2;
}

void TB_DevilForm::SetHunger(uint8_t hunger) {
  Hunger = hunger;
  if (hunger != 0) return;
  AddNote("饥饿度已达零，小鬼死亡", 0);
  if (qm_MsgSender) qm_MsgSender->SendLittleGhostRequest(41);
  CloseForm();
}

std::string TB_DevilForm::ExperienceText() const { return "经验值:" + std::to_string(Experience); }

// Only hides: B_DevilForm stays set.
void TB_DevilForm::CloseForm() { Visible = false; }
