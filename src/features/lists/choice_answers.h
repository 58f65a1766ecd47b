// The rows of the local prize lists (3, 4, 26) and of the pet merchant's
// call scroll (11): each row asks the yes/no question that names the
// choice, with the row in the question's kind (row + 30), and the answer
// checks the game state once more and sends the request.
#pragma once
#include <cstdint>

class TDrel_Form;

void PrizeExchangeSelect(TDrel_Form& form, int32_t row);  // list 3
void SubPrizeSelect(TDrel_Form& form, int32_t row);       // list 4 (the first row kept in UserValue)
void FixedPrizeSelect(TDrel_Form& form, int32_t row);     // list 26
void PetCallScrollSelect(TDrel_Form& form, int32_t row);  // list 11 (the scroll's slot in UserValue)
// List 12: row 1 asks the new nickname, row 2 the paid new name (not while
// the connection runs over its alternate link); the command panel's answers
// check and send them.
void NameChangeMenuSelect(TDrel_Form& form, int32_t row);

void PrizeAnswer(bool confirmed, int32_t kind);
void SubPrizeAnswer(bool confirmed, int32_t kind);
void FixedPrizeAnswer(bool confirmed, int32_t kind);
void PetCallScrollAnswer(bool confirmed, int32_t kind);
