// The children's menus of the shared list window (list family 255): the
// midwife (110), the child's purchase (111) and work (112), the battle aid
// settings (113), the nursery (116), taking a
// child back (117) and where the child's resources go (120), with their row
// callbacks and the answers of the questions they ask.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "base/qm_fieldreader.h"

class TDrel_Form;

namespace list_pages {

// Shows a children's page; false for a page that is not one of them.
bool ShowChildPage(uint8_t page, FieldReader& r);

}  // namespace list_pages

// The row callbacks (1-based rows) and the question answers.
void MidwifeMenuSelect(TDrel_Form& form, int32_t row);
void CancelPregnancyAnswer(bool confirmed);
void GiveChildAwayAnswer(bool confirmed);
// The work rows pick a work spot on the map for the own child (a busy child
// ignores them); row 5 stops the work.
void ChildWorkMenuSelect(TDrel_Form& form, int32_t row);
// Row 1 opens the child care window on its battle pick-up list (mode 8).
void ChildSettingsMenuSelect(TDrel_Form& form, int32_t row);
// Opens the child care window on the page of the mode unless one exists;
// the shell sets it. Unset, nothing opens.
extern std::function<void(uint8_t mode)> OpenChildCarePage;
void ChildForceMinimumAnswer(bool confirmed, int32_t number);
void NurseryMenuSelect(TDrel_Form& form, int32_t row);
void ChildReturnSelect(TDrel_Form& form, int32_t row);
void ResourceDestinationSelect(TDrel_Form& form, int32_t row);
// The purchase list: a row asks how many; the answer checks the child's
// limit (300, 200 or 50 by its load items), load and room; buy sends the
// rows whose quantity is not 0 and closes; clear sets every quantity to 0.
void ChildPurchaseAskCount(TDrel_Form& form, int32_t row);
void ChildPurchaseCountAnswer(TDrel_Form& form, int32_t row, bool confirmed, int32_t number);
void ChildPurchaseBuyClick(TDrel_Form& form);
void ChildPurchaseClearClick(TDrel_Form& form);
