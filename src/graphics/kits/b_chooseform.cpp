/*
 * Runs one modal choose form at a time, held in the global ChooseForm. OpenChooseForm makes it,
 * Show sets the title and callback, and AddChoice or ShowRecord then fills the rows. Both buttons
 * end in Answer, which reads the result, closes the form and calls back last.
 */
#include "graphics/kits/b_chooseform.h"

#include "gamedata/const_texts.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TB_ChooseForm* ChooseForm = nullptr;
std::string ChooseFormAnsweredName;

TB_Label::TB_Label(Tqm_GrBasic* owner) : Tqm_Label(owner) { Enabled = true; }

void TB_Label::MouseDown(TShiftState, int32_t, int32_t) {
  if (Enabled && OnClick) OnClick(Value);
}

TB_ChooseForm::TB_ChooseForm() {
  Enabled = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(300, 170, 254, 240);
  Picture = canvas.FindPicture("ash002");
  Combo = new TB_ComboBox(this);
  Combo->MoveBy(50, 70);
  TitleLabel = new Tqm_Label(this);
  TitleLabel->SetBackColor(0);
  TitleLabel->SetTextColor(0x001F);
  OkButton = new Tqm_Button(this);
  OkButton->Picture = canvas.FindPicture("yes001");
  OkButton->SetBounds(50, 149, 48, 20);
  OkButton->OnMouseDown = [this] { Confirm(); };
  CancelButton = new Tqm_Button(this);
  CancelButton->Picture = canvas.FindPicture("yes002");
  CancelButton->SetBounds(150, 149, 48, 20);
  CancelButton->OnMouseDown = [this] { Cancel(); };
  CancelButton->Tag = 9;  // Esc answers as the cancel button does
  NameEditor = new Tqm_Editor(this);
  NameEditor->SetTextColor(0xFFE0);
  NameEditor->SetMaxLength(16);
  NameEditor->Picture = canvas.FindPicture("yes003");
  NameEditor->CaretPicture = canvas.FindPicture("crt007");
  NameLabel = new Tqm_Label(this);
  NameLabel->SetBackColor(0x001F);
  NameLabel->SetTextColor(0xF800);
  RecordLabel = new Tqm_Label(this);
  RecordLabel->SetBackColor(0);
  RecordLabel->SetTextColor(0x001F);
  RecordLabel->SetCaption("纪录名称");
}

void TB_ChooseForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

// The form's own picture is painted before the children, so they appear on top of it.
void TB_ChooseForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TB_ChooseForm::Show(std::string_view title, std::function<void(bool ok, int32_t index)> onChoose) {
  // Rows added before Show are lost here, so AddChoice and ShowRecord must come after it.
  Combo->Clear();
  OnChoose = std::move(onChoose);
  TitleLabel->SetCaption(title.empty() ? std::string() : "《" + std::string(title) + "》");
  // The width grows by 8 per byte of the title, not per character. A title of 8 bytes gives 96,
  // and (254 - 96) / 2 = 79 centres it in the form's width.
  const int32_t w = 8 * static_cast<int32_t>(title.size()) + 32;
  TitleLabel->SetBounds((254 - w) / 2, 25, w, 20);
  if (qm_MenuHandler) {
    qm_MenuHandler->ShowForm(this, true);
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
  // Back to the plain layout; ShowRecord turns on the fields its mode needs.
  NameEditor->SetVisible(false);
  NameLabel->SetVisible(false);
  RecordLabel->SetVisible(false);
}

void TB_ChooseForm::AddChoice(std::string_view text) { Combo->AddItem(text); }

// Meant to run once per Show: the rows are appended and the combo is moved relative to where it
// stands. A mode other than 1 or 2 gets the rows and the lowered buttons, but no name field and no
// first selection.
void TB_ChooseForm::ShowRecord(uint8_t mode, std::function<void(int32_t index)> onSelect,
                               const std::vector<std::string>& names) {
  OnSelect = std::move(onSelect);
  Combo->List->OnSelect = [this] { ListSelected(); };
  if (names.empty())
    for (std::string_view name : gamedata::HoldNames) Combo->AddItem(name);
  else
    for (const std::string& name : names) Combo->AddItem(name);
  TitleLabel->SetTop(5);
  RecordLabel->SetCaption("纪录名称");
  RecordLabel->SetVisible(true);
  if (mode == 1 || mode == 2) {
    // The constructor put the combo at 70, so it ends at 60 or 120, the same offsets the list gets
    // below. The list is placed with the form's Left and Top added, the labels without.
    Combo->MoveBy(0, mode == 1 ? -10 : 50);
    Combo->List->SetLeft(Left + 50);
    Combo->List->SetTop(Top + (mode == 1 ? 60 : 120));
    Combo->List->SetHeight(120);
    Combo->List->SetScrollHeight(106);
    Combo->List->Thumb->OnMouseDown = nullptr;
    Combo->List->Thumb->OnMouseUp = nullptr;
    RecordLabel->SetBounds(95, mode == 1 ? 103 : 63, 256, 24);
    if (mode == 1) {
      NameEditor->SetBounds(55, 125, 150, 32);
      NameEditor->SetVisible(true);
    } else {
      NameLabel->SetBounds(57, 90, 150, 32);
      NameLabel->SetVisible(true);
    }
    Combo->List->SelectIndex(0);
  }
  OkButton->SetBounds(50, 179, 48, 20);
  CancelButton->SetBounds(150, 179, 48, 20);
  // Counts from the 5 set above, so the title ends at 35.
  TitleLabel->SetTop(TitleLabel->Top + 30);
}

void TB_ChooseForm::ListSelected() {
  TB_SelectForm* list = Combo->List;
  // With no row selected, the combo's text stays and nothing is reported.
  if (list->SelectedIndex == -1) return;
  // The hold names are GB text in the client's tables: shown as they stand.
  Combo->SetText(list->SelectedText);
  if (OnSelect) OnSelect(list->SelectedIndex);
}

// The index is looked up from the combo's text, and Cancel passes it too, so a callback must check
// ok before using it.
void TB_ChooseForm::Answer(bool ok) {
  const int32_t index = Combo->IndexOf(Combo->GetText());
  ChooseFormAnsweredName = NameEditor ? NameEditor->Text : std::string();
  // Closed before the answer goes out: the callback may open a new choice.
  const std::function<void(bool, int32_t)> onChoose = OnChoose;
  // From here on the form may be gone, as CloseChooseForm deletes it at once when there is no
  // window manager. The callback therefore runs from the local copy, and no member may be touched
  // afterwards.
  if (ChooseForm == this) CloseChooseForm();
  if (onChoose) onChoose(ok, index);
}

void TB_ChooseForm::Confirm() { Answer(true); }
void TB_ChooseForm::Cancel() { Answer(false); }

void OpenChooseForm() {
  // A form already open is kept with its title, rows and callback.
  if (ChooseForm) return;
  ChooseForm = new TB_ChooseForm();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(ChooseForm);
}

void CloseChooseForm() {
  if (!ChooseForm) return;
  TB_ChooseForm* form = ChooseForm;
  // Cleared first, so a nested close returns at once and OpenChooseForm can make a new form.
  ChooseForm = nullptr;
  // Freed by the window manager's next reset pass: the close runs inside
  // the press of the form's own button.
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, form);
    qm_MenuHandler->ShowForm(form, false);
    // Hands the form over to the window manager, so it must not be deleted here as well.
    qm_MenuHandler->AddOwnedForm(form);
  } else {
    delete form;
  }
}
