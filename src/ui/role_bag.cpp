/*
 * Copies the own role's used slots into a grid bag by value; without a role the tabs stay empty.
 */
#include "ui/role_bag.h"

#include "world/qm_role.h"

GridContainers OwnRoleBag() {
  GridContainers bag;
  if (!qm_Role1) return bag;
  for (size_t c = 0; c < bag.size(); ++c) {
    const int32_t used = qm_Role1->UsedSlots[c];
    // The used count is capped at the container's size.
    for (int32_t i = 0; i < used && i < Tqm_Role::kContainerSlots; ++i) {
      const RoleItemRec& slot = qm_Role1->Bags[c][static_cast<size_t>(i)];
      bag[c].push_back(GridSourceEntry{slot.ItemId, slot.Word, slot.ItemByte, slot.State});
    }
  }
  return bag;
}
