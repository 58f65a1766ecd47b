/*
 * Passes list requests of mode 0 on to ShowAnsweredChoiceList and drops other modes.
 */
#include "features/services/choice_lists.h"

#include "features/npctalk/drel_form.h"
#include "features/services/list_answers.h"

void ShowChoiceList(int32_t mode, int32_t kind, const std::string& text) {
  if (mode != 0) return;
  ShowAnsweredChoiceList(kind, text);
}
