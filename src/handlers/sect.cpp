// Code 191, the player-founded sects: the founding announcement and the
// answers that open the sect windows (rules, status and members, feature
// points, records).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/org/drel_factionrule.h"
#include "features/org/drel_myfactionfeature.h"
#include "features/org/drel_myfactionform.h"
#include "features/org/drel_myfactionmember.h"
#include "features/org/drel_myfactionrecord.h"
#include "graphics/qm_menuhandler.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// Opens the feature window (when none is open) with a template or the
// received points and values.
void OpenSectFeatures(uint8_t templateNumber, std::string_view payload) {
  if (MyFactionFeature) return;
  EnsureManagedForm(MyFactionFeature);
  MyFactionFeature->ShowFeatures(templateNumber, payload);
}

}  // namespace

// Sub-code 1: i32 founder, u16 sect, u8 founding template, the sect's name.
void Tqm_StageCtrl::OnSectFounded(const std::string& rest) {
  const FieldReader r(rest, "sect founded (191/1)");
  const int32_t founder = r.I32(0, "founder");
  const uint16_t sect = r.U16(4, "sect");
  const uint8_t mode = r.U8(6, "template");
  const std::string name(r.Rest(7, "sect name"));
  if (FactionManager) {
    if (Tqm_Faction* f = FactionManager->FindSect(sect)) {
      f->Head = static_cast<uint32_t>(founder);
      f->Name = name.substr(0, 20);
    } else {
      FactionManager->AddFaction(sect, static_cast<uint32_t>(founder), name);
    }
  }
  Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(founder) : nullptr;
  if (player) {
    player->Sect = sect;
    player->SetSectName(name);
  }
  if (founder == OwnManOrRoleId()) {
    if (qm_Role1) qm_Role1->FMoney = qm_Role1->FMoney < 5000000 ? 0 : qm_Role1->FMoney - 5000000;
    OpenSectFeatures(mode, std::string_view());
    return;
  }
  AddNote(player ? "恭贺" + player->GetName() + "创立了「" + name + "」门派" : std::string(), 0);
}

// Sub-code 6: the rules block; edit mode for the head of the own sect.
void Tqm_StageCtrl::OnSectRules(const std::string& rest) {
  // A second answer replaces the open window.
  if (FactionRule) FactionRule->CloseClick();
  auto* form = new TDrel_FactionRule(sect_windows::OwnIsHead() ? 1 : 2);
  FactionRule = form;
  if (qm_MenuHandler) qm_MenuHandler->AddForm(form);
  form->ShowRules(rest);
}

// Sub-code 7: the status answer. While the sect command window waits for a
// merger check, the status decides the merger; otherwise the member window
// opens (when none is open), for the head in its assignment mode when he
// asked from the head's page.
void Tqm_StageCtrl::OnSectStatus(const std::string& rest) {
  if (MyFactionForm && MyFactionForm->MergeConfirm == 1) {
    MyFactionForm->MergeCheck(rest);
    return;
  }
  if (MyFactionMember) return;
  const bool assign = sect_windows::OwnIsHead() && qm_CommandForm && qm_CommandForm->SectPage == 1;
  MyFactionMember = new TDrel_MyFactionMember(assign ? 1 : 2);
  if (qm_MenuHandler) qm_MenuHandler->AddForm(MyFactionMember);
  MyFactionMember->ShowMembers(rest);
}

// Sub-code 20: the feature points and values.
void Tqm_StageCtrl::OnSectFeatures(const std::string& rest) { OpenSectFeatures(0, rest); }

// Sub-code 27: the sect's notes.
void Tqm_StageCtrl::OnSectRecords(const std::string& rest) {
  if (MyFactionRecord) return;
  EnsureManagedForm(MyFactionRecord);
  MyFactionRecord->ShowRecords(rest);
}
