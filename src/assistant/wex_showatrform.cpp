/*
 * Shows lines of text in the scrolling list and, for the players of the scene, lets a click open a
 * small chooser. ShowScenePlayers fills the lines and a parallel list of ids; OnPick turns the row
 * into an id and hands it to the chooser, which jumps to that player or watches the battle. Both
 * windows are reached through globals that are null while no window is in use, and a choice closes
 * them together with the command window.
 */
#include "assistant/wex_showatrform.h"

#include <utility>

#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/skill.h"
#include "world/qm_manmanager.h"

Wex_ShowAtrForm* ShowAtrForm = nullptr;
TZOR_SelForm* GmSelWindow = nullptr;

namespace {
constexpr const char* kSelOptions[2] = {"1.跳到玩家身边", "2.观战"};
}

Wex_ShowAtrForm::~Wex_ShowAtrForm() {
  if (ShowAtrForm == this) ShowAtrForm = nullptr;
}

std::string Wex_ShowAtrForm::RowText(int32_t index) const {
  // Indexes past the end give an empty row, so a LineCount larger than Lines is harmless: 3 lines
  // with 5 shown end in two blank rows.
  return index >= 0 && index < static_cast<int32_t>(Lines.size()) ? Lines[static_cast<size_t>(index)] : "";
}

void Wex_ShowAtrForm::SetLines(std::vector<std::string> lines, int32_t shown) {
  Lines = std::move(lines);
  LineCount = shown;
}

void Wex_ShowAtrForm::Open() {
  // Resets what a scene-player list may have left in the reused window, so that clicks on plain
  // text open no chooser.
  Kind = ListKind::Text;
  LineIds.clear();
  TopIndex = 0;
  ShowList();
}

void Wex_ShowAtrForm::OnPick(int32_t index) {
  // Only a line of the scene-player list names a player.
  if (Kind != ListKind::ScenePlayers || index < 0 || index >= static_cast<int32_t>(LineIds.size())) return;
  const int32_t id = LineIds[static_cast<size_t>(index)];
  if (!GmSelWindow) {
    GmSelWindow = new TZOR_SelForm();
    if (qm_MenuHandler) qm_MenuHandler->AddForm(GmSelWindow);
  }
  // An open chooser is reused, and the newest pick replaces its target.
  GmSelWindow->PickedTarget = id;
  GmSelWindow->ShowModal();
}

Wex_ShowAtrForm& EnsureShowAtrForm() {
  if (!ShowAtrForm) {
    ShowAtrForm = new Wex_ShowAtrForm();
    if (qm_MenuHandler) qm_MenuHandler->AddForm(ShowAtrForm);
  }
  return *ShowAtrForm;
}

void ShowScenePlayers() {
  Wex_ShowAtrForm& w = EnsureShowAtrForm();
  w.Lines.clear();
  w.LineIds.clear();
  const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
  if (own) {
    for (int32_t i = 0; i < ManManager->GetHighWater(); ++i) {
      const Tqm_Man* m = ManManager->Items(i);
      // Slots can be empty, hence the null test. The own character is not filtered out.
      if (!m || m->MapNo != own->MapNo) continue;
      w.Lines.push_back("玩家ID:" + std::to_string(m->Id) + "  昵称:" + m->Name);
      // Pushed together with the text, so a row index fits both lists.
      w.LineIds.push_back(m->Id);
    }
  }
  w.LineCount = static_cast<int32_t>(w.Lines.size());
  w.TopIndex = 0;
  w.ShowList();
  // Makes the rows pickable; Open sets the kind back to Text.
  w.Kind = Wex_ShowAtrForm::ListKind::ScenePlayers;
}

// ---- the chooser --------------------------------------------------------------------

TZOR_SelForm::TZOR_SelForm() {
  SetBorder(8);
  LoadBorder3();
  SetBounds(330, 150, 196, 144);
  Picture = WidgetCanvas().FindPicture("add004");
  CloseButton = NewPictureButton(this, IsSimplifiedMode(false) ? "flw003s" : "flw003", 66, 100, 48, 20);
  CloseButton->Tag = 9;  // the close buttons' tag: Esc presses it
  CloseButton->Enabled = true;
  CloseButton->SetVisible(true);
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  SetVisible(false);
}

TZOR_SelForm::~TZOR_SelForm() {
  if (GmSelWindow == this) GmSelWindow = nullptr;
}

void TZOR_SelForm::ShowModal() {
  SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

int32_t TZOR_SelForm::OptionAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t left = Left + 28, top = Top + 45 + 23 * i;
    // The width counts bytes, not characters, so a Chinese character adds more than 12 pixels to
    // the clickable area.
    const int32_t width = 12 * static_cast<int32_t>(std::string(kSelOptions[i]).size());
    if (x >= left && x < left + width && y >= top && y < top + 16) return i;
  }
  return -1;
}

void TZOR_SelForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 38, Top + 20, 0, 0x001F, 0, 192, 12, "请选择此特殊功能", true);
  for (int32_t i = 0; i < 2; ++i) {
    const bool hover = OptionAt(MenuMouseX(), MenuMouseY()) == i;
    c.DrawText(0, Left + 28, Top + 45 + 23 * i, 0, hover ? 0xF800 : 0x001F, 0, 192, 16, kSelOptions[i], true);
  }
}

void TZOR_SelForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_Form::Draw(handler);
}

void TZOR_SelForm::CloseClick() {
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
  // Cleared before the drop, so the next pick makes a new chooser instead of reusing one that
  // waits to be freed.
  if (GmSelWindow == this) GmSelWindow = nullptr;
  DropGmForm(this);
}

void TZOR_SelForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t option = OptionAt(x, y);
  // PickedTarget and GmWindow are used before anything closes, because CloseClick may free this
  // object; the code after it touches only globals.
  if (option == 0 && qm_MsgSender) SendGmCommand(*qm_MsgSender, PickedTarget, 3);
  if (option == 1 && GmWindow) GmWindow->OnWatchTarget(true, PickedTarget);
  // Whatever was hit, the chooser, the list and the command window close.
  CloseClick();
  if (ShowAtrForm) {
    Wex_ShowAtrForm* list = ShowAtrForm;
    // The global is emptied first, so nothing can reach the list through it once it is dropped.
    ShowAtrForm = nullptr;
    DropGmForm(list);
  }
  if (GmWindow) {
    Wex_GMForm* gm = GmWindow;
    GmWindow = nullptr;
    DropGmForm(gm);
  }
}
