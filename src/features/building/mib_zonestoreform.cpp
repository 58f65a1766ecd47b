#include "features/building/mib_zonestoreform.h"

#include "features/building/mib_listboxes.h"

TMib_ZoneStoreForm* ZoneStoreForm = nullptr;

TMib_ZoneStoreForm::TMib_ZoneStoreForm() {
  Enabled = true;
  List = new TMib_ListBox6(this);
  List->SetAutoSize(0);
  List->SetRowHeight(18);
  // The heading stands 30 pixels above the first row's band.
  List->SetBounds(10, 40, 300, kPageSize * 18 + 10);
}

TMib_ZoneStoreForm::~TMib_ZoneStoreForm() {
  if (ZoneStoreForm == this) ZoneStoreForm = nullptr;
}
