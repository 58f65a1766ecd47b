// The row callbacks of the small menus that commands and items open in the
// shared window: loading a gun and binding books from fragments. Each turns the picked row into one request
// or one window; a refusal is one line in the message log.
#pragma once
#include <cstdint>

class TDrel_Form;

// "请选择欲装填枪枝": the loading window of gun `row`, unless there are no
// bullets to load (container 3) nor to take out (the gun).
void GunBulletsSelect(TDrel_Form& form, int32_t row);
// The gun command: the guns carried in the bags become the gun list (name,
// reach, the keys the server knows them by, the bullets in each and the room
// left) and "请选择欲装填枪枝" offers them, one a row.
void OpenGunList();
// "请选择要装订的书类": row 1 the secret books, row 2 the treasured books
// (the list of the kind, with the book value of every row).
void BookKindSelect(TDrel_Form& form, int32_t row);
// A book of the kind's list, bound from fragments (and, for a treasured
// book, five of its secret books).
void SecretBookSelect(TDrel_Form& form, int32_t row);
// A treasured book bound by the binding item in hand.
void TreasureBookSelect(TDrel_Form& form, int32_t row);
