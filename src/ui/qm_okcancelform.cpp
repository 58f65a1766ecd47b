/*
 * The large dialog differs from the ordinary one only in the layout and prompt position set by its
 * constructor.
 */
#include "ui/qm_okcancelform.h"

Tqm_OKCancelForm* qm_OKCancelForm = nullptr;
Tqm_OKCancelForm_Big* qm_OKCancelFormBig = nullptr;

Tqm_OKCancelForm_Big::Tqm_OKCancelForm_Big() {
  Layout(242, 188, 150, 240, "add002", 40, 150, 175);
  PromptBase = 50;
  PromptY = 50;
}
