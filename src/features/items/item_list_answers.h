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
// The side panel of both drilling lists (row 0-based): the holes drilled
// (bits 2 and 3 of the item word) and the most the piece may have.
void ItemHoleInfoHover(TDrel_Form& form, int32_t line);
