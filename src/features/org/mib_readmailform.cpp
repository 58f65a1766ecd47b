/*
 * Shows the first mail of MailReadStore with its sender, title and a scrollable body, and starts
 * the reply to it. ShowReadMail makes or reuses the window, lets ShowFirstMail set the labels and
 * mask the stored body, and only then copies that body into the memo. The scroll buttons change
 * the memo's TopLine and PlaceThumb moves the thumb after it, while dragging the thumb works the
 * other way round. As in the mailbox list, the menu handler receives a closed window and the
 * destructor frees the store.
 */
#include "features/org/mib_readmailform.h"

#include <algorithm>

#include "features/org/mib_editmailform.h"
#include "features/org/mib_mail.h"
#include "features/org/org_state.h"
#include "features/org/qm_maillists.h"
#include "gamedata/const_records.h"
#include "gamedata/dirty_word.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/trade.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_controlform.h"

namespace {

// The thumb runs from y 111 to 233; PlaceThumb and the thumb's OnMove map this range to TopLine in
// opposite directions.
constexpr int32_t kReadThumbTop = 111;
constexpr int32_t kReadThumbRange = 122;

Tqm_Label* ReadMailLabel(Tqm_GrBasic* owner, int32_t left, int32_t top, uint16_t text, uint16_t back) {
  auto* l = new Tqm_Label(owner);
  l->SetAutoSize(false);
  l->SetBounds(left, top, 155, 20);
  l->SetTextColor(text);
  l->SetBackColor(back);
  l->DrawTransparent = 1;
  return l;
}

bool IsBlankCode(uint8_t lead, uint8_t trail) {
  return std::any_of(gamedata::BlankCodes.begin(), gamedata::BlankCodes.end(),
                     [&](const auto& code) { return code[0] == lead && code[1] == trail; });
}

}  // namespace

std::string MarkBlankNameEnds(std::string_view name) {
  // A lone byte above 0x7F is half of a two-byte character and cannot be shown, so the name
  // becomes empty.
  if (name.size() == 1 && static_cast<uint8_t>(name[0]) > 0x7F) return {};
  std::string out(name);
  const size_t n = out.size();
  size_t p = 0;
  while (p < n) {
    const auto b = static_cast<uint8_t>(out[p]);
    if (b > 0x7F) {
      // Only the first and the last character are examined; blanks inside the name stay. The
      // replacement is two bytes as well, so n and the later positions remain valid.
      if (p + 1 < n && (p == 0 || p == n - 2) && IsBlankCode(b, static_cast<uint8_t>(out[p + 1]))) {
        out[p] = static_cast<char>(0xA1);
        out[p + 1] = static_cast<char>(0xB7);
      }
      // Steps over the trail byte too, so that it is never taken for a character of its own. If
      // the lead byte is the last one, p passes n and the loop ends.
      p += 2;
    } else {
      // A name " Bob " comes out with a line feed in place of each outer space, its length
      // unchanged.
      if ((p == 0 || p == n - 1) && (b == 0 || b == ' ')) out[p] = '\n';
      p += 1;
    }
  }
  return out;
}

TMib_ReadMailForm::TMib_ReadMailForm() {
  SetBounds(200, 60, 274, 315);
  const std::string s = IsSimplifiedMode(false) ? "s" : "";
  Picture = WidgetCanvas().FindPicture("bok006" + s);
  SenderLabel = ReadMailLabel(this, 91, 31, 0xFFFF, 0x001F);
  TitleLabel = ReadMailLabel(this, 91, 63, 0x001F, 0);
  // The footer buttons lie on the body's lower part: made first, they are
  // drawn after it and take the presses there.
  ReplyButton = NewPictureButton(this, "bok001" + s, 79, 267, 48, 20);
  ReplyButton->TextColor = 0xFFE0;
  ReplyButton->OnMouseDown = [this] { ReplyClick(); };
  CloseButton = NewPictureButton(this, "bok002" + s, 148, 267, 48, 20);
  CloseButton->TextColor = 0xFFE0;
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  Body = new TMib_Memo(this);
  Body->SetBounds(32, 101, 153, 201);
  Body->LineChars = 24;
  Body->ReadOnly = 1;
  Body->SetVisible(true);
  UpButton = NewPictureButton(this, "bok003", 234, 99, 12, 12);
  UpButton->OnMouseDown = [this] {
    if (Body->TopLine > 0) {
      --Body->TopLine;
      // The caret row is moved against the scroll, so the caret stays on the same line of text
      // while the view shifts by one.
      ++Body->CaretRow;
    }
    PlaceThumb();
  };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(235, kReadThumbTop, 12, 12);
  Thumb->Picture = WidgetCanvas().FindPicture("scr005");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(kReadThumbTop);
  Thumb->SetMaxPos(kReadThumbTop + kReadThumbRange);
  Thumb->OnMove = [this] {
    const int32_t extra = Body->LineCount - Body->VisibleLines;
    if (extra > 0) Body->TopLine = (Thumb->Top - kReadThumbTop) * extra / kReadThumbRange;
    else Body->TopLine = 0;
  };
  DownButton = NewPictureButton(this, "bok004", 234, 245, 12, 12);
  DownButton->OnMouseDown = [this] {
    if (Body->LineCount - Body->VisibleLines > Body->TopLine) {
      ++Body->TopLine;
      --Body->CaretRow;
    }
    PlaceThumb();
  };
  // The heading picture, made last so that it is drawn first, under the
  // labels beside it.
  Heading = new TMib_Image(this);
  Heading->SetBounds(27, 30, 80, 52);
  Heading->Picture = WidgetCanvas().FindPicture("bok008" + s);
  // A picture, not an item: a press on it drags nothing.
  Heading->SetDragLocked(true);
  Heading->SetVisible(true);
  // Needs SenderLabel and TitleLabel to exist, so it comes after they are made. The body text is
  // not set here; ShowReadMail does that.
  ShowFirstMail();
  SetVisible(true);
}

TMib_ReadMailForm::~TMib_ReadMailForm() {
  // A mail that arrived after the close made a new window on the same store.
  if (OrgState::Of(OrgModule::Get()).MibReadMailForm && OrgState::Of(OrgModule::Get()).MibReadMailForm.get() != this) return;
  // The global must let go without deleting, as this object's destruction is already under way.
  // After CloseClick it is usually null and this does nothing.
  OrgState::Of(OrgModule::Get()).MibReadMailForm.release();
  OrgState::Of(OrgModule::Get()).MailReadStore.reset();
}

void TMib_ReadMailForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
}

void TMib_ReadMailForm::Draw(Tqm_MenuHandler& handler) {
  // The line count can change without a scroll click, for instance with a new text. PlaceThumb
  // records the count it used, so the thumb is placed once per change and not in every frame.
  if (Body->LineCount != BodyLineCount) PlaceThumb();
  Tqm_Form::Draw(handler);
}

void TMib_ReadMailForm::ShowFirstMail() {
  if (!OrgState::Of(OrgModule::Get()).MailReadStore || OrgState::Of(OrgModule::Get()).MailReadStore->Count < 1) return;
  SenderLabel->SetCaption(MarkBlankNameEnds(OrgState::Of(OrgModule::Get()).MailReadStore->Senders[0]));
  // The masked title goes to the label only. The stored one stays as received, and ReplyClick
  // compares and quotes that.
  TitleLabel->SetCaption(gamedata::MaskText(OrgState::Of(OrgModule::Get()).MailReadStore->Titles[0]));
  // Masks the body inside the store, so this has to run before ShowReadMail copies Bodies[0] into
  // the memo.
  OrgState::Of(OrgModule::Get()).MailReadStore->Bodies[0] = gamedata::MaskText(OrgState::Of(OrgModule::Get()).MailReadStore->Bodies[0]);
}

void TMib_ReadMailForm::PlaceThumb() {
  BodyLineCount = Body->LineCount;
  const int32_t extra = Body->LineCount - Body->VisibleLines;
  // With 8 lines beyond the view and TopLine 4 the thumb stands at 111 + 4 * 122 / 8 = 172; a text
  // that fits keeps it at the top.
  Thumb->Top = extra > 0 ? kReadThumbTop + Body->TopLine * kReadThumbRange / extra : kReadThumbTop;
}

void TMib_ReadMailForm::ReplyClick() {
  if (!OrgState::Of(OrgModule::Get()).MailReadStore || OrgState::Of(OrgModule::Get()).MailReadStore->Count < 1) return;
  // References into the store, not copies: they must be used before CloseClick, since the window's
  // destruction frees the store.
  const std::string& sender = OrgState::Of(OrgModule::Get()).MailReadStore->Senders[0];
  const std::string& title = OrgState::Of(OrgModule::Get()).MailReadStore->Titles[0];
  TMib_EditMailForm* form = nullptr;
  // Compares only the beginning, because received titles are fixed at 30 bytes and carry more
  // after the love-letter text.
  if (title.compare(0, std::string_view(kLoveLetterTitle).size(), kLoveLetterTitle) != 0) {
    form = PrepareMail(sender, title, true);
  } else {
    // An answer to a love letter: the ranking is fetched anew and the
    // love-letter window answers with recipient and title locked.
    OrgState::Of(OrgModule::Get()).MailLists.MailCount = 0;
    if (qm_MsgSender) SendConfessionRequest(*qm_MsgSender, 1);
    form = OpenLoveLetterReply(sender, title);
  }
  // Closing comes after the writing window has been built from the store's strings, and before
  // SetActive, so the focus ends on the new mail's body.
  CloseClick();
  if (qm_MenuHandler) qm_MenuHandler->SetActive(form->Body);
}

void TMib_ReadMailForm::CloseClick() {
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
  else Visible = false;
  // The form now belongs to the handler, so the global drops it without deleting. The list
  // window's state is read further down from its own global.
  if (OrgState::Of(OrgModule::Get()).MibReadMailForm.get() == this) OrgState::Of(OrgModule::Get()).MibReadMailForm.release();
  // The bird answers again once the mail is put away: it stays with the
  // mailbox list while that is still open.
  if (qm_ControlForm && qm_ControlForm->BirdButton && qm_ControlForm->BirdButton->MailWindowState == 2)
    qm_ControlForm->BirdButton->MailWindowState = OrgState::Of(OrgModule::Get()).MibListMailForm ? 1 : 0;
}

// Expects MailReadStore to be filled first. With an empty store the window still opens or comes
// forward, but labels and body are left as they were.
void ShowReadMail() {
  if (!OrgState::Of(OrgModule::Get()).MibReadMailForm) {
    OrgState::Of(OrgModule::Get()).MibReadMailForm.reset(new TMib_ReadMailForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(OrgState::Of(OrgModule::Get()).MibReadMailForm.get());
  } else {
    OrgState::Of(OrgModule::Get()).MibReadMailForm->ShowFirstMail();
  }
  if (OrgState::Of(OrgModule::Get()).MailReadStore && OrgState::Of(OrgModule::Get()).MailReadStore->Count > 0)
    OrgState::Of(OrgModule::Get()).MibReadMailForm->Body->SetText(OrgState::Of(OrgModule::Get()).MailReadStore->Bodies[0]);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(OrgState::Of(OrgModule::Get()).MibReadMailForm.get());
  // State 2 makes ShowMailList return at once, so a list arriving now does not cover the mail;
  // CloseClick ends this state.
  if (qm_ControlForm && qm_ControlForm->BirdButton) qm_ControlForm->BirdButton->MailWindowState = 2;
}
