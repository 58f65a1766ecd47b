#include "features/building/mib_zoneworkform.h"

#include "features/building/mib_kdraw.h"
#include "features/building/mib_listboxes.h"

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
}
