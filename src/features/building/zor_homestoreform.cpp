#include "features/building/zor_homestoreform.h"

#include "features/building/zor_listboxes.h"

TZOR_HomeStoreForm* HomeStoreForm = nullptr;

TZOR_HomeStoreForm::TZOR_HomeStoreForm() {
  Enabled = true;
  List = new TZOR_ListBox6(this);
  List->SetAutoSize(0);
  List->SetRowHeight(18);
  // The heading stands 30 pixels above the first row's band.
  List->SetBounds(10, 40, 300, kPageSize * 18 + 10);
}

TZOR_HomeStoreForm::~TZOR_HomeStoreForm() {
  if (HomeStoreForm == this) HomeStoreForm = nullptr;
}
