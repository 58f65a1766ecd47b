/*
 * Collects a real name and an identity card number, checks them locally and sends the
 * registration. Open empties the editors and makes the window modal, and Close undoes both, so the
 * two belong in pairs. SubmitClick either shows a message, which then reopens this window or quits
 * the game, or sends the request and leaves the window open. QuitGame and ReturnToLogin are the
 * ways out and are skipped when empty. The window stays in its NpcTalkState slot between uses.
 */
#include "features/npctalk/qm_monthcardform3.h"

#include "base/qm_sharedutil.h"
#include "features/npctalk/npctalk_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/answers.h"
#include "ui/qm_loginform.h"
#include "ui/qm_msgbox.h"

namespace {

constexpr const char* kRealNameNotWellFormed = "您所提供的认证资讯不规范";
constexpr const char* kRealNameUnderAge =
    "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。";
constexpr uint16_t kRealNameLabelColour = 0x0841;

// ASCII letters to upper case; the bytes of double-byte characters stay.
std::string RealNameUpperLetters(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<uint8_t>(out[i]);
    // A byte from 0x81 up starts a double-byte character whose second byte can look like a letter,
    // so both are stepped over. The bytes C4 61 62 become C4 61 42: only the last one is a letter
    // of its own. A lead byte at the very end has no partner and stays unchanged.
    if (c >= 0x81 && i + 1 < out.size()) {
      ++i;
      continue;
    }
    if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The text without its spaces (nothing else changes).
std::string RealNameNoSpaces(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

void RealNameWipe(std::string& s) {
  // Zeros are written first because clear() only resets the length and may leave the characters in
  // the buffer.
  for (char& c : s) c = '\0';
  s.clear();
}

Tqm_Editor* RealNameEditor(Tqm_MonthCardForm3* form, int32_t top) {
  auto* editor = new Tqm_Editor(form);
  editor->Enabled = true;
  editor->Picture = WidgetCanvas().FindPicture("cwugon26");
  editor->SetBounds(28, top, 152, 32);
  editor->SetMaxLength(Tqm_MonthCardForm3::kFieldBytes);
  editor->SetFontSize(0);
  editor->CaretPicture = WidgetCanvas().FindPicture("crt007");
  editor->SetTextColor(0xFFE0);
  editor->SetBackColor(0);
  return editor;
}

}  // namespace

void OpenRealNameForm() { EnsureManagedForm(NpcTalkState::Of(NpcTalkModule::Get()).MonthCardForm3).Open(); }

Tqm_MonthCardForm3::Tqm_MonthCardForm3() {
  Enabled = true;
  SetBorder(8);
  LoadBorder3();
  SetBounds(242, 188, 254, 240);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("add002");
  NameEditor = RealNameEditor(this, 80);
  NumberEditor = RealNameEditor(this, 134);
  NameEditor->OnEnter = [this] { NameEditorNext(); };
  NameEditor->OnTab = [this] { NameEditorNext(); };
  NumberEditor->OnTab = [this] { NumberEditorNext(); };
  SubmitButton = new Tqm_Button(this);
  SubmitButton->Enabled = true;
  SubmitButton->Picture = canvas.FindPicture("m9_002");
  SubmitButton->SetBounds(148, 186, 48, 20);
  SubmitButton->OnMouseDown = [this] { SubmitClick(); };
  ResetButton = new Tqm_Button(this);
  ResetButton->Enabled = true;
  ResetButton->Picture = canvas.FindPicture("m9_001");
  ResetButton->SetBounds(35, 186, 48, 20);
  ResetButton->OnMouseDown = [this] { ResetClick(); };
  // Without it the window waiting for the registration would hold the
  // player at the login; its close box leads back to the login window.
  CloseButton = NewCloseButton(this, 230, 8, 16, 16);
  CloseButton->OnMouseDown = [this] { LeaveClick(); };
  Tqm_Form::SetVisible(false);
}

Tqm_MonthCardForm3::~Tqm_MonthCardForm3() {
  // Wiping needs the editors, so it is done here in the destructor body, before the base class is
  // torn down.
  WipeEditors();
  if (NpcTalkState::Of(NpcTalkModule::Get()).MonthCardForm3.get() == this) NpcTalkState::Of(NpcTalkModule::Get()).MonthCardForm3.release();
}

void Tqm_MonthCardForm3::WipeEditors() {
  if (NameEditor) WipeEditorText(*NameEditor);
  if (NumberEditor) WipeEditorText(*NumberEditor);
}

void Tqm_MonthCardForm3::Open() {
  WipeEditors();
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    // Activated after the form itself, so that typing starts in the name field.
    qm_MenuHandler->SetActive(NameEditor);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Tqm_MonthCardForm3::Close() {
  WipeEditors();
  // Ends the modal hold that Open took; a hidden window that stayed modal could keep input from
  // the others.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  SetVisible(false);
}

void Tqm_MonthCardForm3::LeaveClick() {
  // Closing first wipes the fields and frees the modal place before the callback runs.
  Close();
  if (ReturnToLogin) ReturnToLogin();
}

void Tqm_MonthCardForm3::NameEditorNext() {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(NumberEditor);
}

void Tqm_MonthCardForm3::NumberEditorNext() {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(NameEditor);
}

void Tqm_MonthCardForm3::SubmitClick() {
  std::string name = RealNameUpperLetters(NameEditor->Text);
  std::string number = RealNameUpperLetters(NumberEditor->Text);
  // Captures nothing and looks the window up when the message is answered, so a window freed in
  // the meantime is simply not reopened.
  const auto reopen = [] {
    if (NpcTalkState::Of(NpcTalkModule::Get()).MonthCardForm3) NpcTalkState::Of(NpcTalkModule::Get()).MonthCardForm3->Open();
  };
  int32_t check = 0;
  // Lengths are in bytes, so a double-byte character counts as two. The check function is reached
  // only with a number of exactly kNumberBytes.
  if (name.size() < kMinNameBytes || number.size() != kNumberBytes) {
    check = 1;
  } else {
    try {
      check = CheckIdentityCardNo(number);
    } catch (const std::exception&) {
      check = 2;  // letters where the date or the digits stand
    }
  }
  // Results 1 to 7 share one message and reopen the window. 1 also stands for a wrong length and 2
  // for a number that made the check throw; 8 is the under-age result, and 0 goes on to sending.
  if (check >= 1 && check <= 7) {
    ShowMessageThen(kRealNameNotWellFormed, reopen);
    WipeEditors();
  } else if (check == 8) {
    // The callback is copied, so the message does not depend on this window still existing when it
    // is answered.
    std::function<void()> quit = QuitGame;
    ShowMessageThen(kRealNameUnderAge, [quit] {
      if (quit) quit();
    });
    WipeEditors();
  } else if (qm_MsgSender) {
    // The typed name and number stay while the server answers; the login
    // result closes or reopens the window, which empties them.
    std::string sentName = RealNameNoSpaces(name), sentNumber = RealNameNoSpaces(number);
    SendRealNameRegistration(*qm_MsgSender, sentName, sentNumber);
    RealNameWipe(sentName);
    RealNameWipe(sentNumber);
  }
  // These copies are wiped whichever branch ran; the sent copies were already wiped above.
  RealNameWipe(name);
  RealNameWipe(number);
}

void Tqm_MonthCardForm3::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  // The background's strip x 180..260 once more at x 480.
  canvas.DrawPictureRect(Picture, 480, Top, TRect{180, 0, 260, 240}, true);
  canvas.DrawText(2, Left + 20, Top + 18, 0, kRealNameLabelColour, 0, 400, 18, "网络游戏防沉迷登记系统", true);
  canvas.DrawText(0, Left + 60, Top + 46, 0, kRealNameLabelColour, 0, 400, 18, "请认真填写以下资料", true);
  canvas.DrawText(0, Left + 14, Top + 70, 0, kRealNameLabelColour, 0, 400, 18, "真实姓名:", true);
  canvas.DrawText(0, Left + 14, Top + 124, 0, kRealNameLabelColour, 0, 400, 18, "身份证号:", true);
}

void Tqm_MonthCardForm3::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  // Drawn last, so that the editors and buttons lie on top of the background and labels.
  DrawChildren(handler);
}
