/*
 * Runs one login attempt at a time: Login checks the two inputs, passes them upper-cased to the
 * stage's LogIn hook and then overwrites the password copies it holds. Busy locks out a second
 * attempt from the moment Login starts until RetryLogin clears it, which a refusal box does when
 * it closes. The constructor wires buttons and keys to the methods, and the login stage is reached
 * through StageViewHooks, whose entries are tested before each call.
 */
#include "ui/qm_loginform.h"

#include "base/qm_textutil.h"
#include "base/qm_wipe.h"
#include "graphics/kits/pya_util.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "ui/qm_msgbox.h"
#include "ui/stage_view.h"

Tqm_LoginForm* qm_LoginForm = nullptr;

namespace {

constexpr int32_t kBusyCursor = 11;
constexpr uint16_t kInputTextColour = 0xFFE0;

void SetUpInput(Tqm_PasswdEditor& e, int32_t left, int32_t top, int32_t width, int32_t maxLength) {
  e.Enabled = true;
  e.SetFontSize(2);
  e.SetBounds(left, top, width, 26);
  e.SetMaxLength(maxLength);
  e.TextColor = kInputTextColour;
  e.BackColor = 0;
  e.CaretPicture = WidgetCanvas().FindPicture("crt007");
}

Tqm_Button* MakeButton(Tqm_Form* form, int32_t left, const char* picture, const char* simplified) {
  auto* b = new Tqm_Button(form);
  b->SetBounds(left, 215, 48, 20);
  b->Picture = FindModePicture(picture, simplified);
  return b;
}

}  // namespace

int32_t FindModePicture(const char* name, const char* simplifiedName) {
  return WidgetCanvas().FindPicture(IsSimplifiedMode(false) ? simplifiedName : name);
}

// The strings are overwritten before Clear, since emptying a string does not by itself erase its
// characters.
void WipeEditorText(Tqm_Editor& editor) {
  WipeText(editor.Text);
  WipeText(editor.ShownText);
  WipeText(editor.PendingChar);
  editor.LeadPending = 0;
  editor.Clear();
  // A variable rather than a literal, because KeyDown takes the key by reference.
  uint16_t home = 36;  // the caret back to the start
  editor.KeyDown(home, 0);
}

Tqm_LoginForm::Tqm_LoginForm() {
  Enabled = true;
  SetBounds(105, 170, 591, 284);
  Picture = FindModePicture("log010", "log010s");

  LoginButton = MakeButton(this, 159, "log011", "log011s");
  LoginButton->OnMouseDown = [this] { Login(); };
  ResetButton = MakeButton(this, 285, "log012", "log012s");
  ResetButton->OnMouseDown = [this] { Reset(); };
  CloseButton = new Tqm_DoCloseButton(this);
  CloseButton->SetBounds(409, 215, 48, 20);
  CloseButton->Picture = FindModePicture("log013", "log013s");
  CloseButton->OnMouseDown = [this] { QuitClick(); };

  AccountEditor = new Tqm_PasswdEditor(this);
  SetUpInput(*AccountEditor, 274, 92, 130, kInputMaxLength);
  PasswordEditor = new Tqm_PasswdEditor(this);
  SetUpInput(*PasswordEditor, 274, 152, 130, kInputMaxLength);
  AccountEditor->OnEnter = AccountEditor->OnTab = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetActive(PasswordEditor);
  };
  PasswordEditor->OnEnter = [this] { Login(); };
  PasswordEditor->OnTab = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetActive(AccountEditor);
  };

  // The input holds the launcher's password from here on.
  if (StageViewHooks.TakeLauncherLogin) StageViewHooks.TakeLauncherLogin(*AccountEditor, *PasswordEditor);
  if (PyaForTeststr) {
    std::string marker;
    PyaForTeststr->TouchLoginFile(1, marker);
  }
}

Tqm_LoginForm::~Tqm_LoginForm() {
  // Cleared only when it still points here, so a form that has replaced this one keeps its
  // pointer.
  if (qm_LoginForm == this) qm_LoginForm = nullptr;
  WipePassword();
}

void Tqm_LoginForm::Paint() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tqm_LoginForm::WipePassword() {
  if (PasswordEditor) WipeEditorText(*PasswordEditor);
}

void Tqm_LoginForm::SetAccountText(std::string_view text) { AccountEditor->SetText(text); }

void Tqm_LoginForm::Login() {
  // Busy is set before the checks, so a refused input also blocks further presses until its box
  // closes and RetryLogin runs.
  if (Busy) return;
  ++LoginCount;
  Busy = 1;
  std::string account = UpperCaseLetters(AccountEditor->Text);
  std::string password = UpperCaseLetters(PasswordEditor->Text);
  const char* refusal = nullptr;
  // The first failing check names the refusal. Sizes count bytes: a 3-byte account fails against
  // 4, and a 4-byte password fails against 5.
  if (account.empty())
    refusal = "账号未填写";
  else if (static_cast<int32_t>(account.size()) < kAccountMinLength)
    refusal = "账号或密码太简单,请重新输入";
  else if (password.empty())
    refusal = "密码未填写";
  else if (static_cast<int32_t>(password.size()) < kPasswordMinLength)
    refusal = "账号或密码太简单,请重新输入";
  // This path returns early, so the local copy is wiped here; the input itself is wiped when the
  // box closes.
  if (refusal) {
    WipeText(password);
    ShowMessageThen(refusal, [this] { RetryLogin(); });
    return;
  }
  if (PyaForTeststr) {
    std::string marker;
    PyaForTeststr->TouchLoginFile(2, marker);
  }
  if (qm_Cursor) qm_Cursor->ChangeCursor(kBusyCursor);
  if (StageViewHooks.LogIn) StageViewHooks.LogIn(account, password);
  // The stage controller holds the password from here on.
  WipeText(password);
  // The input is emptied once the hook has had the text, so another attempt needs the password
  // typed again.
  WipePassword();
}

void Tqm_LoginForm::Reset() {
  if (LastLoginResult == 2 && StageViewHooks.GivenAccount) AccountEditor->SetText(StageViewHooks.GivenAccount());
  WipePassword();
  if (qm_MenuHandler) qm_MenuHandler->SetActive(AccountEditor);
}

void Tqm_LoginForm::RetryLogin() {
  Reset();
  Busy = 0;
}

void Tqm_LoginForm::QuitClick() {
  // A true result means the hook has dealt with the close; otherwise the link is dropped here.
  if (StageViewHooks.LeaveFromLogin && StageViewHooks.LeaveFromLogin()) return;
  if (Commute) Commute->Disconnect();
}
