/*
 * Builds the mail writing window, opens it for its different uses and turns what the player typed
 * into a server request. Four window references in OrgState carry the kind: an opener stores the
 * window in one of them, and SendClick compares them with itself to choose the request.
 * Service-centre mail shares the personal window, so a separate flag marks it. SendClick ends in
 * CloseClick, which empties the references and the flag, so the kind must be read before closing.
 * Scrolling works through the memo's TopLine, which places the thumb and is set by dragging it.
 */
#include "features/org/mib_editmailform.h"

#include <algorithm>

#include "base/qm_textutil.h"
#include "features/org/mib_mail.h"
#include "features/org/org_state.h"
#include "features/org/pelk_frilistform.h"
#include "features/org/pelk_maillistform.h"
#include "features/org/qm_maillists.h"
#include "features/org/wedding_common.h"
#include "gamedata/dirty_word.h"
#include "gamedata/gb_big5.h"
#include "gamedata/qm_displaytext.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/clock.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/requests/group.h"
#include "protocol/requests/item.h"
#include "protocol/requests/trade.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The thumb's top runs from 111 to 111 + 122 = 233. PlaceThumb and ThumbMoved convert in opposite
// directions over this range, so both must use the same two values.
constexpr int32_t kEditThumbTop = 111;
constexpr int32_t kEditThumbRange = 122;
// A new love letter needs a sheet of love-letter paper and this much money.
constexpr uint16_t kLoveLetterPaper = 37280;
constexpr int64_t kLoveLetterMoney = 100000;

Tqm_BirdButton* EditMailBird() { return qm_ControlForm ? qm_ControlForm->BirdButton : nullptr; }

// The "s" is added only when the caller says that such a variant exists and the simplified mode is
// on: "bok006" becomes "bok006s", while "rea002", asked for with false, keeps its name in both
// modes.
int32_t EditMailPicture(const char* name, bool simplifiedVariant) {
  const std::string n = std::string(name) + (simplifiedVariant && IsSimplifiedMode(false) ? "s" : "");
  return WidgetCanvas().FindPicture(n);
}

Tqm_Button* EditMailButton(Tqm_GrBasic* owner, const char* picture, bool simplifiedVariant, int32_t left, int32_t top,
                           int32_t width, int32_t height) {
  auto* b = new Tqm_Button(owner);
  b->SetBounds(left, top, width, height);
  b->Picture = EditMailPicture(picture, simplifiedVariant);
  return b;
}

Tqm_Editor* EditMailLine(Tqm_GrBasic* owner, int32_t left, int32_t top, int32_t width, int32_t maxLength) {
  auto* e = new Tqm_Editor(owner);
  e->SetBounds(left, top, width, 20);
  e->SetMaxLength(maxLength);
  e->TextColor = 0x001F;
  e->BackColor = 0;
  e->DrawTransparent = 1;
  return e;
}

void FocusMailWidget(Tqm_GrBasic* widget) {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(widget);
}

// The caller must store the result in one of the OrgState references, because SendClick recognises
// the kind of window by them.
TMib_EditMailForm* MakeMailWindow() {
  auto* form = new TMib_EditMailForm();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(form);
  return form;
}

}  // namespace

TMib_EditMailForm::TMib_EditMailForm() {
  SetBounds(400, 60, 274, 315);
  Picture = EditMailPicture("bok006", true);
  FooterPicture = EditMailPicture("rea002", false);
  Recipient = EditMailLine(this, 89, 31, 128, 16);
  TitleEditor = EditMailLine(this, 89, 63, 155, 30);
  // Enter leads from the recipient to the title and on to the body. Body is still null at this
  // point, but the handlers read the member when they run, not now.
  Recipient->OnEnter = [this] { FocusMailWidget(TitleEditor); };
  TitleEditor->OnEnter = [this] { FocusMailWidget(Body); };
  FriendsButton = EditMailButton(this, "scr003", false, 221, 32, 24, 24);
  FriendsButton->OnMouseDown = [this] { FriendsClick(); };
  // The footer buttons lie on the body's lower part: made first, they are
  // drawn after it and take the presses there.
  SendButton = EditMailButton(this, "bok007", true, 45, 267, 48, 20);
  SendButton->TextColor = 0xFFE0;
  SendButton->OnMouseDown = [this] { SendClick(); };
  CloseButton = EditMailButton(this, "bok002", true, 113, 267, 48, 20);
  CloseButton->TextColor = 0xFFE0;
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  SavedMailButton = EditMailButton(this, "rea001", true, 181, 267, 48, 20);
  SavedMailButton->OnMouseDown = [this] { SavedMailClick(); };
  Body = new TMib_Memo(this);
  Body->SetFontSize(0);
  Body->SetBounds(32, 101, 153, 201);
  Body->LineChars = 24;
  Body->SetVisible(true);
  UpButton = EditMailButton(this, "bok003", false, 234, 99, 12, 12);
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(235, kEditThumbTop, 12, 12);
  Thumb->Picture = EditMailPicture("bok005", false);
  Thumb->Orientation = 1;
  Thumb->SetMinPos(kEditThumbTop);
  Thumb->SetMaxPos(kEditThumbTop + kEditThumbRange);
  // Several thumb positions can give the same top line, so the release calls PlaceThumb to move
  // the thumb to the exact place of the line reached.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  DownButton = EditMailButton(this, "bok004", false, 234, 245, 12, 12);
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  // Text left in LastMailBody fills a new window. CloseClick empties it, so a mail that was sent
  // or closed does not come back here.
  if (!OrgState::Of(OrgModule::Get()).LastMailBody.empty()) Body->SetText(ToDisplayText(OrgState::Of(OrgModule::Get()).LastMailBody));
  SetVisible(true);
}

TMib_EditMailForm::~TMib_EditMailForm() {
  // The reference is released, not reset: this object is already being destroyed, and a reset
  // would delete it a second time.
  for (OwnedForm<TMib_EditMailForm>* ref :
       {&OrgState::Of(OrgModule::Get()).PersonalMailForm, &OrgState::Of(OrgModule::Get()).OrgMailForm, &OrgState::Of(OrgModule::Get()).SectMailForm,
        &OrgState::Of(OrgModule::Get()).LoveLetterMailForm})
    if (ref->get() == this) ref->release();
  // The saved-mail list may outlive this window, so its pointer back must not be left dangling.
  if (OrgState::Of(OrgModule::Get()).PelkMailListForm && OrgState::Of(OrgModule::Get()).PelkMailListForm->Served == this)
    OrgState::Of(OrgModule::Get()).PelkMailListForm->Served = nullptr;
}

void TMib_EditMailForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPicture(FooterPicture, Left + 18, Top + 255, true);
}

void TMib_EditMailForm::Draw(Tqm_MenuHandler& handler) {
  // The thumb follows the body's growth as the player types.
  if (Body->LineCount != BodyLineCount) PlaceThumb();
  Tqm_Form::Draw(handler);
}

std::string TMib_EditMailForm::BodyText() const { return Body->Content(); }

void TMib_EditMailForm::SendLoveLetter(const std::string& recipients, const std::string& firstRecipient,
                                       const std::string& text) {
  // An answer's title as the reading window's reply wrote it (converted in
  // the simplified text mode).
  const std::string answerTitle = std::string("Re:") + kLoveLetterTitle;
  // A title shorter than the head compares as unequal, so an empty title leads to the branch for a
  // new letter.
  const auto startsWith = [this](const std::string& head) {
    return TitleEditor->Text.compare(0, head.size(), head) == 0;
  };
  if (startsWith(answerTitle) || (IsSimplifiedMode(false) && startsWith(Big5ToGb(answerTitle)))) {
    // An answer: the board tells whether this letter was answered before.
    const std::string own = WeddingOwnName();
    // The letter being answered was written by this mail's first recipient to the player, hence
    // the order of the arguments. If the board already shows it as answered, the posting request
    // is left out and only the mail goes.
    if (!LoveLetterAnswered(firstRecipient, own)) SendLoveLetterPosted(*qm_MsgSender, 2);
    SendMail(*qm_MsgSender, recipients, text);
    return;
  }
  // One sheet of paper and exactly 100000 are enough. This is only a check and takes neither from
  // the player; on refusal neither the posting nor the mail is sent.
  if (!qm_Role1 || !qm_Role1->CompareItemCount(kLoveLetterPaper, 0, 1) || qm_Role1->FMoney < kLoveLetterMoney) {
    AddNote("您的条件不符合，请参考月老的刊登告白教学。", 0);
    return;
  }
  SendLoveLetterPosted(*qm_MsgSender, 1);
  SendMail(*qm_MsgSender, recipients, text);
}

void TMib_EditMailForm::SendClick() {
  OrgState::Of(OrgModule::Get()).MailRecipientText.clear();
  OrgState::Of(OrgModule::Get()).LastMailBody.clear();
  const bool simplified = IsSimplifiedMode(false);
  std::string title = TitleEditor->Text;
  if (title.empty()) title = simplified ? Big5ToGb("无标题") : std::string("无标题");
  title = PaddedMailTitle(title);
  const std::string body = BodyText();
  OrgState::Of(OrgModule::Get()).LastMailBody = body;
  // The copy is kept even when the file cannot be written; the mail still goes.
  SaveSentMail(accountfiles::OwnRoleId(), title, body);
  // Masking comes after the copy was saved, so the player's own file keeps the words as typed
  // while the request carries the masked ones.
  std::string text = gamedata::MaskText(title + body + " ");
  std::vector<std::string> names = MailRecipients(Recipient->Text, MultiRecipient != 0);
  // In the simplified mode the title and names are GB text, and the request needs Big5. The
  // recipient line is split into names first, then each name is converted by itself.
  if (simplified) {
    for (std::string& n : names) n = GbToBig5(n, true);
    text = GbToBig5(text, true);
  }
  // The time is added last, so neither the masking nor the conversion touches it.
  text += "  " + DateTimeToText(platform::NowAsDateTime()) + " ";
  if (qm_MsgSender) {
    // One branch at most runs. The organisation and sect requests carry no names, so the recipient
    // line in those windows is only for show. Service-centre mail cannot be told from personal
    // mail by its reference, so its flag must be tested before the last branch, which sends to the
    // names given.
    if (OrgState::Of(OrgModule::Get()).OrgMailForm.get() == this) {
      SendOrgMail(*qm_MsgSender, text);
    } else if (OrgState::Of(OrgModule::Get()).SectMailForm.get() == this) {
      SendFactionRequest(*qm_MsgSender, 0x0E, text);
    } else if (OrgState::Of(OrgModule::Get()).ServiceCentreMail) {
      SendServiceMail(*qm_MsgSender, text);
      OrgState::Of(OrgModule::Get()).ServiceCentreMail = 0;
    } else if (OrgState::Of(OrgModule::Get()).LoveLetterMailForm.get() == this) {
      // The list of names can be empty, and front() on an empty vector is undefined, so an empty
      // string is passed then.
      SendLoveLetter(MailRecipientsBlock(names), names.empty() ? std::string() : names.front(), text);
    } else {
      SendMail(*qm_MsgSender, MailRecipientsBlock(names), text);
    }
  }
  CloseClick();
}

void TMib_EditMailForm::CloseClick() {
  OrgState::Of(OrgModule::Get()).MailRecipientText.clear();
  OrgState::Of(OrgModule::Get()).LastMailBody.clear();
  Recipient->Clear();
  Body->Clear();
  if (qm_MenuHandler) qm_MenuHandler->AddOwnedForm(this);
  else Visible = false;
  // These calls drop the references without deleting. The method can be running from one of the
  // window's own buttons, and a reset would destroy the window under the running code.
  OrgState::Of(OrgModule::Get()).PersonalMailForm.release();
  OrgState::Of(OrgModule::Get()).OrgMailForm.release();
  OrgState::Of(OrgModule::Get()).SectMailForm.release();
  OrgState::Of(OrgModule::Get()).LoveLetterMailForm.release();
  // State 3 is the one OpenGroupMail sets; any other state of the bird is left alone.
  if (Tqm_BirdButton* bird = EditMailBird(); bird && bird->MailWindowState == 3) bird->MailWindowState = 0;
  OrgState::Of(OrgModule::Get()).ServiceCentreMail = 0;
}

void TMib_EditMailForm::FriendsClick() {
  // Organisation, sect and love-letter windows ignore the button.
  if (OrgState::Of(OrgModule::Get()).PersonalMailForm.get() != this) return;
  Recipient->Editable = 0;
  // SendClick passes this on to MailRecipients, which then reads the line as more than one name.
  MultiRecipient = 1;
  OpenFriendPicker();
}

void TMib_EditMailForm::SavedMailClick() {
  SavedMailShown ^= 1;
  // The file is read again on every click, also when the list is already open. The title and body
  // of one mail share the same index in the two vectors.
  const std::vector<TMib_SavedMail> saved = ReadSavedMails(accountfiles::OwnRoleId());
  SavedCount = static_cast<uint16_t>(saved.size());
  SavedTitles.clear();
  SavedBodies.clear();
  for (const TMib_SavedMail& m : saved) {
    SavedTitles.push_back(m.Title);
    SavedBodies.push_back(m.Body);
  }
  if (!OrgState::Of(OrgModule::Get()).PelkMailListForm) OpenSavedMailList(this);
}

void TMib_EditMailForm::ScrollUp() {
  if (Body->TopLine > 0) {
    --Body->TopLine;
    ++Body->CaretRow;
  }
  PlaceThumb();
}

void TMib_EditMailForm::ScrollDown() {
  // The last allowed top line is LineCount - VisibleLines: with 30 lines and 10 visible, scrolling
  // stops at 20.
  if (Body->LineCount - Body->VisibleLines > Body->TopLine) {
    ++Body->TopLine;
    --Body->CaretRow;
  }
  PlaceThumb();
}

void TMib_EditMailForm::PlaceThumb() {
  // Remembers the count this placement was made for; Draw compares against it and calls again only
  // after the body has grown or shrunk.
  BodyLineCount = Body->LineCount;
  const int32_t extra = Body->LineCount - Body->VisibleLines;
  // With 30 lines, 10 visible and TopLine 10, extra is 20 and the thumb stands at 111 + 10 * 122 /
  // 20 = 172. A body that fits keeps it at the top, which also avoids dividing by zero.
  Thumb->Top = extra > 0 ? kEditThumbTop + Body->TopLine * kEditThumbRange / extra : kEditThumbTop;
}

void TMib_EditMailForm::ThumbMoved() {
  const int32_t extra = Body->LineCount - Body->VisibleLines;
  if (extra <= 0) {
    Body->TopLine = 0;
    return;
  }
  const int32_t old = Body->TopLine;
  Body->TopLine = (Thumb->Top - kEditThumbTop) * extra / kEditThumbRange;
  // Keeps the caret on its text line, as in ScrollUp and ScrollDown, for a jump of several lines.
  Body->CaretRow += old - Body->TopLine;
}

TMib_EditMailForm* PersonalMailWindow() {
  if (!OrgState::Of(OrgModule::Get()).PersonalMailForm) OrgState::Of(OrgModule::Get()).PersonalMailForm.reset(MakeMailWindow());
  return OrgState::Of(OrgModule::Get()).PersonalMailForm.get();
}

// The body is not cleared, so text already in a reused window stays.
bool OpenMailFromBird() {
  TMib_EditMailForm* form = PersonalMailWindow();
  form->Recipient->Clear();
  form->TitleEditor->Clear();
  FocusMailWidget(form->Recipient);
  return true;
}

void OpenServiceCentreMail() {
  TMib_EditMailForm* form = PersonalMailWindow();
  form->Recipient->SetText("客服中心");
  form->Recipient->Editable = 0;
  form->TitleEditor->Clear();
  form->FriendsButton->SetEnabled(false);
  form->SavedMailButton->SetEnabled(false);
  // Without this flag SendClick would treat the window as ordinary personal mail and send to the
  // name shown.
  OrgState::Of(OrgModule::Get()).ServiceCentreMail = 1;
  FocusMailWidget(form->TitleEditor);
}

namespace {

void OpenGroupMail(TMib_EditMailForm* form, const char* recipient) {
  form->Body->Clear();
  form->Recipient->SetText(recipient);
  form->Recipient->SetEnabled(false);
  form->Recipient->Editable = 0;
  form->TitleEditor->Clear();
  form->TitleEditor->Layout();
  FocusMailWidget(form->TitleEditor);
  // Marks the bird while a group mail is open; CloseClick sets it back to 0.
  if (Tqm_BirdButton* bird = EditMailBird()) bird->MailWindowState = 3;
}

}  // namespace

void OpenOrgMail() {
  if (!OrgState::Of(OrgModule::Get()).OrgMailForm) OrgState::Of(OrgModule::Get()).OrgMailForm.reset(MakeMailWindow());
  OpenGroupMail(OrgState::Of(OrgModule::Get()).OrgMailForm.get(), "全组织人员");
}

// Makes a new window on every call, unlike OpenOrgMail. The release has to come before the reset,
// which would otherwise delete a window still open.
void OpenSectMail() {
  // A sect mail window already open stays as it is, out of the slot.
  OrgState::Of(OrgModule::Get()).SectMailForm.release();
  OrgState::Of(OrgModule::Get()).SectMailForm.reset(MakeMailWindow());
  OpenGroupMail(OrgState::Of(OrgModule::Get()).SectMailForm.get(), "全门派人员");
}

TMib_EditMailForm* OpenLoveLetterMail() {
  auto& form = OrgState::Of(OrgModule::Get()).LoveLetterMailForm;
  if (!form) form.reset(MakeMailWindow());
  form->Recipient->Clear();
  form->TitleEditor->SetText(kLoveLetterTitle);
  // Locking the title keeps it free of "Re:", so SendLoveLetter takes the path of a new letter and
  // checks paper and money.
  form->TitleEditor->Editable = 0;
  form->TitleEditor->Layout();
  FocusMailWidget(form->Recipient);
  return form.get();
}

TMib_EditMailForm* OpenLoveLetterReply(const std::string& sender, const std::string& title) {
  auto& form = OrgState::Of(OrgModule::Get()).LoveLetterMailForm;
  if (!form) form.reset(MakeMailWindow());
  std::string recipient = sender;
  // "Re:" and 27 bytes make 30, the title editor's maximum length. The prefix is also what makes
  // SendLoveLetter treat the mail as an answer.
  std::string reply = "Re:" + title.substr(0, std::min<size_t>(title.size(), 27));
  if (IsSimplifiedMode(false)) {
    recipient = Big5ToGb(recipient);
    reply = Big5ToGb(reply);
  }
  form->Recipient->SetText(recipient);
  form->Recipient->Layout();
  form->Recipient->Editable = 0;
  form->TitleEditor->SetText(reply);
  form->TitleEditor->Editable = 0;
  form->TitleEditor->Layout();
  return form.get();
}

bool LoveLetterAnswered(const std::string& writer, const std::string& to) {
  const Tqm_MailLists& board = OrgState::Of(OrgModule::Get()).MailLists;
  // A record: the writer's short string at byte 8 (8 bytes at most), the
  // addressee's at byte 272, and the answered byte at 281.
  const auto shortString = [](const Tqm_MailLists::MailRecord& r, size_t at, size_t most) {
    // The first byte is the length. The cap keeps a larger value from reading past the field: the
    // addressee's text ends at byte 280, just before the answered byte.
    const size_t n = std::min<size_t>(r[at], most);
    return std::string(reinterpret_cast<const char*>(r.data()) + at + 1, n);
  };
  // One answered record for this pair is enough, even if other letters between them are still
  // open.
  for (const Tqm_MailLists::MailRecord& r : board.Mails)
    if (shortString(r, 8, 8) == writer && shortString(r, 272, 8) == to && r[281] != 0) return true;
  return false;
}

TMib_EditMailForm* PrepareMail(const std::string& recipient, const std::string& title, bool reply) {
  TMib_EditMailForm* form = PersonalMailWindow();
  form->Body->Clear();
  // Only a reply sets the flag, and the name may stand anywhere in the recipient text. SendClick
  // then uses the service request instead of the names.
  if (reply && recipient.find("客服中心") != std::string::npos) OrgState::Of(OrgModule::Get()).ServiceCentreMail = 1;
  form->Recipient->SetText(recipient);
  // Only a reply's title is cut here; a new mail's title is handed over whole.
  form->TitleEditor->SetText(reply ? "Re:" + title.substr(0, std::min<size_t>(title.size(), 27)) : title);
  form->TitleEditor->Layout();
  FocusMailWidget(form->Recipient);
  return form;
}
