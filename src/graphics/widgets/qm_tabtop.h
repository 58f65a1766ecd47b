// The children of a window whose tabs overlap: drawn last to first as every
// window draws them, the shown tab last of all, so that it lies over its
// neighbours and is the one under the mouse where they overlap.
#pragma once

#include "graphics/widgets/qm_grbasic.h"

inline void DrawChildrenTabOnTop(Tqm_Form& form, Tqm_MenuHandler& handler, Tqm_GrBasic* shownTab) {
  for (int32_t i = form.Children.Count() - 1; i >= 0; --i)
    if (Tqm_GrBasic* child = form.Children.Items(i); child && child != shownTab) child->Draw(handler);
  if (shownTab) shownTab->Draw(handler);
}
