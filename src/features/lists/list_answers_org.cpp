// Organisation and school answers: merging schools, the merge invitation and
// expelling gang members.
#include "features/crafting/crafting_module.h"
#include "features/lists/list_answers.h"
#include "features/lists/lists_state.h"
#include "features/sea/sea_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/answers.h"
#include "protocol/requests/home.h"
#include "protocol/requests/org.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "ui/gang_expulsion.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

std::function<bool()> OwnOrgHoldsSeaHeadquarters;

namespace {

// The ship kind of the ghost speedboat, which takes no side in the war.
constexpr int32_t kGhostSpeedboat = 7;

std::string OrgOwnName() {
  if (!qm_Role1 || !qm_PlayerManager) return std::string();
  const Tqm_Player* own = qm_PlayerManager->Find(static_cast<int32_t>(qm_Role1->FCharacterId));
  return own ? own->Name : std::string();
}

// The player-founded school of the own player, 0 for none.
uint16_t OrgOwnSchool() {
  if (!qm_Role1 || !qm_PlayerManager) return 0;
  const Tqm_Player* own = qm_PlayerManager->Find(static_cast<int32_t>(qm_Role1->FCharacterId));
  return own ? own->Sect : 0;
}

bool OrgHoldsSeaHeadquarters() { return OwnOrgHoldsSeaHeadquarters && OwnOrgHoldsSeaHeadquarters(); }

void OrgListModalAgain(TDrel_Form& form) {
  if (qm_MenuHandler && form.Visible) qm_MenuHandler->SetModal(true, &form);
}

}  // namespace

void MergeSchoolRowAnswer(TDrel_Form& form, int32_t row) {
  if (!form.HasRow(row) || !qm_Role1) return;
  const intptr_t school = form.LineObjects()[static_cast<size_t>(row - 1)];
  if (school == OrgOwnSchool()) {
    AddNote("别闹了！", 0);
    return;
  }
  if (qm_MsgSender) SendSchoolMerge(*qm_MsgSender, school);
}

void MergeInvitationAnswer(bool ok, int32_t) {
  if (qm_MsgSender) SendSchoolMergeAnswer(*qm_MsgSender, ok);
}

void GangMemberRowAnswer(TDrel_Form& form, int32_t row) {
  if (row < 1 || row > static_cast<int32_t>(form.RowTexts().size())) return;
  const std::string name = form.RowText(row);
  if (name == OrgOwnName()) return;
  TDrel_Form* window = &form;
  AskOkCancel(row, "确定要开除「" + name + "」",
              [window](uint8_t answer, int32_t kind) { ExpelMemberAnswer(*window, answer != 0, kind); });
}

void ExpelMemberAnswer(TDrel_Form& form, bool ok, int32_t kind) {
  if (ok && kind >= 1 && kind <= static_cast<int32_t>(form.RowTexts().size())) {
    const std::string name = form.RowText(kind);
    // The list's member is expelled by name, whether on line or not; the
    // scene keeps the name for the expel report.
    SendGangExpulsion(nullptr, name);
    // The chosen row leaves the list (the row the question was asked for).
    form.EraseLine(kind);
    form.EraseRowText(kind);
    if (form.ScrollBar()->Position > 0) --form.ScrollBar()->Position;
    form.ScrollBar()->SetCount(static_cast<int32_t>(form.Lines().size()));
  }
  OrgListModalAgain(form);
}

void SeaHeadquartersMenuAnswer(TDrel_Form&, int32_t row) {
  if (!qm_Role1) return;
  const uint16_t ownOrg = qm_Role1->GetOwnOrgId();
  switch (row) {
    case 1: {
      const Tqm_Organization* org = qm_OrgManager ? qm_OrgManager->FindOrg(ownOrg) : nullptr;
      if (!org || !OrgHoldsSeaHeadquarters()) return;
      bool officer = false;
      for (size_t i = 0; i < 7; ++i) officer = officer || org->Members[i].Member == qm_Role1->FCharacterId;
      if (!officer) {
        AddNote("组织位阶不够", 0);
        return;
      }
      if (qm_MsgSender) SendSeaHqRequest(*qm_MsgSender, 0x02, std::string_view());
      return;
    }
    case 2:
      CraftingModule::Get().OpenRecipeChoiceListed(99);
      return;
    case 3:
      // The sacred beast's panel; the server's state fills it (0xA6 0x04).
      SeaModule::Get().OpenBeastFeeding();
      return;
    case 4:
      // The leader's window of the money paid per feeding unit.
      SeaModule::Get().OpenBeastRewardFeeding(
          qm_OrgManager ? qm_OrgManager->GetOwnRank(ownOrg, qm_Role1->FCharacterId) : 0);
      return;
    default:
      return;
  }
}

void HeadquartersWarMenuAnswer(TDrel_Form&, int32_t row) {
  if (row == 1) {
    if (OrgHoldsSeaHeadquarters()) {
      AddNote("总坛组织人员 无法加入攻方", 0);
      return;
    }
    if (SceneHooks.OwnShipKind && SceneHooks.OwnShipKind() == kGhostSpeedboat) {
      AddNote("幽灵快艇不能参战", 0);
      return;
    }
    if (qm_MsgSender) SendHqWarJoin(*qm_MsgSender, 0x47, std::string(1, '\x02'));
  } else if (row == 2) {
    if (qm_MsgSender) SendHqWarJoin(*qm_MsgSender, 0x47, std::string(1, '\x01'));
  }
}
