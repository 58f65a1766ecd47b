// The row callbacks of the lists that item use fills in the shared window:
// the doubling ingredient, drilling a hole by the item's class or its
// group, swapping a grouped piece, the owl's errand, binding and restoring
// books. Each checks the picked row and sends the request (or asks first).
#pragma once
#include <cstdint>

class TDrel_Form;

void DoubleMaterialSelect(TDrel_Form& form, int32_t row);
void DoubleMaterialAnswer(bool confirmed, int32_t kind);
void ItemDrillSelect(TDrel_Form& form, int32_t row);
void ItemDrillGroupSelect(TDrel_Form& form, int32_t row);
void ItemSwapSelect(TDrel_Form& form, int32_t row);
void OwlMenuSelect(TDrel_Form& form, int32_t row);
void BookRestoreSelect(TDrel_Form& form, int32_t row);
// The book kinds page: row 1 lists the secret books, row 2 the treasured
// books that can be bound (the advanced-skill object keeps the kind and the
// item ids behind the rows); other rows only clear them.
void BookKindSelect(TDrel_Form& form, int32_t row);
// A book of those lists: bound from fragments when the bags hold what the
// kind needs.
void SecretBookSelect(TDrel_Form& form, int32_t row);
// A book of the treasure-book binding item's list: bound with the item in
// use.
void TreasureBookSelect(TDrel_Form& form, int32_t row);
