/*
 * Runs a modal text question with a list of suggestions. OpenDrelTextInput makes or reuses the
 * window, the constructor collects the suggestions for the list kind, and AskText stores the
 * callback and shows the window. A click in the drop-down list goes through TakeEntry into the
 * editor, and OK or Cancel ends in Finish, which detaches the window before it answers. The list
 * reads the suggestions straight from its owner, so the vector and the list's own count have to be
 * changed together. Once closed_ is set the window cannot be used again; a new question needs a
 * new window.
 */
#include "ui/drel_textinputform.h"

#include <algorithm>
#include <utility>

#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_gameset.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"

TDrel_TextInputForm* DrelTextInputForm = nullptr;
TTextInputHooks TextInputHooks;

namespace {

// The same number as the editor's maximum length for list kind 4, which is the kind that offers
// these lines.
constexpr int32_t kLookUpLineBytes = 30;
constexpr size_t kMaxNearbyPlayers = 255;

// Where the place group tabs are written (window-relative), groups 0 to 5.
constexpr int32_t kTabX[TDrel_TextInputForm::kGroupCount] = {27, 70, 113, 156, 50, 156};
constexpr int32_t kTabY[TDrel_TextInputForm::kGroupCount] = {56, 56, 56, 56, 86, 86};

template <size_t N>
void AppendNames(std::vector<std::string>& out, const std::array<std::string_view, N>& names) {
  for (std::string_view name : names) out.emplace_back(name);
}

// A group outside 0 to 5 gives an empty list. The cases follow the order of the tabs, so case 4
// belongs to the tab at kTabX[4].
std::vector<std::string> PlaceGroupNames(int32_t group) {
  std::vector<std::string> out;
  switch (group) {
    case 0: AppendNames(out, gamedata::TownNames); break;
    case 1: AppendNames(out, gamedata::SchoolSeatNames); break;
    case 2: AppendNames(out, gamedata::HqPlaceNames); break;
    case 3: AppendNames(out, gamedata::TrainingCaveNames); break;
    case 4: AppendNames(out, gamedata::FamousPlaceNames); break;
    case 5: AppendNames(out, gamedata::DestinationNames); break;
    default: break;
  }
  return out;
}

std::vector<std::string> FriendNamesOfSettings() {
  return qm_GameSet ? qm_GameSet->FriendNames : std::vector<std::string>{};
}

// The high-water mark is capped at the capacity, so the index stays within the table. Empty slots
// and organisations without a name are left out, which means a position in the result is not an
// organisation index.
std::vector<std::string> OrganisationNames() {
  std::vector<std::string> out;
  if (!qm_OrgManager) return out;
  const Tqm_OrgManager& orgs = *qm_OrgManager;
  const int32_t last = std::min<int32_t>(orgs.GetHighWater(), Tqm_OrgManager::kCapacity);
  for (int32_t i = 0; i < last; ++i)
    if (const Tqm_Organization* org = orgs.Items(i); org && !org->Name.empty()) out.push_back(org->Name);
  return out;
}

std::vector<std::string> NearbyPlayerNames() {
  std::vector<std::string> out;
  if (!ManManager || !qm_PlayerManager) return out;
  std::vector<uint32_t> ids = ManManager->GetNearbyManIds(kMaxNearbyPlayers);
  for (uint32_t id : ids) {
    // An id near the player need not be known to the player manager, so a failed lookup is passed
    // over, as is a player with an empty name.
    const Tqm_Player* player = qm_PlayerManager->Find(static_cast<int32_t>(id));
    if (player && !player->GetName().empty()) out.push_back(player->GetName());
  }
  return out;
}

std::vector<std::string> LookUpLines() {
  std::vector<std::string> out;
  std::string bytes;
  // A file that cannot be read gives no suggestions and no error; the window still works as a
  // plain text question.
  if (!accountfiles::ReadFileBytes(accountfiles::PrlFolder() + "/LookUpItem.txt", bytes, 1u << 20)) return out;
  for (std::string& line : accountfiles::SplitLines(bytes)) {
    if (line.size() > kLookUpLineBytes) line.resize(kLookUpLineBytes);
    out.push_back(std::move(line));
  }
  return out;
}

std::vector<std::string> AuthorisationNames() {
  return TextInputHooks.AuthorisationNames ? TextInputHooks.AuthorisationNames() : std::vector<std::string>{};
}

}  // namespace

// ---- the drop-down list ----------------------------------------------------------------

TDrel_TextInputPop::TDrel_TextInputPop(TDrel_TextInputForm* owner) : Owner(owner) {
  SetBounds(0, 0, 140, 199);
  SetBorder(0);
  Picture = WidgetCanvas().FindPicture("Pelk001");
  CreateControls();
  VisibleRows = TDrel_TextInputForm::kRows;
  SetVisible(false);
}

// A negative count is taken as zero. The thumb is placed after the count has changed because its
// position depends on it.
void TDrel_TextInputPop::SetItemCount(int32_t count) {
  SetCount(std::max(count, 0));
  PlaceThumb();
}

// Rows are 20 pixels apart but only 16 high, so the 4 pixels between two rows give -1. With
// TopIndex 3, a point at Top + 65 lies in shown row 2 (62 to 77) and gives entry 5. fromX is a
// screen coordinate, not an offset from Left.
int32_t TDrel_TextInputPop::EntryAt(int32_t x, int32_t y, int32_t fromX) const {
  for (int32_t r = 0; r < ShownRows; ++r) {
    const int32_t rowY = Top + 22 + 20 * r;
    if (x >= fromX && x < Left + 132 && y >= rowY && y < rowY + 16) return TopIndex + r;
  }
  return -1;
}

void TDrel_TextInputPop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(TrackPicture, Left + 125, Top + 20, TRect{0, 0, 10, 150}, true);
  // The track is drawn in two pieces: 150 pixels from the start of the picture, then 10 from row
  // 286 directly below, at 20 + 150 = 170.
  c.DrawPictureRect(TrackPicture, Left + 125, Top + 170, TRect{0, 286, 10, 296}, true);
  const int32_t lit = EntryAt(handler.MouseX, handler.MouseY, Left + 5);
  for (int32_t r = 0; r < ShownRows; ++r) {
    const int32_t entry = TopIndex + r;
    // The list's count and the owner's vector are set in separate steps, so each index is checked
    // against the vector before it is read.
    if (!Owner || entry < 0 || entry >= static_cast<int32_t>(Owner->Suggestions.size())) continue;
    const bool on = entry == lit;
    c.DrawText(0, Left + 5, Top + 22 + 20 * r, 1, on ? 0x07E0 : 0x001F, on ? 0xF800 : 0, 128, 15,
               Owner->Suggestions[static_cast<size_t>(entry)], true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TDrel_TextInputPop::MouseDown(TShiftState, int32_t x, int32_t y) {
  // The pointer position of the menu handler is preferred, which is the one Draw lights the row
  // by; the arguments serve only when there is no handler.
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : x;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : y;
  const int32_t entry = EntryAt(mx, my, Left + 4);
  if (entry >= 0 && Owner) Owner->TakeEntry(entry);
}

// ---- the window ------------------------------------------------------------------------

TDrel_TextInputForm::TDrel_TextInputForm(uint8_t listKind) : ListKind(listKind) {
  SetBounds(300, 170, 254, 240);
  SetBorder(8);
  LoadBorder3();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("ash002");
  FramePicture = c.FindPicture("yes003");
  Editor = new Tqm_Editor(this);
  Editor->SetBounds(43, 120, 150, 32);
  Editor->TextColor = 0xFFE0;
  Editor->CaretPicture = c.FindPicture("crt007");
  // Set before any entry is taken, since it depends on the list kind and that is fixed for the
  // life of the window.
  Editor->SetMaxLength(listKind == 4 ? 30 : 16);
  Editor->OnEnter = [this] { Confirm(); };
  DropButton = new Tqm_Button(this);
  DropButton->SetBounds(182, 126, 17, 20);
  DropButton->Picture = c.FindPicture("ivt005");
  DropButton->OnMouseDown = [this] { OpenDropDown(); };
  OkButton = new Tqm_ModalButton(this);
  OkButton->SetBounds(55, 180, 48, 20);
  OkButton->Picture = c.FindPicture("yes001");
  OkButton->TextColor = 0xFFE0;
  OkButton->OnMouseDown = [this] { Confirm(); };
  CancelButton = new Tqm_ModalButton(this);
  CancelButton->SetBounds(137, 180, 48, 20);
  CancelButton->Picture = c.FindPicture("yes002");
  CancelButton->TextColor = 0xFFE0;
  CancelButton->OnMouseDown = [this] { Cancel(); };
  Pop = new TDrel_TextInputPop(this);
  // Pop is public and can be changed from outside; this private copy is the pointer the destructor
  // deletes.
  ownedPop_ = Pop;
  // The suggestions are a snapshot taken now. Names that change later do not appear while this
  // window lives, except that kind 5 reads its group again each time the list opens.
  Suggestions = SuggestionsOf(listKind, 0);
  Pop->SetItemCount(static_cast<int32_t>(Suggestions.size()));
  SetVisible(false);
}

// Repeats the clearing and unregistering done by Close, so a window deleted without being closed
// leaves no dangling pointer in the shared variable or among the modal dialogs.
TDrel_TextInputForm::~TDrel_TextInputForm() {
  if (DrelTextInputForm == this) DrelTextInputForm = nullptr;
  if (qm_MenuHandler) qm_MenuHandler->UnregisterModalDialog(this);
  delete ownedPop_;  // leaves the window manager as it goes
}

std::vector<std::string> TDrel_TextInputForm::SuggestionsOf(uint8_t listKind, int32_t group) {
  switch (listKind) {
    case 1: return OrganisationNames();
    case 2: return FriendNamesOfSettings();
    case 3: return NearbyPlayerNames();
    case 4: return LookUpLines();
    case 5: return PlaceGroupNames(group);
    case 6: return AuthorisationNames();
    // Kind 0 and unknown kinds start empty; the caller can fill them through SetSuggestions.
    default: return {};
  }
}

// For list kind 5 these entries last only until the next OpenDropDown, which loads the place group
// over them.
void TDrel_TextInputForm::SetSuggestions(std::vector<std::string> entries) {
  Suggestions = std::move(entries);
  if (Pop) Pop->SetItemCount(static_cast<int32_t>(Suggestions.size()));
}

void TDrel_TextInputForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(FramePicture, Left + 43, Top + 128, TRect{0, 0, 130, 32}, true);
  // The frame is 130 + 40 = 170 pixels wide but comes from a strip of 158, so columns 118 to 129
  // are drawn twice to stretch it.
  c.DrawPictureRect(FramePicture, Left + 173, Top + 128, TRect{118, 0, 158, 32}, true);
  const auto length = static_cast<int32_t>(Prompt.size());
  // Centres a short prompt by half of its missing width, at 8 pixels a byte: 12 bytes against a
  // PromptWidth of 20 start at 18 + 4 * 8 = 50. A prompt of full width or more starts at 18.
  const int32_t x = length < PromptWidth ? 18 + 4 * (PromptWidth - length) : 18;
  c.DrawText(0, Left + x, Top + 24, 0, PromptColor, PromptBackColor, 208, 18, Prompt, true);
  if (ListKind != 5) return;
  const int32_t lit = TabAt(MenuMouseX() - Left, MenuMouseY() - Top);
  for (int32_t g = 0; g < kGroupCount; ++g) {
    const std::string_view caption = gamedata::PlaceGroupCaptions[static_cast<size_t>(g)];
    uint16_t text = 0x0841, back = 0;
    // The current group is tested first, so it keeps its own colours even under the pointer.
    if (g == PlaceGroup) text = 0x001F, back = 0x07E0;
    else if (g == lit) text = 0x001F, back = 0xFFE0;
    c.DrawText(0, Left + kTabX[g], Top + kTabY[g], 0, text, back, static_cast<int32_t>(caption.size()) * 8, 14,
               caption, true);
  }
}

// Uses the positions, the 8 pixels a byte and the height of 14 with which Paint draws the tabs; a
// change to one must be made in the other, or presses will miss the captions.
int32_t TDrel_TextInputForm::TabAt(int32_t x, int32_t y) const {
  for (int32_t g = 0; g < kGroupCount; ++g) {
    const auto width = static_cast<int32_t>(gamedata::PlaceGroupCaptions[static_cast<size_t>(g)].size()) * 8;
    if (x >= kTabX[g] && x < kTabX[g] + width && y >= kTabY[g] && y < kTabY[g] + 14) return g;
  }
  return -1;
}

void TDrel_TextInputForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (ListKind != 5) return;
  const int32_t mx = qm_MenuHandler ? qm_MenuHandler->MouseX : x;
  const int32_t my = qm_MenuHandler ? qm_MenuHandler->MouseY : y;
  const int32_t tab = TabAt(mx - Left, my - Top);
  if (tab >= 0) ChooseGroup(tab);
}

void TDrel_TextInputForm::AskText(const std::string& prompt, Callback callback) {
  if (closed_) {
    // A window on its way out asks nothing: the caller hears no at once.
    if (callback) callback(false, std::string());
    return;
  }
  // A question still waiting is answered no before the new one takes over.
  if (Callback previous = std::exchange(OnAnswer, nullptr)) previous(false, std::string());
  if (closed_) {
    // That answer closed the window.
    if (callback) callback(false, std::string());
    return;
  }
  // One window can serve several questions in turn, so the alignment, digit filter, text and
  // button states left by the last one are reset.
  Editor->SetAlignment(0);
  Editor->SetDigitsOnly(0);
  Editor->Clear();
  OnAnswer = std::move(callback);
  Prompt = prompt;
  OkButton->Pressed = 0;
  CancelButton->Pressed = 0;
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(Editor);
    // Another modal window that takes over runs this function, so the waiting question is answered
    // through the normal Cancel path.
    qm_MenuHandler->RegisterModalDialog(this, false, [this] { Cancel(); });
    if (qm_MenuHandler->ModalRoot != this) qm_MenuHandler->SetModal(true, this);
  }
}

void TDrel_TextInputForm::Close() {
  if (closed_) return;
  // Set before anything else, so that a Cancel or Close arriving from the calls below returns at
  // once.
  closed_ = true;
  if (DrelTextInputForm == this) DrelTextInputForm = nullptr;
  SetVisible(false);
  if (Pop) Pop->SetVisible(false);
  if (Tqm_MenuHandler* h = qm_MenuHandler) {
    h->UnregisterModalDialog(this);
    // Modal state is given up only if this window still holds it; otherwise it belongs to another
    // window and must stay.
    if (h->ModalRoot == this) h->SetModal(false, this);
    if (Pop) {
      h->Forget(Pop);
      h->RemoveForm(Pop);
    }
    h->RemoveHideForm(this);
    h->RemoveRestoreForm(this);
    h->RemoveForm(this);
    h->Forget(this);
    // Freed at the next tick: the press that closes it is still running.
    h->AddOwnedForm(this);
  }
  // The drop-down list stays with the window until the window is freed.
  if (Callback waiting = std::exchange(OnAnswer, nullptr)) waiting(false, std::string());
}

void TDrel_TextInputForm::Finish(bool ok, const std::string& text) {
  // Taken out before Close, which would otherwise answer the question with false. For OK with the
  // text abc, Close finds no callback and the caller then hears true and abc.
  Callback answer = std::exchange(OnAnswer, nullptr);
  Close();
  if (answer) answer(ok, ok ? text : std::string());
}

void TDrel_TextInputForm::Confirm() {
  if (closed_) return;
  const std::string text = Editor->Text;
  Finish(true, text);
}

void TDrel_TextInputForm::Cancel() {
  if (closed_) return;
  Finish(false, std::string());
}

void TDrel_TextInputForm::OpenDropDown() {
  if (closed_ || !Pop) return;
  // The editor ends at 120 + 32 = 152 below the window's top, so the list opens one pixel beneath
  // it. The position is worked out at each opening, in case the window has moved.
  Pop->SetLeft(Left + 51);
  Pop->SetTop(Top + 153);
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(Pop);
  Pop->SetVisible(true);
  if (ListKind != 5) return;
  Pop->TopIndex = 0;
  Pop->PlaceThumb();
  Suggestions = PlaceGroupNames(PlaceGroup);
  // Text already typed is replaced by the first place, whether the list was opened by the arrow or
  // by a tab. An empty group leaves the editor as it is.
  if (!Suggestions.empty()) Editor->SetText(Suggestions.front());
  Pop->SetItemCount(static_cast<int32_t>(Suggestions.size()));
}

void TDrel_TextInputForm::ChooseGroup(int32_t group) {
  // Checked before the cast to uint8_t, which would turn a group such as 256 into a valid 0.
  if (group < 0 || group >= kGroupCount) return;
  PlaceGroup = static_cast<uint8_t>(group);
  OpenDropDown();
}

// Only fills the editor; the text can still be edited, and nothing is answered until OK.
void TDrel_TextInputForm::TakeEntry(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(Suggestions.size())) return;
  Editor->SetText(Suggestions[static_cast<size_t>(index)]);
}

TDrel_TextInputForm* OpenDrelTextInput(uint8_t listKind) {
  // An open window is returned as it is and listKind is ignored, so the suggestions may be of
  // another kind than the one asked for.
  if (DrelTextInputForm) return DrelTextInputForm;
  auto* form = new TDrel_TextInputForm(listKind);
  DrelTextInputForm = form;
  if (qm_MenuHandler) {
    qm_MenuHandler->AddForm(form);
    qm_MenuHandler->AddForm(form->Pop);
  }
  return form;
}

// If a window is already open, its waiting question is answered with false by AskText and the new
// prompt takes its place in the same window.
void AskTextInWindow(uint8_t listKind, const std::string& prompt, TDrel_TextInputForm::Callback answer) {
  // Made and registered with its drop-down list, as every opener does.
  OpenDrelTextInput(listKind)->AskText(prompt, std::move(answer));
}
