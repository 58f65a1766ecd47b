#include "features/pets/rf_petlistform.h"

#include "world/qm_role.h"

Trf_PetListForm* PetListForm = nullptr;

void Trf_PetListForm::Refresh() {
  Rows.clear();
  if (qm_Role1)
    for (int k = 1; k <= Tqm_Role::kPetCount; ++k) {
      const RolePetRec& p = qm_Role1->FPets[static_cast<size_t>(k - 1)];
      if (p.State != 0) Rows.push_back({k, p.Name, p.Kind, p.FosterTime});
    }
  Visible = true;
}
