// Small menus of the shared list window that commands and received lists
// open: where the hired porter stores (the bank or the strong box), and what
// to do for a player who authorised the own player to use his logistics
// centre (take the goods, or delete the authorisation).
#pragma once
#include <cstdint>

class TDrel_Form;

// "请选择要存放的方式": row 1 the bank, row 2 the strong box (refused
// without one); then the porter's storage window opens in its porter mode.
void SaveStuffMenuSelect(TDrel_Form& form, int32_t row);

// A row of the authorisers' list "玩家名单": keeps the row (UserCount) and
// shows the two-row menu of that player.
void ShowAuthoriserMenu(TDrel_Form& form, int32_t row);
// "领取物品" (9E 2D) or "删除授权人" (9E 49) with the kept player's name.
void AuthoriserMenuSelect(TDrel_Form& form, int32_t row);
