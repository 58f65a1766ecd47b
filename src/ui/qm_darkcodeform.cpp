/*
 * Collects a new password and a new secondary password in four inputs and sends both in one
 * request. Enter or Tab leads from input to input, and Enter in the last one or the OK button runs
 * Submit. A failed check stores an error picture and its start time; Paint and Draw then show that
 * picture in place of the form until its time is up. A passed check locks the window through
 * Submitted, hands the codes on and wipes them, and the destructor wipes whatever is left.
 */
#include "ui/qm_darkcodeform.h"

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "base/qm_wipe.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/account.h"
#include "ui/qm_loginform.h"
#include "ui/stage_view.h"

Tqm_DarkCodeForm* qm_DarkCodeForm = nullptr;

Tqm_DarkCodeForm::Tqm_DarkCodeForm() {
  Enabled = true;
  SetBounds(100, 5, 591, 588);
  FormPicture = FindModePicture("xchgps", "xchgpss");
  Picture = FormPicture;
  PasswordMismatchPicture = FindModePicture("pserr", "pserrs");
  CodeMismatchPicture = FindModePicture("dpserr", "dpserrs");
  PasswordScopePicture = FindModePicture("psscope", "psscopes");
  CodeScopePicture = FindModePicture("dpsscope", "dpsscops");

  const int32_t caret = WidgetCanvas().FindPicture("crt007");
  for (size_t i = 0; i < Editors.size(); ++i) {
    auto* e = new Tqm_PasswdEditor(this);
    e->Enabled = true;
    e->SetFontSize(2);
    e->SetBounds(260, 95 + 60 * static_cast<int32_t>(i), 146, 26);
    // The limit is in the same constant that Submit checks as its upper bound.
    e->SetMaxLength(kCodeMaxLength);
    e->TextColor = 0xFFE0;
    e->BackColor = 0;
    e->CaretPicture = caret;
    Editors[i] = e;
  }
  for (size_t i = 0; i + 1 < Editors.size(); ++i) {
    Tqm_PasswdEditor* next = Editors[i + 1];
    // The pointer is captured by value, because next ends with each turn of the loop while the
    // handlers live on.
    Editors[i]->OnEnter = Editors[i]->OnTab = [next] {
      if (qm_MenuHandler) qm_MenuHandler->SetActive(next);
    };
  }
  // The last input breaks the chain: Enter submits, and Tab goes back to the first.
  Editors[3]->OnEnter = [this] { Submit(); };
  Editors[3]->OnTab = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetActive(Editors[0]);
  };

  OkButton = new Tqm_Button(this);
  OkButton->SetBounds(482, 507, 48, 20);
  OkButton->Picture = FindModePicture("log011", "log011s");
  OkButton->OnMouseDown = [this] { Submit(); };

  SetVisible(false);
}

Tqm_DarkCodeForm::~Tqm_DarkCodeForm() {
  // Another instance may already be registered; its pointer must stay.
  if (qm_DarkCodeForm == this) qm_DarkCodeForm = nullptr;
  WipeCodes();
}

void Tqm_DarkCodeForm::WipeCodes() {
  for (Tqm_PasswdEditor* e : Editors)
    if (e) WipeEditorText(*e);
}

bool Tqm_DarkCodeForm::IsPrintableText(std::string_view text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x80) {
      ++i;  // the trail byte of a double-byte character
    } else if (b < 0x21) {
      return false;
    }
  }
  return true;
}

// A new error replaces the one on show and starts its time afresh.
void Tqm_DarkCodeForm::RaiseError(int32_t picture) {
  ErrorPicture = picture;
  ErrorShown = 1;
  ErrorTime = qm_NowTime;
}

void Tqm_DarkCodeForm::Submit() {
  // Nothing in this class sets Submitted back, so a second Enter or click does not send again.
  if (Submitted) return;
  std::array<std::string, 4> t;
  // Upper case comes before the comparison, so two entries that differ just in letter case match,
  // and the request carries the upper-case form.
  for (size_t i = 0; i < t.size(); ++i) t[i] = UpperCaseLetters(Editors[i]->Text);
  // Length counts bytes: three double-byte characters reach the minimum of 6 and five the maximum
  // of 10.
  auto inScope = [](const std::string& s) {
    return static_cast<int32_t>(s.size()) >= kCodeMinLength && static_cast<int32_t>(s.size()) <= kCodeMaxLength &&
           IsPrintableText(s);
  };
  // Not -1, because the picture fields start at -1 and an error without a picture must still count
  // as one.
  int32_t error = -2;  // none
  // Once both pairs are equal, testing t[0] and t[2] covers all four. Four empty inputs match and
  // end as a password scope error.
  if (t[0] != t[1])
    error = PasswordMismatchPicture;
  else if (t[2] != t[3])
    error = CodeMismatchPicture;
  else if (!inScope(t[0]))
    error = PasswordScopePicture;
  else if (!inScope(t[2]))
    error = CodeScopePicture;
  if (error != -2) {
    RaiseError(error);
  } else {
    Submitted = 1;
    if (StageViewHooks.KeepNewCodes) StageViewHooks.KeepNewCodes(t[0], t[2]);
    if (qm_MsgSender) SendSetPasswords(*qm_MsgSender, t[0], t[2]);
    // The stage controller holds both from here on.
    WipeCodes();
  }
  // Runs on both paths. After an error the inputs themselves keep their text, so the player can
  // correct it.
  for (std::string& s : t) WipeText(s);
}

void Tqm_DarkCodeForm::Paint() {
  // The time is tested before drawing, so the form returns in the same frame in which the error
  // ends.
  if (ErrorShown && qm_NowTime - ErrorTime > kErrorShowTime) ErrorShown = 0;
  if (ErrorShown) {
    WidgetCanvas().DrawPicture(ErrorPicture, Left + (Width - kErrorWidth) / 2, Top + (Height - kErrorHeight) / 2,
                               true);
  } else {
    WidgetCanvas().DrawPicture(FormPicture, Left, Top, true);
  }
}

void Tqm_DarkCodeForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (ErrorShown) {
    // Must match the place Paint uses, or the opaque test would read the wrong pixels. In the 591
    // by 588 window the picture starts 95 right and 239 down. The return keeps the inputs and the
    // button undrawn meanwhile.
    const int32_t x = Left + (Width - kErrorWidth) / 2, y = Top + (Height - kErrorHeight) / 2;
    if (canvas.IsOpaqueAt(ErrorPicture, handler.MouseX - x, handler.MouseY - y)) handler.Hover = this;
    return;
  }
  if (canvas.IsOpaqueAt(FormPicture, handler.MouseX - Left, handler.MouseY - Top)) handler.Hover = this;
  DrawChildren(handler);
}
