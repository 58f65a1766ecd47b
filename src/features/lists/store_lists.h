// The right press on a row of the two storing lists: list A, the own items
// that can go into the bank vault ("请选择欲存放物品"), and list B, another
// player's logistics centre ("请选择欲提领物品"). The press asks how many;
// the answer checks the row's count and asks whether to store; the yes
// checks the fee money and sends the request with the row's item key (the
// item id in its low 16 bits, the item word above) and the amount.
//
// Rows count the list entries that hold pieces (the lists show no empty
// entry). Every answer gives the list its modal state and highlight back.
#pragma once
#include <cstdint>

class TDrel_Form;

// Items of storage classes 9 and 12 may not go into the logistics centre.
void StoreListAskAmountA(TDrel_Form& form, int32_t row);
void StoreListAskAmountB(TDrel_Form& form, int32_t row);
// The amount prompt's answers (the row the press kept).
void StoreAmountA(int32_t row, bool confirmed, int32_t amount);
void StoreAmountB(int32_t row, bool confirmed, int32_t amount);
