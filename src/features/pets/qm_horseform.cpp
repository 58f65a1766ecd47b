#include "features/pets/qm_horseform.h"

#include "base/qm_fieldreader.h"
#include "graphics/qm_menuhandler.h"

Tqm_HorseForm* HorseForm = nullptr;

void Tqm_HorseForm::FillHorses(std::string_view list) {
  Horses.clear();
  FieldReader r(list, "stable list");
  while (r.Remaining() > 0) {
    if (static_cast<int>(Horses.size()) >= kMaxHorses) r.BadValue(r.Position(), kMaxHorses + 1, "stable place");
    r.Span(r.Position(), kRecordSize, "stable horse");
    Horse h;
    h.First = r.NextU8("first byte");
    h.Kind = r.NextU8("kind");
    h.Name = r.NextShort(10, nullptr, "name");
    h.Value = r.NextU32("value");
    h.Stamina = r.NextU16("stamina");
    h.MaxStamina = r.NextU16("maximum stamina");
    h.Tameness = r.NextU8("tameness");
    Horses.push_back(h);
  }
}

void Tqm_HorseForm::ShowForm() {
  Visible = true;
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}
