/*
 * Parses mailbox data from the server into TMib_Mail, keeps the sent-mail file and builds the
 * recipients and title of an outgoing mail. The two Add methods each consume one record from the
 * front of the payload, so a caller can repeat them over a longer one. Saving a sent mail reads
 * the file, appends the mail and writes everything back, with DecodeSavedMails and
 * EncodeSavedMails as the two directions of one format. FreeMailWindows tears down the windows
 * before the stores they read.
 */
#include "features/org/mib_mail.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "features/org/mib_editmailform.h"
#include "features/org/mib_listmailform.h"
#include "features/org/mib_readmailform.h"
#include "features/org/org_state.h"
#include "features/org/pelk_frilistform.h"
#include "features/org/pelk_maillistform.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_accountfiles.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_controlform.h"

namespace {

constexpr size_t kMailTitleSize = 30;
constexpr size_t kMailNameMax = 16;
// The largest count that fits the block's single count byte.
constexpr size_t kMailRecipientMax = 255;

// Writes exactly 256 bytes whatever the text's length, which lets the decoder step by fixed sizes:
// "abc" becomes the byte 3, the three letters and 252 zeros.
void PutMailShort(std::string& out, std::string_view text) {
  const size_t n = std::min<size_t>(text.size(), kSavedMailFieldSize - 1);
  out.push_back(static_cast<char>(n));
  out.append(text.substr(0, n));
  out.append(kSavedMailFieldSize - 1 - n, '\0');
}

}  // namespace

void TMib_Mail::Clear() {
  Senders.clear();
  Titles.clear();
  Bodies.clear();
  ReadMarks.clear();
  Count = 0;
}

bool TMib_Mail::AddListEntry(std::string& payload) {
  FieldReader r(payload, "mailbox entry");
  const uint8_t n = r.NextU8("sender length");
  // Worked out before the fields are read, while the reader still stands behind the length byte. A
  // sender of 5 bytes needs 5 + 1 + 30 = 36 more.
  const bool whole = r.Has(size_t{n} + 1 + kMailTitleSize);
  // A cut entry keeps what it holds of each field.
  const auto upTo = [&r](size_t count, const char* field) { return r.NextBytes(std::min(count, r.Remaining()), field); };
  Senders.emplace_back(upTo(n, "sender"));
  const uint8_t mark = r.Has(1) ? r.NextU8("read mark") : 1;
  // Sender, mark and title are pushed even for a cut entry, so the three vectors stay as long as
  // Count and one index fits them all.
  ReadMarks.push_back(mark);
  Titles.emplace_back(upTo(kMailTitleSize, "title"));
  ++Count;
  if (mark == 0 && qm_ControlForm && qm_ControlForm->BirdButton) qm_ControlForm->BirdButton->MailRead = 0;
  payload.erase(0, r.Position());
  return whole;
}

bool TMib_Mail::AddReceivedMail(std::string& payload) {
  FieldReader r(payload, "mail");
  const uint8_t n = r.NextU8("sender length");
  if (!r.Has(size_t{n} + 1)) return false;
  const std::string sender(r.NextBytes(n, "sender"));
  const uint8_t m = r.NextU8("rest length");
  // The length m covers title and body together: m = 50 means 20 body bytes. With m at 30 or below
  // there is no body, yet the 30 title bytes are still required.
  const size_t body = m > kMailTitleSize ? m - kMailTitleSize : 0;
  if (!r.Has(kMailTitleSize + body)) return false;
  // Nothing is stored or erased before this point, so both early returns leave store and payload
  // untouched.
  Senders.push_back(sender);
  Titles.emplace_back(r.NextBytes(kMailTitleSize, "title"));
  Bodies.emplace_back(r.NextBytes(body, "body"));
  ++Count;
  payload.erase(0, r.Position());
  return true;
}

void TMib_Mail::Delete(int32_t index) {
  if (index < 0 || index >= Count) return;
  const auto at = static_cast<size_t>(index);
  // Each vector is checked by its own size, because AddListEntry fills no Bodies and
  // AddReceivedMail fills no ReadMarks.
  if (at < Senders.size()) Senders.erase(Senders.begin() + index);
  if (at < Titles.size()) Titles.erase(Titles.begin() + index);
  if (at < ReadMarks.size()) ReadMarks.erase(ReadMarks.begin() + index);
  if (at < Bodies.size()) Bodies.erase(Bodies.begin() + index);
  --Count;
}

std::string ScrambleMailBody(std::string_view text) {
  std::string out(text);
  // The key depends only on the position: 7, 1, 8 for the first three bytes, then 0 at the 13th,
  // after which it repeats. "A" (0x41) in first place becomes 0x46.
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ static_cast<char>((7 * (i + 1)) % 13));
  return out;
}

std::vector<TMib_SavedMail> DecodeSavedMails(std::string_view bytes, bool* complete) {
  std::vector<TMib_SavedMail> mails;
  if (complete) *complete = true;
  // No bytes at all count as a complete, empty file; a single byte is damage, as the count needs
  // two.
  if (bytes.empty()) return mails;
  FieldReader r(bytes, "sent-mail file");
  if (!r.Has(2)) {
    if (complete) *complete = false;
    return mails;
  }
  const uint16_t count = r.NextU16("count");
  if (count > kSavedMailMax && complete) *complete = false;
  for (size_t i = 0; i < std::min<size_t>(count, kSavedMailMax); ++i) {
    // Both fields of a mail must be there, 512 bytes, before either is read, so no half mail is
    // returned.
    if (!r.Has(2 * kSavedMailFieldSize)) {
      if (complete) *complete = false;
      break;
    }
    TMib_SavedMail mail;
    mail.Title = r.NextShort(kSavedMailFieldSize - 1, nullptr, "title");
    mail.Body = ScrambleMailBody(r.NextShort(kSavedMailFieldSize - 1, nullptr, "body"));
    mails.push_back(std::move(mail));
  }
  return mails;
}

std::string EncodeSavedMails(const std::vector<TMib_SavedMail>& mails) {
  // Skips the oldest mails: with 11 of them first is 1, and mails 1 to 10 are written.
  const size_t first = mails.size() > kSavedMailMax ? mails.size() - kSavedMailMax : 0;
  const size_t count = mails.size() - first;
  std::string out;
  out.push_back(static_cast<char>(count & 0xFF));
  out.push_back(static_cast<char>(count >> 8));
  for (size_t i = first; i < mails.size(); ++i) {
    PutMailShort(out, mails[i].Title);
    PutMailShort(out, ScrambleMailBody(mails[i].Body.substr(0, std::min<size_t>(mails[i].Body.size(), 255))));
  }
  return out;
}

std::vector<TMib_SavedMail> ReadSavedMails(uint32_t roleId) {
  std::string bytes;
  if (!accountfiles::ReadFileBytes(accountfiles::PrlPath(accountfiles::AccountFile::SentMail, roleId), bytes, 1u << 16))
    return {};
  bool complete = true;
  std::vector<TMib_SavedMail> mails = DecodeSavedMails(bytes, &complete);
  // A damaged file still yields the mails read before the damage; SaveSentMail then writes those
  // back with the new one.
  if (!complete) LogWarning("sent-mail file " + accountfiles::BareName(accountfiles::AccountFile::SentMail, roleId) +
                            ": damaged, " + std::to_string(mails.size()) + " mails read");
  return mails;
}

bool SaveSentMail(uint32_t roleId, const std::string& title, const std::string& body) {
  accountfiles::RemoveFile(accountfiles::PrlPath(accountfiles::AccountFile::OldSentMail, roleId));
  std::vector<TMib_SavedMail> mails = ReadSavedMails(roleId);
  mails.push_back({title, body + " "});
  if (accountfiles::SaveSentMailFile(roleId, EncodeSavedMails(mails))) return true;
  LogWarning("cannot write the sent-mail file " +
             accountfiles::PrlPath(accountfiles::AccountFile::SentMail, roleId));
  return false;
}

// In multiple mode "a,b,c" gives a and b, a text without a comma gives no names, and "a,,b," keeps
// an empty name between a and b.
std::vector<std::string> MailRecipients(const std::string& text, bool multiple) {
  if (!multiple) return {text};
  std::vector<std::string> names;
  size_t start = 0;
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    names.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

std::string MailRecipientsBlock(const std::vector<std::string>& names) {
  const size_t count = std::min(names.size(), kMailRecipientMax);
  std::string block(1, static_cast<char>(count));
  for (size_t i = 0; i < count; ++i) {
    const std::string name = CutAtCharacter(names[i], kMailNameMax);
    // The length is taken after the cut, so it matches the bytes that follow. Names "ab" and "c"
    // give 2, 2, a, b, 1, c.
    block.push_back(static_cast<char>(name.size()));
    block += name;
  }
  return block;
}

std::string PaddedMailTitle(const std::string& title) {
  std::string out = title.empty() ? std::string("无标题") : title;
  // Pads but never cuts: a title longer than 30 bytes is returned at full length.
  if (out.size() < kMailTitleSize) out.append(kMailTitleSize - out.size(), ' ');
  return out;
}

void FreeMailWindows() {
  FreeManagedForm(OrgState::Of(OrgModule::Get()).PelkFriListForm);
  FreeManagedForm(OrgState::Of(OrgModule::Get()).PelkMailListForm);
  FreeManagedForm(OrgState::Of(OrgModule::Get()).PersonalMailForm);
  FreeManagedForm(OrgState::Of(OrgModule::Get()).OrgMailForm);
  FreeManagedForm(OrgState::Of(OrgModule::Get()).SectMailForm);
  FreeManagedForm(OrgState::Of(OrgModule::Get()).LoveLetterMailForm);
  FreeManagedForm(OrgState::Of(OrgModule::Get()).MibListMailForm);
  FreeManagedForm(OrgState::Of(OrgModule::Get()).MibReadMailForm);
  // The destructors of the list and read windows reset these too; the explicit resets cover a
  // store that was filled without a window being open.
  OrgState::Of(OrgModule::Get()).MailListStore.reset();
  OrgState::Of(OrgModule::Get()).MailReadStore.reset();
}
