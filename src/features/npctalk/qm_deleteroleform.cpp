/*
 * Asks for the password and dark code and sends the request that belongs to the chosen mode. An
 * opener gets the window from EnsureDeleteRoleForm and calls ShowMode, which lays it out and
 * stores the mode that Confirm and Paint read later. For mode 3, PendingSkills and
 * OnSkillDeletionEnd must be filled in before Confirm. Cancelling leaves the window in its
 * NpcTalkState slot for the next question, while Confirm moves it to the window manager, so a
 * reference to it should not be kept across a confirmation.
 */
#include "features/npctalk/qm_deleteroleform.h"

#include "base/qm_textutil.h"
#include "base/qm_wipe.h"
#include "features/npctalk/npctalk_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/account.h"
#include "protocol/requests/skill.h"
#include "ui/drel_form.h"
#include "ui/qm_loginform.h"

Tqm_DeleteRoleForm& EnsureDeleteRoleForm() {
  if (!NpcTalkState::Of(NpcTalkModule::Get()).DeleteRoleForm) {
    NpcTalkState::Of(NpcTalkModule::Get()).DeleteRoleForm.reset(new Tqm_DeleteRoleForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(NpcTalkState::Of(NpcTalkModule::Get()).DeleteRoleForm.get());
  }
  return *NpcTalkState::Of(NpcTalkModule::Get()).DeleteRoleForm;
}

namespace {

constexpr uint16_t kLabelColour = 0x0841;
// What the fields show once the codes went out.
constexpr const char* kFiller = "************";

// Null means the mode brings no text of its own. Mode 9 is such a case: Confirm sends the same
// request for it as for mode 2, but the prompt stays as the previous mode left it.
const char* PromptOf(int32_t mode) {
  switch (mode) {
    case 1: return "！！！删除角色将丧失所有资料(含物流中心物品)";
    case 2: return "你确定要背叛师门？";
    case 3: return "删除技能";
    case 4: return "输入密暗码 按确定即执行自宫";
    case 5: return "输入密暗码按确定即执行叛师";
    case 6:
    case 7:
    case 8: return "请输入密码及暗码";
    default: return nullptr;
  }
}

void DrawLabel(int32_t x, int32_t y, int32_t wrap, const std::string& text) {
  WidgetCanvas().DrawText(0, x, y, 0, kLabelColour, 0, wrap, 18, text, true);
}

}  // namespace

// The caller still has to set the bounds and the OnEnter and OnTab handlers.
Tqm_PasswdEditor* NewPasswordField(Tqm_GrBasic* parent, int32_t maxLength) {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  auto* e = new Tqm_PasswdEditor(parent);
  e->Enabled = true;
  e->Picture = canvas.FindPicture("yes003");
  e->CaretPicture = canvas.FindPicture("crt007");
  e->TextColor = 0xFFE0;
  e->BackColor = 0;
  e->SetFontSize(0);
  e->SetMaxLength(maxLength);
  return e;
}

Tqm_DeleteRoleForm::Tqm_DeleteRoleForm() {
  Enabled = true;
  SetBorder(8);
  LoadBorder3();
  SetBounds(250, 150, 254, 240);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("add002");
  PasswordField = NewPasswordField(this, kCodeMaxLength);
  CodeField = NewPasswordField(this, kCodeMaxLength);
  PasswordField->OnEnter = PasswordField->OnTab = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetActive(CodeField);
  };
  CodeField->OnTab = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetActive(PasswordField);
  };
  CodeField->OnEnter = [this] { Confirm(); };
  OkButton = new Tqm_ModalButton(this);
  OkButton->Enabled = true;
  OkButton->Picture = canvas.FindPicture("yes001");
  OkButton->OnMouseDown = [this] { Confirm(); };
  CancelButton = new Tqm_ModalButton(this);
  CancelButton->Enabled = true;
  CancelButton->Picture = canvas.FindPicture("yes002");
  CancelButton->Tag = 9;  // the close buttons' tag: Esc presses it
  Tqm_Form::SetVisible(false);
}

Tqm_DeleteRoleForm::~Tqm_DeleteRoleForm() {
  // The slot drops the pointer without deleting, because the object is already being destroyed.
  if (NpcTalkState::Of(NpcTalkModule::Get()).DeleteRoleForm.get() == this) NpcTalkState::Of(NpcTalkModule::Get()).DeleteRoleForm.release();
  WipeFields();
}

void Tqm_DeleteRoleForm::WipeFields() {
  if (PasswordField) WipeEditorText(*PasswordField);
  if (CodeField) WipeEditorText(*CodeField);
}

void Tqm_DeleteRoleForm::SetVisible(bool value) {
  Tqm_Form::SetVisible(value);
  if (value) return;
  WipeFields();
  // The callback is moved out and the member cleared before the call, so a callback that hides
  // this window again finds nothing to run. The explicit nullptr matters, since a moved-from
  // std::function is not guaranteed to be empty.
  if (OnSkillDeletionEnd) {
    auto end = std::move(OnSkillDeletionEnd);
    OnSkillDeletionEnd = nullptr;
    end();
  }
}

void Tqm_DeleteRoleForm::ShowMode(int32_t mode) {
  // Mode 1 has the longer prompt, so its fields sit 25 pixels lower (80 becomes 105, 134 becomes
  // 159) and its buttons 10 lower (186 becomes 196). Paint shifts the labels to match, so change
  // both together.
  int32_t first = 80, second = 134, buttons = 186;
  if (mode == 1) first = 105, second = 159, buttons = 196;
  PasswordField->SetBounds(48, first, 132, 32);
  CodeField->SetBounds(48, second, 132, 32);
  OkButton->SetBounds(35, buttons, 48, 20);
  CancelButton->SetBounds(148, buttons, 48, 20);
  WipeFields();
  ConfirmMode = mode;
  if (const char* p = PromptOf(mode)) Prompt = p;
  Confirmed = false;
  Tqm_Form::SetVisible(true);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(PasswordField);
}

void Tqm_DeleteRoleForm::Confirm() {
  if (Confirmed) return;  // the window is on its way out
  std::string p = UpperCaseLetters(PasswordField->Text);
  std::string d = UpperCaseLetters(CodeField->Text);
  if (Tqm_MsgSender* s = qm_MsgSender) {
    switch (ConfirmMode) {
      case 1: SendPasswordCheck(*s, p, d); break;
      case 2:
      case 9: SendPasswordConfirm(*s, p, d); break;
      case 3:
        // The payload and the queued entries are independent: an empty payload with two entries
        // sends two entry confirmations and no deletion request. Each request carries both codes.
        if (!PendingSkills.Payload.empty()) SendDeleteSkills(*s, p, d, PendingSkills.Kind, PendingSkills.Payload);
        for (const std::string& entry : PendingSkills.Entries) SendSkillEntryConfirm(*s, entry, p, d);
        break;
      case 4: SendCastrateConfirm(*s, p, d); break;
      case 5: SendLeaveMasterConfirm(*s, p, d); break;
      case 6: SendEventCodesConfirm(*s, p, d); break;
      case 7: SendChildGiveAwayConfirm(*s, p, d); break;
      case 8:
        SendMigrate(*s, p, d,
                    NpcTalkState::Of(NpcTalkModule::Get()).DrelForm ? NpcTalkState::Of(NpcTalkModule::Get()).DrelForm->ServerText() : std::string());
        break;
      default: break;
    }
  }
  // Must follow the switch, because the migration request reads this server text; emptying it
  // keeps it from serving a later request.
  if (ConfirmMode == 8 && NpcTalkState::Of(NpcTalkModule::Get()).DrelForm) NpcTalkState::Of(NpcTalkModule::Get()).DrelForm->SetServerText(std::string());
  if (ConfirmMode == 3) {
    // The deletion is finished, so its data goes and the end callback is taken out here. A later
    // SetVisible(false) then finds no callback and cannot run it twice.
    PendingSkills = SkillDeletion{};
    if (OnSkillDeletionEnd) {
      auto end = std::move(OnSkillDeletionEnd);
      OnSkillDeletionEnd = nullptr;
      end();
    }
  }
  WipeText(p);
  WipeText(d);
  // The fields show the filler, then hold nothing.
  PasswordField->Text = kFiller;
  CodeField->Text = kFiller;
  WipeFields();
  Confirmed = true;
  // Release comes before the hand-over so that the window has one owner. The slot is then empty
  // and the next EnsureDeleteRoleForm builds a new window, while Confirmed keeps this one from
  // sending again until it is freed.
  if (NpcTalkState::Of(NpcTalkModule::Get()).DeleteRoleForm.get() == this) NpcTalkState::Of(NpcTalkModule::Get()).DeleteRoleForm.release();
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
}

void Tqm_DeleteRoleForm::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  if (ConfirmMode == 1) {
    DrawLabel(Left + 30, Top + 15, 200, Prompt);
    DrawLabel(Left + 34, Top + 95, 96, "输入密码");
    DrawLabel(Left + 34, Top + 150, 96, "输入暗码");
  } else {
    DrawLabel(Left + 34, Top + 20, 180, Prompt);
    DrawLabel(Left + 34, Top + 70, 96, "输入密码");
    DrawLabel(Left + 34, Top + 124, 96, "输入暗码");
  }
}

void Tqm_DeleteRoleForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  // Children come after Paint, otherwise the background picture would cover the fields and
  // buttons.
  DrawChildren(handler);
}
