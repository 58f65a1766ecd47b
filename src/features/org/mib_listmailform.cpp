/*
 * Shows the rows of MailListStore and turns clicks into deletions, replies and new mails.
 * ShowMailList is the way in once the store is filled: it makes or reuses the window, and Fill
 * rebuilds rows, captions and the bird's flag from the store. List row i, Marks[i] and store index
 * i mean the same mail, so a change to one must reach the others or be followed by Fill. OrgState
 * holds both window and store; closing passes the window to the menu handler, and its destructor
 * frees the store.
 */
#include "features/org/mib_listmailform.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "features/org/mib_editmailform.h"
#include "features/org/mib_mail.h"
#include "features/org/org_state.h"
#include "gamedata/dirty_word.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/item.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_controlform.h"

namespace {

constexpr int32_t kListMailRows = 8;
constexpr int32_t kListThumbTop = 126;
// The thumb travels from y 126 to 280. PlaceThumb and ThumbMoved convert between this range and
// TopIndex, so they must share these numbers with the limits set in the constructor.
constexpr int32_t kListThumbRange = 154;

// Null while the control form or its bird is missing, so callers test the result before touching
// the mail flags.
Tqm_BirdButton* ListMailBird() { return qm_ControlForm ? qm_ControlForm->BirdButton : nullptr; }

Tqm_Label* ListMailLabel(Tqm_GrBasic* owner, int32_t left, int32_t top) {
  auto* l = new Tqm_Label(owner);
  l->MoveTo(left, top);
  l->SetTextColor(0xF800);
  l->SetBackColor(0);
  l->DrawTransparent = 1;
  return l;
}

}  // namespace

TMib_ListMailForm::TMib_ListMailForm() {
  SetBounds(300, 60, 323, 186);
  // In simplified mode the suffix selects another picture, "bok015s" instead of "bok015"; the
  // arrows, the thumb and the close button use one picture in both modes.
  const std::string s = IsSimplifiedMode(false) ? "s" : "";
  Picture = WidgetCanvas().FindPicture("bok015" + s);
  TotalLabel = ListMailLabel(this, 77, 29);
  UnreadLabel = ListMailLabel(this, 77, 59);
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(375, 20, 16, 16);
  CloseButton->Picture = WidgetCanvas().FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  ReplyButton = NewPictureButton(this, "bok009" + s, 109, 315, 48, 20);
  ReplyButton->OnMouseDown = [this] { ReplyClick(); };
  DeleteButton = NewPictureButton(this, "bok010" + s, 180, 315, 48, 20);
  DeleteButton->OnMouseDown = [this] { DeleteClick(); };
  NewButton = NewPictureButton(this, "bok011" + s, 251, 315, 48, 20);
  NewButton->OnMouseDown = [this] { NewClick(); };
  List = new TMib_ListBox(this);
  List->SetAutoSize(0);
  List->SetBounds(39, 116, 323, 186);
  List->TextColor = 0xFFFF;
  List->VisibleRows = kListMailRows;
  List->SetVisible(true);
  UpButton = NewPictureButton(this, "bok003", 362, 113, 12, 12);
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  DownButton = NewPictureButton(this, "bok004", 362, 292, 12, 12);
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(364, kListThumbTop, 10, 10);
  Thumb->Picture = WidgetCanvas().FindPicture("bok005");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(kListThumbTop);
  Thumb->SetMaxPos(kListThumbTop + kListThumbRange);
  Thumb->OnMove = [this] { ThumbMoved(); };
  // These counts stand only until the first Fill, which ShowMailList runs right after
  // construction. Without a store both captions read 0.
  int32_t unread = 0;
  if (OrgState::Of(OrgModule::Get()).MailListStore)
    for (uint8_t mark : OrgState::Of(OrgModule::Get()).MailListStore->ReadMarks) unread += mark == 0 ? 1 : 0;
  TotalLabel->SetCaption(std::to_string(OrgState::Of(OrgModule::Get()).MailListStore ? OrgState::Of(OrgModule::Get()).MailListStore->Count : 0));
  UnreadLabel->SetCaption(std::to_string(unread));
  SetVisible(true);
}

// After CloseClick the global is null or already names a newer window. Only in the second case
// must the store survive, because the newer window reads from it.
TMib_ListMailForm::~TMib_ListMailForm() {
  // A list that arrived after the close made a new window on the same store.
  if (OrgState::Of(OrgModule::Get()).MibListMailForm && OrgState::Of(OrgModule::Get()).MibListMailForm.get() != this) return;
  // release, not reset: this object is already being destroyed, and reset would delete it a second
  // time.
  OrgState::Of(OrgModule::Get()).MibListMailForm.release();
  OrgState::Of(OrgModule::Get()).MailListStore.reset();
}

void TMib_ListMailForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void TMib_ListMailForm::Fill() {
  List->Items.clear();
  List->Marks.clear();
  List->ItemIndex = -1;
  Tqm_BirdButton* bird = ListMailBird();
  // Starts from "all read"; the first unread row in the loop turns the flag back to 0, and an
  // empty mailbox leaves it at 1.
  if (bird) bird->MailRead = 1;
  int32_t unread = 0;
  const int32_t count = OrgState::Of(OrgModule::Get()).MailListStore ? OrgState::Of(OrgModule::Get()).MailListStore->Count : 0;
  for (int32_t i = 0; i < count; ++i) {
    const auto at = static_cast<size_t>(i);
    const std::string& title = OrgState::Of(OrgModule::Get()).MailListStore->Titles[at];
    const std::string& sender = OrgState::Of(OrgModule::Get()).MailListStore->Senders[at];
    const bool isUnread = OrgState::Of(OrgModule::Get()).MailListStore->ReadMarks[at] == 0;
    if (isUnread) {
      ++unread;
      if (bird) bird->MailRead = 0;
    }
    List->AddItem(std::string(" ") + (isUnread ? "未读" : "已读") + " " + gamedata::MaskText(title.substr(0, 22)) + "   " +
                  gamedata::MaskText(sender.substr(0, 20)));
    List->Marks.push_back("0");
  }
  TotalLabel->SetCaption(std::to_string(count));
  UnreadLabel->SetCaption(std::to_string(unread));
  // Keeps the last page full after rows have gone: with 20 rows scrolled to 12, a cut to 15 rows
  // lowers TopIndex to 7.
  if (List->TopIndex > std::max(0, count - kListMailRows)) List->TopIndex = std::max(0, count - kListMailRows);
  PlaceThumb();
}

void TMib_ListMailForm::DeleteClick() {
  // A row is named by one byte: rows above 255 are neither sent nor deleted.
  std::vector<uint8_t> rows;
  // The same test chooses the rows to send and the rows to erase, so the request and the local
  // store drop the same mails.
  const auto marked = [this](size_t i) { return i <= 255 && i < List->Marks.size() && List->Marks[i] == "1"; };
  for (size_t i = 0; i < List->Marks.size(); ++i)
    if (marked(i)) rows.push_back(static_cast<uint8_t>(i));
  if (qm_MsgSender) SendMailDelete(*qm_MsgSender, rows);
  // Runs from the last row down, since an erase shifts the rows behind it. With rows 2 and 5
  // marked, 5 goes first and 2 still names the right mail.
  for (size_t i = List->Marks.size(); i-- > 0;) {
    if (!marked(i)) continue;
    List->Marks.erase(List->Marks.begin() + static_cast<std::ptrdiff_t>(i));
    if (OrgState::Of(OrgModule::Get()).MailListStore) OrgState::Of(OrgModule::Get()).MailListStore->Delete(static_cast<int32_t>(i));
  }
  Fill();
}

void TMib_ListMailForm::NewClick() {
  TMib_EditMailForm* form = PrepareMail("", "", false);
  form->Recipient->SetText("");
  form->TitleEditor->SetText("");
}

void TMib_ListMailForm::ReplyClick() {
  // Fill sets ItemIndex to -1, so after a refresh a row has to be selected again before a reply
  // does anything.
  const int32_t i = List->ItemIndex;
  if (i < 0 || !OrgState::Of(OrgModule::Get()).MailListStore || i >= OrgState::Of(OrgModule::Get()).MailListStore->Count) return;
  const auto at = static_cast<size_t>(i);
  PrepareMail(OrgState::Of(OrgModule::Get()).MailListStore->Senders[at], OrgState::Of(OrgModule::Get()).MailListStore->Titles[at], true);
}

void TMib_ListMailForm::CloseClick() {
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
  else Visible = false;
  // The global gives up the form without deleting it, as the handler has just been given it. The
  // test leaves a newer window in place.
  if (OrgState::Of(OrgModule::Get()).MibListMailForm.get() == this) OrgState::Of(OrgModule::Get()).MibListMailForm.release();
  if (Tqm_BirdButton* bird = ListMailBird()) bird->MailWindowState = 0;
}

void TMib_ListMailForm::ScrollUp() {
  if (List->TopIndex > 0) --List->TopIndex;
  PlaceThumb();
}

void TMib_ListMailForm::ScrollDown() {
  if (static_cast<int32_t>(List->Items.size()) - kListMailRows > List->TopIndex) ++List->TopIndex;
  PlaceThumb();
}

void TMib_ListMailForm::PlaceThumb() {
  const auto rows = static_cast<int32_t>(List->Items.size());
  // With 20 rows there are 12 scroll steps: TopIndex 6 gives 126 + 6 * 154 / 12 = 203. Up to 8
  // rows the thumb rests at the top, which also avoids a division by zero.
  Thumb->Top = rows > kListMailRows ? kListThumbTop + List->TopIndex * kListThumbRange / (rows - kListMailRows)
                                    : kListThumbTop;
}

void TMib_ListMailForm::ThumbMoved() {
  const auto rows = static_cast<int32_t>(List->Items.size());
  // The inverse of PlaceThumb: a thumb at 203 with 20 rows gives 77 * 12 / 154 = 6.
  List->TopIndex = rows > kListMailRows ? (Thumb->Top - kListThumbTop) * (rows - kListMailRows) / kListThumbRange : 0;
}

void ShowMailList() {
  Tqm_BirdButton* bird = ListMailBird();
  // While a mail is being read or written the list is neither made, refilled nor brought forward,
  // so it cannot take the focus.
  if (bird && (bird->MailWindowState == 2 || bird->MailWindowState == 3)) return;
  if (!OrgState::Of(OrgModule::Get()).MibListMailForm) {
    OrgState::Of(OrgModule::Get()).MibListMailForm.reset(new TMib_ListMailForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(OrgState::Of(OrgModule::Get()).MibListMailForm.get());
  }
  OrgState::Of(OrgModule::Get()).MibListMailForm->Fill();
  if (qm_MenuHandler) qm_MenuHandler->SetActive(OrgState::Of(OrgModule::Get()).MibListMailForm.get());
  if (bird) bird->MailWindowState = 1;
}
