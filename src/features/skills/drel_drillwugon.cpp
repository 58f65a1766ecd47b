#include "features/skills/drel_drillwugon.h"

TDrel_DrillWugon* DrillWugon = nullptr;

TDrel_DrillWugon::TDrel_DrillWugon() {
  for (Tqm_Button*& b : Buttons) {
    b = new Tqm_Button(this);
    b->Visible = true;
    b->Enabled = true;
  }
}

bool TDrel_DrillWugon::IsButton(const TObject* object) const {
  for (const Tqm_Button* b : Buttons)
    if (object && b == object) return true;
  return false;
}
