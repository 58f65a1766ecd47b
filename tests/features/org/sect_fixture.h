// The player-founded sect's windows with their neighbours: the shared
// organisation fixture plus the sect table (sect 120 with the own player,
// id 1234, as a member), the yes/no count-down dialog and the sect windows'
// globals, all given back after each test.
#pragma once
#include <string>

#include "features/org/drel_factionrule.h"
#include "features/org/drel_myfactionfeature.h"
#include "features/org/drel_myfactionform.h"
#include "features/org/drel_myfactionmember.h"
#include "features/org/drel_myfactionrecord.h"
#include "features/pets/rf_purelistform.h"
#include "org_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "ui/drel_okcancelform.h"
#include "world/qm_factionmanager.h"

namespace sect_test {

inline constexpr uint16_t kOwnSect = 120;

class SectTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Set(FactionManager, &factions);
    globals.Set(DrelOKCancelForm, &countdown);
    globals.Set(qm_StageCtrl, &stage);
    stage.CurrentStage = Tqm_StageCtrl::kStageGame;
    handler.AddForm(&countdown);
    factions.AddFaction(kOwnSect, 999, "青衫派");
    players.Find(1234)->Sect = kOwnSect;
  }
  void TearDown() override {
    // The sect windows go with their slots, out of the window manager with them.
    OrgView org;
    org.FreeMyFactionForm();
    org.FreeMyFactionMember();
    org.FreeFactionRule();
    org.FreeMyFactionFeature();
    org.FreeMyFactionRecord();
    for (Tqm_GrBasic* w : std::initializer_list<Tqm_GrBasic*>{
             OrgView().MyFactionForm(), OrgView().MyFactionMember(), OrgView().FactionRule(),
             OrgView().MyFactionFeature(), OrgView().MyFactionRecord()})
      if (w) {
        handler.RemoveForm(w);
        handler.Forget(w);
        delete w;
      }
    PetsView().FreePureListForm();
    handler.Forget(&countdown);
    OrgTest::TearDown();
  }
  Tqm_Faction& OwnSect() { return *factions.FindSect(kOwnSect); }
  void MakeHead() { OwnSect().Head = 1234; }
  // The messages sent so far as hex, one entry each.
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(test_support::Hex(m));
    return out;
  }
  TDrel_MyFactionForm& OpenCommandWindow() {
    OrgView().EnsureMyFactionForm();
    OrgView().MyFactionForm()->ShowForm();
    return *OrgView().MyFactionForm();
  }

  Tqm_FactionManager factions;
  TDrel_OKCancelForm countdown;
  Tqm_StageCtrl stage;
};

}  // namespace sect_test
