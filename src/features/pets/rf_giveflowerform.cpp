/*
 * Composes a message to go with flowers, finds the receiver by name or by a click on the map, and
 * sends both. AskName and PickOnMap record the route in ReceiverMode and hide the window; the
 * result returns later through NameAnswer or MapPick, which build Message from the memo and call
 * SendFlower. The phrase list is a separate form, made on first use, that fills the memo through
 * ChoosePhrase. The memo's TopLine, CaretRow and LineCount are shared with the scroll controls,
 * which must change the first two together.
 */
#include "features/pets/rf_giveflowerform.h"

#include <algorithm>

#include "base/qm_bytes.h"
#include "base/qm_textutil.h"
#include "features/pets/pets_state.h"
#include "features/pets/rf_textinputform.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/trade.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

constexpr int32_t kFlowerThumbTop = 100;
// The thumb is 10 pixels high, so at its lowest top, 152, it ends at 162, where the down button
// begins.
constexpr int32_t kFlowerThumbRange = 52;
constexpr int32_t kFlowerLines = 4;

}  // namespace

void Trf_Memo::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  TMib_Memo::MouseDown(shift, x, y);
  if (OnPress) OnPress();
}

// The player record's name is preferred; the own character's name is the fallback, and the result
// is empty when neither exists.
std::string OwnGiverName() {
  const int64_t id = OwnManOrRoleId();
  if (const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(id)) : nullptr)
    return p->GetName();
  const Tqm_Man* own = OwnMan();
  return own ? own->Name : std::string();
}

Trf_GiveFlowerForm::Trf_GiveFlowerForm() {
  SetBounds(100, 160, 613, 237);
  const bool simplified = IsSimplifiedMode(false);
  Picture = WidgetCanvas().FindPicture(simplified ? "lvr001s" : "lvr001");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(576, 21, 16, 16);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseForm(); };
  PhraseLabel = new Tqm_Label(this);
  PhraseLabel->MoveTo(122, 63);
  PhraseLabel->SetTextColor(0xF800);
  PhraseLabel->SetBackColor(0);
  PhraseLabel->DrawTransparent = 1;
  PhraseArrow = NewPictureButton(this, "lvr006", 569, 60, 16, 20);
  PhraseArrow->OnMouseDown = [this] { ToggleList(); };
  Memo = new Trf_Memo(this);
  Memo->SetBounds(30, 90, 540, 100);
  Memo->VisibleLines = kFlowerLines;
  Memo->SetVisible(true);
  Memo->OnPress = [this] { ListShown = 0; };
  MemoUp = NewPictureButton(this, "lvr004", 573, 90, 13, 13);
  MemoUp->OnMouseDown = [this] { ScrollUp(); };
  MemoDown = NewPictureButton(this, "lvr005", 573, 162, 13, 13);
  MemoDown->OnMouseDown = [this] { ScrollDown(); };
  MemoThumb = new Tqm_ScrollButton(this);
  MemoThumb->SetBounds(574, kFlowerThumbTop, 10, 10);
  MemoThumb->Picture = WidgetCanvas().FindPicture("scr005");
  MemoThumb->Orientation = 1;
  MemoThumb->SetMinPos(kFlowerThumbTop);
  MemoThumb->SetMaxPos(kFlowerThumbTop + kFlowerThumbRange);
  MemoThumb->OnMove = [this] { ThumbMoved(); };
  MemoThumb->OnRelease = [this] { PlaceThumb(); };
  MapButton = NewPictureButton(this, simplified ? "lvr002s" : "lvr002", 184, 184, 90, 25);
  MapButton->TextColor = 0xFFE0;
  MapButton->OnMouseDown = [this] { PickOnMap(); };
  NameButton = NewPictureButton(this, simplified ? "lvr003s" : "lvr003", 358, 184, 90, 25);
  NameButton->TextColor = 0xFFE0;
  NameButton->OnMouseDown = [this] { AskName(); };
  SetVisible(true);
}

Trf_GiveFlowerForm::~Trf_GiveFlowerForm() {
  // Runs when something other than the state's pointer deletes the window: releasing the pointer
  // keeps it from deleting the same object again.
  if (PetsState::Of(PetsModule::Get()).GiveFlowerForm.get() == this) PetsState::Of(PetsModule::Get()).GiveFlowerForm.release();
  // The list is not a child of this window, so it is unregistered and deleted here, unless
  // CloseForm has already handed it over and cleared the pointer.
  if (PhraseList) {
    if (qm_MenuHandler) qm_MenuHandler->RemoveForm(PhraseList);
    delete PhraseList;
  }
}

void Trf_GiveFlowerForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void Trf_GiveFlowerForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // Typing or a new phrase can change the line count without a scroll call; comparing it with the
  // count PlaceThumb last stored catches this.
  if (Memo->LineCount != MemoLineCount) PlaceThumb();
  Tqm_Form::Draw(handler);
  // The memo keeps the keyboard while the window shows: it takes it back from
  // the window's own buttons and when nothing has it (the phrase list just
  // hidden), but not from another window (the phrase list among them).
  const bool ownFocus = handler.Active == nullptr || Contains(handler.Active);
  if (handler.Active != Memo && handler.ModalRoot == nullptr && ownFocus) handler.SetActive(Memo);
}

// With the flag cleared, the next press of the arrow shows the list.
void Trf_GiveFlowerForm::MouseDown(TShiftState, int32_t, int32_t) { ListShown = 0; }

void Trf_GiveFlowerForm::ShowForm() {
  PhraseLabel->SetCaption("点选右边箭头按钮可挑选经典情话");
  Memo->Clear();
  SetVisible(true);
  if (qm_MenuHandler) {
    // HideAll may have queued the window for hiding, so that entry is removed before the restore
    // is asked for.
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->AddRestoreForm(this);
    qm_MenuHandler->SetActive(Memo);
  }
}

// Usually runs inside the close button's own handler, so the window is handed to the manager and
// not deleted on the spot. The list pointer is cleared to keep the destructor from deleting it as
// well, and the state's pointer is released, not reset, because reset would delete the window at
// once.
void Trf_GiveFlowerForm::CloseForm() {
  if (qm_MenuHandler) {
    if (PhraseList) qm_MenuHandler->AddOwnedForm(PhraseList);
    qm_MenuHandler->AddOwnedForm(this);
  }
  PhraseList = nullptr;
  if (PetsState::Of(PetsModule::Get()).GiveFlowerForm.get() == this) PetsState::Of(PetsModule::Get()).GiveFlowerForm.release();
}

// Hiding keeps the memo's text, which is still needed when the receiver is known.
void Trf_GiveFlowerForm::HideAll() {
  if (!qm_MenuHandler) {
    Visible = false;
    return;
  }
  if (PhraseList) qm_MenuHandler->AddHideForm(PhraseList);
  qm_MenuHandler->AddHideForm(this);
}

void Trf_GiveFlowerForm::AskName() {
  ReceiverMode = 2;
  HideAll();
  if (PetsState::Of(PetsModule::Get()).RfTextInputForm)
    PetsState::Of(PetsModule::Get()).RfTextInputForm->AskText("请输入收花的玩家姓名(可点选下拉按钮使用玩家名单)", 0,
                                               [](bool ok, const std::string& name) {
                                                 if (PetsState::Of(PetsModule::Get()).GiveFlowerForm)
                                                   PetsState::Of(PetsModule::Get()).GiveFlowerForm->NameAnswer(ok, name);
                                               });
}

void Trf_GiveFlowerForm::PickOnMap() {
  ReceiverMode = 1;
  HideAll();
  if (!qm_Cursor) return;
  qm_Cursor->ChangeCursor(7);
  // The window may be closed before the pick: the handler asks for it anew.
  qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
    if (PetsState::Of(PetsModule::Get()).GiveFlowerForm) PetsState::Of(PetsModule::Get()).GiveFlowerForm->MapPick();
  });
}

void Trf_GiveFlowerForm::NameAnswer(bool ok, const std::string& name) {
  Message = BuildMessage();
  // An answer is dropped if the player has since turned to the map route. An unknown or offline
  // name leaves the id at 0 and gives just the note.
  if (ReceiverMode != 2 || !ok) return;
  const Tqm_Player* p = OnlinePlayer(name);
  const int32_t id = p ? p->Id : 0;
  if (id > 0) SendFlower(id, name);
  else AddNote("无此玩家或玩家未上线，所以无法送花", 0);
}

void Trf_GiveFlowerForm::MapPick() {
  if (ReceiverMode != 1) return;
  // The cast yields null both for no hover and for something that is not a character. After a miss
  // the cursor is not reset; that happens once flowers have been sent.
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!man || man->Id <= 0) {
    AddNote("欲送花请点选玩家!", 0);
    return;
  }
  Message = BuildMessage();
  SendFlower(man->Id, man->Name);
  if (qm_Cursor) qm_Cursor->Reset();
}

void Trf_GiveFlowerForm::ToggleList() {
  ListShown ^= 1;
  if (!ListShown) {
    if (PhraseList && qm_MenuHandler) qm_MenuHandler->AddHideForm(PhraseList);
    return;
  }
  if (!PhraseList) {
    PhraseList = new Trf_ListBoxForm();
    // Entries are added in the order of LovePhrases, because ChoosePhrase uses the picked row
    // directly as the phrase index.
    for (std::string_view phrase : gamedata::LovePhrases) PhraseList->Entries.emplace_back(phrase);
    PhraseList->OnPick = [this](int32_t entry) { ChoosePhrase(entry); };
    if (qm_MenuHandler) qm_MenuHandler->AddForm(PhraseList);
  }
  PhraseList->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(PhraseList);
    qm_MenuHandler->AddRestoreForm(PhraseList);
  }
}

void Trf_GiveFlowerForm::ChoosePhrase(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(gamedata::LovePhrases.size())) return;
  const std::string phrase(gamedata::LovePhrases[static_cast<size_t>(index)]);
  ListShown = 0;
  // The label shows at most kShownBytes bytes, while the memo receives the whole phrase.
  PhraseLabel->SetCaption(phrase.substr(0, std::min(phrase.size(), Trf_ListBoxForm::kShownBytes)));
  Memo->Clear();
  Memo->SetText(phrase + " ");
  if (PhraseList) {
    if (qm_MenuHandler) qm_MenuHandler->AddHideForm(PhraseList);
    else PhraseList->SetVisible(false);
  }
}

std::string Trf_GiveFlowerForm::BuildMessage() const {
  std::string message;
  // Drops the last byte of each memo line, trims what is left and adds one space, so the lines
  // join into one text with a space after each. An empty line adds a single space.
  for (const std::string& line : Memo->Lines)
    message += TrimSpaces(std::string_view(line).substr(0, line.empty() ? 0 : line.size() - 1)) + " ";
  return message;
}

void Trf_GiveFlowerForm::SendFlower(int32_t receiverId, const std::string& receiverName) {
  // The pending text starts with the receiver's id packed into four bytes, which the substr calls
  // below split off again: the chat request carries id and text, the player's own talk line the
  // text alone. Both pending values live in the shared state, so they outlast this window.
  PetsState::Of(PetsModule::Get()).PendingFlowerMessage = PackLong(static_cast<uint32_t>(receiverId)) + Message;
  PetsState::Of(PetsModule::Get()).PendingFlowerReceiver = receiverName;
  if (qm_MsgSender) SendGiveFlowers(*qm_MsgSender, receiverId, static_cast<uint16_t>(ItemId), 0, 200);
  const std::string message = PetsState::Of(PetsModule::Get()).PendingFlowerMessage.substr(4);
  if (qm_MsgSender) SendChatKind(*qm_MsgSender, 11, PetsState::Of(PetsModule::Get()).PendingFlowerMessage.substr(0, 4) + message);
  AddTalkLine("<情>" + OwnGiverName() + ": " + TrimSpaces(PetsState::Of(PetsModule::Get()).PendingFlowerReceiver) + "," + message, 14, -1, true);
}

void Trf_GiveFlowerForm::ScrollUp() {
  if (Memo->TopLine > 0) {
    --Memo->TopLine;
    ++Memo->CaretRow;
  }
  PlaceThumb();
}

void Trf_GiveFlowerForm::ScrollDown() {
  // The last allowed top line leaves four lines in view: with 10 lines it is 6.
  if (Memo->TopLine < Memo->LineCount - kFlowerLines) {
    ++Memo->TopLine;
    --Memo->CaretRow;
  }
  PlaceThumb();
}

void Trf_GiveFlowerForm::PlaceThumb() {
  MemoLineCount = Memo->LineCount;
  MemoThumb->Top = MemoLineCount <= kFlowerLines
                       ? kFlowerThumbTop
                       : kFlowerThumbTop + kFlowerThumbRange * Memo->TopLine / (MemoLineCount - kFlowerLines);
}

// The reverse of PlaceThumb: a thumb at 126 gives 26 * 6 / 52 = 3. The caret row is shifted by the
// same number of lines, as in the single steps.
void Trf_GiveFlowerForm::ThumbMoved() {
  const int32_t n = Memo->LineCount;
  const int32_t old = Memo->TopLine;
  Memo->TopLine = n <= kFlowerLines ? 0 : (MemoThumb->Top - kFlowerThumbTop) * (n - kFlowerLines) / kFlowerThumbRange;
  Memo->CaretRow += old - Memo->TopLine;
}

void OpenGiveFlowerForm(int32_t itemId) {
  if (!PetsState::Of(PetsModule::Get()).GiveFlowerForm) {
    PetsState::Of(PetsModule::Get()).GiveFlowerForm.reset(new Trf_GiveFlowerForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(PetsState::Of(PetsModule::Get()).GiveFlowerForm.get());
  }
  // The item is set on each opening, since an existing window is reused and may still hold an
  // earlier one.
  PetsState::Of(PetsModule::Get()).GiveFlowerForm->ItemId = itemId;
  PetsState::Of(PetsModule::Get()).GiveFlowerForm->ShowForm();
}
