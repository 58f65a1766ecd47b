#include "features/skills/pelk_permitworkerform.h"

#include "base/qm_bytes.h"
#include "features/services/service_window.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/stall.h"
#include "ui/qm_noteform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "features/skills/skills_module.h"

namespace {

// The permit pick: the character under the cursor (not the own one) is
// permitted to work on the zone whose list was asked for last, unless it
// already is or the zone's four places are taken.
void AuthoriseWorker() {
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!man || man == OwnMan()) return;
  const TPelk_HighLevelSkill* skill = SkillsModule::Get().HighLevelSkill;
  TDrel_ItemNpcManager* zones = SkillsModule::Get().ItemNpcManager;
  if (!skill || !zones) return;
  const TDrel_ItemNpc* zone =
      zones->Items(zones->FindItemNpc(skill->ClickedTargetId, TDrel_ItemNpcManager::kResourceSpot));
  if (!zone) return;
  bool full = true;
  for (size_t k = 1; k <= 4; ++k) {
    if (zone->Workers[k] == static_cast<int32_t>(man->Id)) return AddNote("此人已被授权在此资源区工作", 0);
    full = full && zone->Workers[k] != 0;
  }
  if (full) return AddNote("授权人数已满", 0);
  // The zone (a word), then the character (a double word).
  if (qm_MsgSender)
    SendMsgA003(*qm_MsgSender,
                PackWord(static_cast<uint16_t>(skill->ClickedTargetId)) + PackLong(static_cast<uint32_t>(man->Id)));
}

}  // namespace

TPelk_PermitWorkerForm::TPelk_PermitWorkerForm() {
  SetBounds(300, 200, 238, 200);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  PermitButton = new Tqm_Button(this);
  PermitButton->SetBounds(88, 158, 48, 20);
  PermitButton->Picture = canvas.FindPicture("home03");
  PermitButton->OnMouseDown = [this] { PermitClick(); };
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(205, 0, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { Close(); };
  CloseButton = close;
}

TPelk_PermitWorkerForm::~TPelk_PermitWorkerForm() {
  if (SkillsModule::Get().PermitWorkerForm == this) SkillsModule::Get().PermitWorkerForm = nullptr;
}

void TPelk_PermitWorkerForm::ShowModal() { RaiseServiceWindow(this, this); }

void TPelk_PermitWorkerForm::Close() {
  Names.clear();
  if (SkillsModule::Get().PermitWorkerForm == this)
    CloseServiceWindow(SkillsModule::Get().PermitWorkerForm);
  else
    ReleaseServiceWindow(this);
}

void TPelk_PermitWorkerForm::PermitClick() {
  if (qm_GroupManager && qm_GroupManager->OwnGroup()) {
    AddNote("组队中 无法授权", 0);
  } else if (qm_Cursor) {
    qm_Cursor->ChangeCursor(6);
    qm_Cursor->SetPickHandler([](int, uint32_t, int, int) { AuthoriseWorker(); });
  }
  Close();
}

void TPelk_PermitWorkerForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t back = canvas.FindPicture("add003");
  if (back != -1) canvas.DrawPicture(back, Left, Top, true);
}

void TPelk_PermitWorkerForm::Draw(Tqm_MenuHandler& handler) {
  Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawText(0, Left + 63, Top + 22, 0, 0x001F, 0, 140, 16, "资源区授权人员", true);
  for (size_t i = 0; i < Names.size(); ++i)
    canvas.DrawText(0, Left + 30, Top + 50 + 33 * static_cast<int32_t>(i), 0, 0x0841, 0,
                    9 * static_cast<int32_t>(Names[i].size()), 16, Names[i], true);
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
