#include "assistant/wex_showatrform.h"

#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

Wex_ShowAtrForm* ShowAtrForm = nullptr;

Wex_ShowAtrForm::Wex_ShowAtrForm() {
  SetBorder(8);
  LoadBorder3();
  SetBounds(200, 60, 400, 480);
  SetVisible(false);
}

void Wex_ShowAtrForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  for (int32_t row = 0; row < kRowsShown; ++row) {
    const size_t line = static_cast<size_t>(TopLine + row);
    if (line >= Lines.size()) break;
    c.DrawText(0, Left + 16, Top + 16 + row * 18, 0, 0xFFFF, 0, 368, 18, Lines[line], true);
  }
}

void Wex_ShowAtrForm::Open() {
  SetBounds(200, 60, 400, 480);
  TopLine = 0;
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

Wex_ShowAtrForm& EnsureShowAtrForm() {
  if (!ShowAtrForm) {
    ShowAtrForm = new Wex_ShowAtrForm();
    if (qm_MenuHandler) qm_MenuHandler->AddForm(ShowAtrForm);
  }
  return *ShowAtrForm;
}
