/*
 * Shows the names of permitted workers in a modal window and starts the choice of a new one.
 * PermitClick hands the choice over to the cursor and closes the window, so the pick itself is
 * completed later by the HighLevelSkill window. The names are plain text drawn anew on each Draw,
 * so a change to the list shows on the next one.
 */
#include "features/skills/pelk_permitworkerform.h"

#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/skills_state.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_groupmanager.h"

TPelk_PermitWorkerForm::TPelk_PermitWorkerForm() {
  SetBounds(300, 200, 238, 200);
  SetBorder(8);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("add003");
  PermitButton = new Tqm_Button(this);
  PermitButton->SetBounds(88, 158, 48, 20);
  PermitButton->Picture = canvas.FindPicture(IsSimplifiedMode(false) ? "home03s" : "home03");
  PermitButton->OnMouseDown = [this] { PermitClick(); };
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(205, 0, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { Close(); };
}

TPelk_PermitWorkerForm::~TPelk_PermitWorkerForm() {
  // The state's pointer gives up the form without deleting it, as its destruction is already under
  // way.
  if (SkillsState::Of(SkillsModule::Get()).PermitWorkerForm.get() == this) SkillsState::Of(SkillsModule::Get()).PermitWorkerForm.release();
}

void TPelk_PermitWorkerForm::ShowModal() {
  // Without a menu handler the window is neither raised nor made modal.
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void TPelk_PermitWorkerForm::Paint() {
  if (Background != -1) WidgetCanvas().DrawPicture(Background, Left, Top, true);
}

// The title and the names lie over the background: the hover test and the
// children follow without a second paint, which would cover them.
void TPelk_PermitWorkerForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(0, Left + 63, Top + 22, 0, 0x001F, 0, 140, 16, "资源区授权人员", true);
  // Rows are 33 pixels apart, so the third name stands at Top + 116. The width allows 9 pixels per
  // byte of the name.
  for (size_t i = 0; i < Names.size(); ++i)
    canvas.DrawText(0, Left + 30, Top + 50 + 33 * static_cast<int32_t>(i), 0, 0x0841, 0,
                    9 * static_cast<int32_t>(Names[i].size()), 16, Names[i], true);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TPelk_PermitWorkerForm::PermitClick() {
  if (qm_GroupManager && qm_GroupManager->OwnGroup() != nullptr) {
    AddNote("组队中 无法授权", 0);
  } else if (qm_Cursor) {
    qm_Cursor->ChangeCursor(6);
    // The handler captures nothing because this form is closed before the pick happens. It looks
    // up the HighLevelSkill window at that moment and does nothing if it has gone.
    qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
      if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->AuthoriseWorker();
    });
  }
  Close();
}

void TPelk_PermitWorkerForm::Close() {
  // Only the form held by the state may be closed through the state's pointer; another one is
  // released directly.
  if (SkillsState::Of(SkillsModule::Get()).PermitWorkerForm.get() == this)
    CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).PermitWorkerForm);
  else
    ReleaseServiceWindow(this);
}
