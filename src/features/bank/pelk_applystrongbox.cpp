// The strong box's code window. The code is the player's secret: it goes
// out only inside its request (whose buffers the link wipes), is never
// logged, and the editor's text is wiped whenever the window closes.
#include <string>

#include "base/qm_wipe.h"
#include "features/bank/bank_state.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/npctalk/npctalk_module.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/services.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"

namespace {

constexpr int32_t kStrongBoxCodeMax = 10;

// Wipes every copy of the typed code the editor holds.
void WipeStrongBoxCode(Tqm_PasswdEditor* editor) {
  if (!editor) return;
  WipeText(editor->Text);
  WipeText(editor->ShownText);
  WipeText(editor->PendingChar);
  WipeText(editor->MaskedText);
  editor->LeadPending = 0;
  editor->Clear();
}

// The contents list is modal again with its rows highlighting.
void ReturnToStrongBoxList() {
  if (!NpcTalkModule::Get().HasChoiceWindow()) return;
  NpcTalkModule::Get().MakeChoiceWindowModal();
  NpcTalkModule::Get().SetChoiceHoverHighlight(true);
}

}  // namespace

TPelk_ApplyStrongBox::TPelk_ApplyStrongBox() {
  SetBounds(300, 200, 238, 150);
  SetBorder(8);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("add006");
  const bool simplified = IsSimplifiedMode(false);
  CodeEditor = new Tqm_PasswdEditor(this);
  CodeEditor->SetBounds(43, 71, 140, 32);
  CodeEditor->SetMaxLength(kStrongBoxCodeMax);
  CodeEditor->Picture = canvas.FindPicture("yes003");
  CodeEditor->TextColor = 0xFFE0;
  CodeEditor->BackColor = 0;
  CodeEditor->OnEnter = [this] { OkClick(); };
  OkButton = new Tqm_Button(this);
  OkButton->SetBounds(45, 110, 48, 20);
  OkButton->Picture = canvas.FindPicture(simplified ? "flw002s" : "flw002");
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = new Tqm_Button(this);
  CancelButton->SetBounds(127, 110, 48, 20);
  CancelButton->Picture = canvas.FindPicture(simplified ? "flw003s" : "flw003");
  CancelButton->OnMouseDown = [this] { Close(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
}

TPelk_ApplyStrongBox::~TPelk_ApplyStrongBox() {
  WipeStrongBoxCode(CodeEditor);
  if (BankState::Of(BankModule::Get()).PelkApplyStrongBox.get() == this) BankState::Of(BankModule::Get()).PelkApplyStrongBox.release();
}

const char* TPelk_ApplyStrongBox::Prompt(uint8_t mode) {
  switch (mode) {
    case kApply: return "申请保险箱需要300万 月租费1万 每次使用还要收手续费 若要申请请输入暗码";
    case kTakeOne:
    case kTakeQuantity: return "提领物品请输入暗码";
    case kStopRent: return "不续租保险箱,请输入保险箱暗码";
    default: return "";
  }
}

void TPelk_ApplyStrongBox::Paint() {
  if (Background != -1) WidgetCanvas().DrawPicture(Background, Left, Top, true);
}

// The prompt lies over the background: the hover test and the children
// follow without a second paint, which would cover it.
void TPelk_ApplyStrongBox::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const std::string prompt = Prompt(Mode);
  if (!prompt.empty()) {
    int32_t x = 22, y = 36, wrap = 210;
    if (Mode == kApply) x = 12, y = 14;
    if (Mode == kStopRent) x = 42, y = 18, wrap = 160;
    WidgetCanvas().DrawText(0, Left + x, Top + y, 0, 0x001F, 0, wrap, 20, prompt, true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TPelk_ApplyStrongBox::Show(uint8_t mode) {
  Mode = mode;
  RaiseServiceWindow(this, CodeEditor);
}

void TPelk_ApplyStrongBox::SetEntry(uint16_t itemId, uint16_t word, uint8_t itemByte, const std::string& name) {
  EntryId = itemId;
  EntryWord = word;
  EntryByte = itemByte;
  EntryName = name;
}

void TPelk_ApplyStrongBox::OkClick() {
  Tqm_MsgSender* s = qm_MsgSender;
  const std::string& code = CodeEditor->Text;
  switch (Mode) {
    case kApply:
      if (s) SendStrongBoxApply(*s, code);
      break;
    case kTakeOne:
      if (s) SendStrongBoxTake(*s, code, EntryId, EntryWord, EntryByte, 1);
      AddNote("已成功提领出:" + EntryName, 0);
      break;
    case kTakeQuantity:
      // The question allows 1..255 only; the byte is the quantity's low 8 bits.
      if (s)
        SendStrongBoxTake(*s, code, EntryId, EntryWord, EntryByte,
                          static_cast<uint8_t>(BankState::Of(BankModule::Get()).StrongBoxQuantity & 0xFF));
      break;
    case kStopRent:
      if (s) SendStrongBoxStop(*s, code);
      break;
    default: break;
  }
  Close();
}

void TPelk_ApplyStrongBox::Close() {
  WipeStrongBoxCode(CodeEditor);
  const uint8_t mode = Mode;
  if (BankState::Of(BankModule::Get()).PelkApplyStrongBox.get() == this)
    CloseServiceWindow(BankState::Of(BankModule::Get()).PelkApplyStrongBox);
  else ReleaseServiceWindow(this);
  if (mode == kTakeOne) ReturnToStrongBoxList();
}

bool StrongBoxQuantityAnswer(bool ok, int32_t quantity, uint16_t count, const std::string& name) {
  if (!ok || quantity == -1 || quantity == 0) {
    ReturnToStrongBoxList();
    return false;
  }
  // One request carries at most 255 pieces.
  if (quantity < 0 || quantity > count || quantity > kStrongBoxTakeMax) {
    AddNote("您没有那么多 " + name + " 请重新输入", 0);
    ReturnToStrongBoxList();
    return false;
  }
  BankState::Of(BankModule::Get()).StrongBoxQuantity = quantity;
  EnsureManagedForm(BankState::Of(BankModule::Get()).PelkApplyStrongBox).Show(TPelk_ApplyStrongBox::kTakeQuantity);
  return true;
}
