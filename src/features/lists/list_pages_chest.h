// The medicine chest in the shared list window (list family 255): the
// chest's menu (102) and its contents to take out (103), with their row
// callbacks.
#pragma once
#include <cstdint>

class TDrel_Form;

namespace list_pages {

// Shows a medicine chest page; false for a page that is not one of them.
bool ShowChestPage(uint8_t page);

}  // namespace list_pages

void MedicineChestMenuSelect(TDrel_Form& form, int32_t row);
// A left press takes one piece of the row's item; a right press asks how
// many, and the answer takes them (at most the chest's count).
void ChestTakeOne(TDrel_Form& form, int32_t row);
void ChestAskCount(TDrel_Form& form, int32_t row);
// The answer for the asked row (0 when the list lost it meanwhile).
void ChestCountAnswer(TDrel_Form& form, int32_t row, bool confirmed, int32_t number);
// The mouse on a row (0-based) describes the row's item beside the list.
void ChestRowItemHover(TDrel_Form& form, int32_t index);
