#include "features/building/mib_zoneworkform.h"

#include <string>

#include "features/building/mib_kdraw.h"
#include "features/building/mib_listboxes.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"

TMib_ZoneWorkForm* ZoneWorkForm = nullptr;

TMib_ZoneWorkForm::TMib_ZoneWorkForm() {
  Enabled = true;
  List = new TMib_ListBox5(this);
  List->SetAutoSize(0);
  List->SetRowHeight(18);
  List->SetBounds(10, 10, 160, kPageSize * 18 + 10);
}

TMib_ZoneWorkForm::~TMib_ZoneWorkForm() {
  if (ZoneWorkForm == this) ZoneWorkForm = nullptr;
}

void TMib_ZoneWorkForm::ChooseEntry(uint16_t entry) {
  if (entry >= EntryKinds.size() || !KDraw) return;
  const int32_t kind = EntryKinds[entry];
  if (kind == 0 || KDraw->PlaceKind == kind) return;
  KDraw->SelectKind(kind);
  KDraw->Placing = 1;
  KDraw->Variant = 0;
}

void TMib_ZoneWorkForm::FillKindList() {
  List->Items.clear();
  EntryKinds.clear();
  if (!KDraw) return;
  const std::vector<KindEntryRd*> groups = KDraw->CurrentGroups();
  for (const KindEntryRd* g : groups) {
    std::string name = KDraw->GroupName(g);
    if (name.size() < 12) name.append(12 - name.size(), ' ');
    List->AddItem(name + std::to_string(g->Stock));
    EntryKinds.push_back(g->First);
  }
}

void TMib_ZoneWorkForm::Finish() {
  TMib_KDraw* draw = KDraw;
  FreeZoneWorkForm();
  if (draw) {
    draw->RebuildEditGrid();
    draw->Placing = 0;
  }
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 6;
  if (draw) draw->CommitZoneLayout();
}

void FreeZoneWorkForm() { FreeManagedForm(ZoneWorkForm); }
