// The choice of one of the role's own pieces of equipment in the shared
// window, for repairing it, drilling a hole into it, knocking a set stone
// out of it, upgrading it or using it in crafting: the opener gives a kind
// (the item used, 1 for the NPC's repair, 2 for crafting), the window lists
// the pieces that kind takes, and the picked row's callback checks the
// piece and sends its request.
#pragma once
#include <cstdint>

class TDrel_Form;

// Fills and shows the window for kind K; a kind it does not know changes
// nothing. Crafting sets UserCount (the piece's item id) and UserValue2
// (the recipe) first.
void ShowEquipmentChoice(TDrel_Form& form, int32_t kind);

void EquipRepairSelect(TDrel_Form& form, int32_t row);
void EquipComposeSelect(TDrel_Form& form, int32_t row);
void EquipDrillSelect(TDrel_Form& form, int32_t row);
void EquipStoneRemoveSelect(TDrel_Form& form, int32_t row);
void EquipUpgradeSelect(TDrel_Form& form, int32_t row);

// The other lists' hover: the description of row `line`'s piece (0-based)
// at (210, 80) at once, unless the description shows that row already.
void EquipRowItemInfo(TDrel_Form& form, int32_t line);
// The side panel of the drilling lists while the mouse rests on row `line`
// (0-based): the piece's holes and the most it may have, or that it has
// them all.
void EquipHoleInfoHover(TDrel_Form& form, int32_t line);
// The panel itself, beside the window (its picture is UserValue).
void DrawHoleInfoPanel(const TDrel_Form& form, int64_t holes, int64_t most);
