/*
 * Asks for a first confirmation of a self-castration and hands over to the NPC talk module's own
 * question. StartSelfCastration checks the role and creates the form in PetsState; both buttons
 * end by freeing it there.
 */
#include "features/pets/pelk_castrateinfo.h"

#include "features/npctalk/npctalk_module.h"
#include "features/pets/pets_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"
#include "world/role_sex.h"

TPelk_CastrateInfo::TPelk_CastrateInfo() {
  Enabled = true;
  SetBounds(300, 200, 274, 184);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("cwugon1");
  const bool simplified = IsSimplifiedMode(false);
  OkButton = NewPictureButton(this, simplified ? "flw002s" : "flw002", 45, 126, 48, 20);
  OkButton->OnMouseDown = [this] { Confirm(); };
  CancelButton = NewPictureButton(this, simplified ? "flw003s" : "flw003", 151, 126, 48, 20);
  CancelButton->OnMouseDown = [this] { CloseForm(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
}

void TPelk_CastrateInfo::ShowForm() {
  // Without a menu handler there is no focus or modal state to claim, so the form is just made
  // visible.
  if (!qm_MenuHandler) return SetVisible(true);
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void TPelk_CastrateInfo::Confirm() {
  // Released before the next question opens, so this call cannot undo a modal state that question
  // sets.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  NpcTalkModule::Get().ShowDeleteRoleConfirm(4);
  // Comes last, because the form is gone afterwards; the comparison keeps it from freeing a
  // different instance.
  if (PetsState::Of(PetsModule::Get()).CastrateInfo.get() == this) FreeManagedForm(PetsState::Of(PetsModule::Get()).CastrateInfo);
}

void TPelk_CastrateInfo::CloseForm() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  if (PetsState::Of(PetsModule::Get()).CastrateInfo.get() == this) FreeManagedForm(PetsState::Of(PetsModule::Get()).CastrateInfo);
}

void TPelk_CastrateInfo::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 65, Top + 60, 0, 0x0841, 0, 136, 20, "请慎重决定执行自宫后的后果及影响。", true);
}

void StartSelfCastration() {
  // Without a role nothing happens and no note appears; the two refusals below each give their
  // reason.
  if (!qm_Role1) return;
  // The role's sex byte: 1 a male role.
  if (!RoleIsMale(*qm_Role1)) return AddNote("女生无法使用此功能", 0);
  if (qm_Role1->FGelded == 1) return AddNote("你已自宫过了", 0);
  EnsureManagedForm(PetsState::Of(PetsModule::Get()).CastrateInfo).ShowForm();
}
