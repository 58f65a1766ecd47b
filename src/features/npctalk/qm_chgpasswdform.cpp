/*
 * Opens the password change window, collects four codes, checks the new password and sends the
 * change request. The slot in NpcTalkState owns the window while it waits or is hidden, so a
 * cancelled window is used again and Reset empties it. A successful Submit ends that: the slot
 * lets go, the window manager takes the window over, and the next opening makes a new one. Each
 * path that hides, submits or destroys the window wipes the typed codes.
 */
#include "features/npctalk/qm_chgpasswdform.h"

#include <string>

#include "base/qm_textutil.h"
#include "base/qm_wipe.h"
#include "features/npctalk/npctalk_state.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/account.h"
#include "ui/qm_loginform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

void OpenChgPasswdForm() {
  const Tqm_Man* own = OwnMan();
  if (own && own->MapNo == Tqm_ChgPasswdForm::kPrisonMap) {
    AddNote("狱中不能使用任何指令", 0);
    return;
  }
  if (!NpcTalkState::Of(NpcTalkModule::Get()).ChgPasswdForm) {
    NpcTalkState::Of(NpcTalkModule::Get()).ChgPasswdForm.reset(new Tqm_ChgPasswdForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(NpcTalkState::Of(NpcTalkModule::Get()).ChgPasswdForm.get());
  }
  NpcTalkState::Of(NpcTalkModule::Get()).ChgPasswdForm->Reset();
}

namespace {
constexpr const char* kLabels[4] = {"输入旧密码", "输入新密码", "确认新密码", "输入暗码"};
}  // namespace

Tqm_ChgPasswdForm::Tqm_ChgPasswdForm() {
  Enabled = true;
  SetBorder(8);
  LoadBorder3();
  SetBounds(190, 120, 254, 300);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("add007");
  for (size_t i = 0; i < Fields.size(); ++i) {
    Fields[i] = NewPasswordField(this, kCodeMaxLength);
    Fields[i]->SetBounds(48, 32 + 54 * static_cast<int32_t>(i), 132, 32);
  }
  for (size_t i = 0; i < Fields.size(); ++i) {
    // Tab runs in a ring, 0, 1, 2, 3 and back to 0. Return follows the same steps in the first
    // three fields, but in field 3 it submits.
    Tqm_PasswdEditor* next = Fields[(i + 1) % Fields.size()];
    Fields[i]->OnTab = [next] {
      if (qm_MenuHandler) qm_MenuHandler->SetActive(next);
    };
    if (i + 1 < Fields.size()) Fields[i]->OnEnter = Fields[i]->OnTab;
  }
  Fields[3]->OnEnter = [this] { Submit(); };
  OkButton = new Tqm_Button(this);
  OkButton->Enabled = true;
  OkButton->Picture = canvas.FindPicture("yes001");
  OkButton->SetBounds(35, 242, 48, 20);
  OkButton->OnMouseDown = [this] { Submit(); };
  CancelButton = new Tqm_ModalButton(this);
  CancelButton->Enabled = true;
  CancelButton->Picture = canvas.FindPicture("yes002");
  CancelButton->SetBounds(148, 242, 48, 20);
  Tqm_Form::SetVisible(false);
}

Tqm_ChgPasswdForm::~Tqm_ChgPasswdForm() {
  // This object is already being destroyed, so the slot must drop its pointer without deleting it
  // a second time.
  if (NpcTalkState::Of(NpcTalkModule::Get()).ChgPasswdForm.get() == this) NpcTalkState::Of(NpcTalkModule::Get()).ChgPasswdForm.release();
  WipeFields(0, Fields.size());
}

void Tqm_ChgPasswdForm::WipeFields(size_t from, size_t to) {
  for (size_t i = from; i < to && i < Fields.size(); ++i)
    if (Fields[i]) WipeEditorText(*Fields[i]);
}

void Tqm_ChgPasswdForm::SetVisible(bool value) {
  Tqm_Form::SetVisible(value);
  if (!value) WipeFields(0, Fields.size());
}

void Tqm_ChgPasswdForm::Reset() {
  WipeFields(0, Fields.size());
  Submitted = false;
  Tqm_Form::SetVisible(true);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(Fields[0]);
}

void Tqm_ChgPasswdForm::Submit() {
  // After sending, the window lives on until the window manager frees it; this stops another OK or
  // Return from sending the wiped fields.
  if (Submitted) return;
  std::array<std::string, 4> t;
  for (size_t i = 0; i < t.size(); ++i) t[i] = UpperCaseLetters(Fields[i]->Text);
  bool plain = true;
  // Bytes 32 to 126 pass, so a space or '~' is accepted, while a double-byte character fails on
  // its first byte, for example 0xC4 (196).
  for (const char c : t[1]) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 32 || b > 126) plain = false;
  }
  if (!plain) {
    AddNote("密码请用英文字母或数字", 0);
    // The upper bound is exclusive: fields 1 and 2 are emptied, while the old password and the
    // dark code stay for the next try.
    WipeFields(1, 3);
  } else if (t[1] != t[2]) {
    AddNote("新密码输入错误", 0);
    WipeFields(1, 3);
  } else {
    if (qm_MsgSender) SendChangePassword(*qm_MsgSender, t[0], t[1], t[3]);
    Submitted = true;
    WipeFields(0, Fields.size());
    // The slot gives up ownership before the window manager receives the window, so that it never
    // has two owners.
    if (NpcTalkState::Of(NpcTalkModule::Get()).ChgPasswdForm.get() == this) NpcTalkState::Of(NpcTalkModule::Get()).ChgPasswdForm.release();
    if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
  }
  // The upper-case copies are wiped on the refused paths as well as after sending.
  for (std::string& s : t) WipeText(s);
}

void Tqm_ChgPasswdForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  for (int32_t i = 0; i < 4; ++i) canvas.DrawText(0, Left + 34, Top + 20 + 54 * i, 0, 0x0841, 0, 96, 18, kLabels[i], true);
}

void Tqm_ChgPasswdForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
