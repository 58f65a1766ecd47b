/*
 * Ties five command numbers to handlers that either refuse with a note or open a window or prompt.
 * The handlers keep no state of their own: they check the role and the organisation rank at each
 * use and reach the feature's windows through PetsState. The two organisation commands only ask
 * for a text; what follows is up to the Trf_TextInputForm callback handed over with the question.
 */
#include "features/pets/pets_module.h"

#include <cstdint>

#include "features/pets/pelk_castrateinfo.h"
#include "features/pets/pets_state.h"
#include "features/pets/rf_mercenaryform.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_textinputform.h"
#include "graphics/kits/b_jpganim.h"
#include "graphics/memsur.h"
#include "protocol/requests/pet.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_textinputform.h"
#include "ui/registries.h"
#include "world/qm_role.h"

namespace {

void RunPetsMercenary(Tqm_CommandForm& form, int32_t) {  // 2019: the mercenary's attributes
  if (cmdrule::IdTestC()) return;
  if (!qm_Role1 || qm_Role1->FMercenaryIndex == 0) return cmdrule::Note("目前无佣兵跟随,无法使用此指令");
  // The hook is tested before it is called; an unset hook counts as no battle object.
  Trf_MercenaryForm::OpenCurrentMercenary(form.Hooks.BattleObjectExists && form.Hooks.BattleObjectExists());
  if (qm_MsgSender) SendMercenaryListQuery(*qm_MsgSender);
}

// 3011: self-castration: the warning, after the pictures outside simplified mode.
void RunPetsSelfCastration(Tqm_CommandForm&, int32_t) {
  if (cmdrule::IdTestC()) return;
  if (IsSimplifiedMode(false)) {
    StartSelfCastration();
  } else {
    OpenJPGAnim(0);
    // JPGAnim is looked at only after OpenJPGAnim, and the warning then waits for the pictures to
    // finish.
    if (JPGAnim) JPGAnim->OnFinish = StartSelfCastration;
  }
}

bool PetsOrgMember() { return cmdrule::OwnOrgId() != 0; }
// Only rank 1 counts as leader. The handlers test membership first, so a player without an
// organisation gets the note about that and not the one about rank.
bool PetsOrgLeader() { return cmdrule::OwnOrgRank() == 1; }

void RunPetsOrgMerge(Tqm_CommandForm&, int32_t) {  // 5026: merge organisations
  if (cmdrule::IdTestC()) return;
  if (!PetsOrgMember()) return cmdrule::Note("你不属于任何组织,无法使用此功能");
  if (!PetsOrgLeader()) return cmdrule::Note("非帮主无法使用此指令");
  if (PetsState::Of(PetsModule::Get()).RfTextInputForm)
    PetsState::Of(PetsModule::Get()).RfTextInputForm->AskText("请输入欲合并组织的名称(可点选下拉按钮看组织清单)", 2,
                                               Trf_TextInputForm::MergeAnswer);
}

void RunPetsOrgDissolve(Tqm_CommandForm&, int32_t) {  // 5027: dissolve the organisation
  if (!PetsOrgMember()) return cmdrule::Note("你不属于任何组织,无法使用此功能");
  if (!PetsOrgLeader()) return cmdrule::Note("非帮主无法使用此指令");
  // The password is typed masked and wiped once the answer has it.
  AskTextMasked("欲解散组织请输入密码", Trf_TextInputForm::DissolveAnswer);
}

}  // namespace

void PetsModule::AddUiEntries() {
  using ui_registry::RegisterCommand;
  RegisterCommand(2017, [](Tqm_CommandForm&, int32_t) {
    if (!cmdrule::IdTestC()) OpenPetForm();
  });
  RegisterCommand(2019, RunPetsMercenary);
  RegisterCommand(3011, RunPetsSelfCastration);
  RegisterCommand(5026, RunPetsOrgMerge);
  RegisterCommand(5027, RunPetsOrgDissolve);
}
