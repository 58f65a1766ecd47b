// In-game mail held by the client: the mailbox list and the mail being read
// as the server last sent them (TMib_Mail), the sent-mail file of the own
// character (the last 10 mails sent, from which a body can be copied into a
// new mail) and the recipients block of the mail request.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMib_Mail {
 public:
  std::vector<std::string> Senders;
  std::vector<std::string> Titles;  // 30 bytes as received
  std::vector<std::string> Bodies;  // the read store only
  std::vector<uint8_t> ReadMarks;   // the list store only: 0 unread
  int32_t Count = 0;

  void Clear();
  // Takes one mailbox entry off the front of the payload: u8 n, the sender
  // (n bytes), u8 read mark, the title (30 bytes). A read mark 0 clears the
  // mail bird's all-read flag. An entry cut short by the payload's end still
  // counts with the fields it holds (a missing read mark is taken as read and
  // clears nothing), the rest of the payload goes: false for such an entry.
  bool AddListEntry(std::string& payload);
  // Takes one mail off the front of the payload: u8 n, the sender (n bytes),
  // u8 m, the title (30 bytes), the body (m - 30 bytes; none when m is below
  // 30). A mail that claims more bytes than remain is not taken: false, the
  // store and the payload as they were.
  bool AddReceivedMail(std::string& payload);
  // Removes the mail at index (no change for an index outside the store).
  void Delete(int32_t index);
};

// Frees the mail windows (the pickers first, as they serve a writing window)
// and then both mail stores, leaving every one of their globals null.
void FreeMailWindows();

// The protocol's obfuscation of a saved body (not a secret): byte i, counted
// from 1, XOR (7 * i mod 13). Applied twice it gives the text back.
std::string ScrambleMailBody(std::string_view text);

// ---- the sent-mail file -----------------------------------------------------
// u16 count (0..10), then per mail the title and the scrambled body, each a
// short string in 256 bytes (a length byte, the text, zeros).
struct TMib_SavedMail {
  std::string Title;
  std::string Body;  // plain text
};
inline constexpr size_t kSavedMailMax = 10;
inline constexpr size_t kSavedMailFieldSize = 256;

// The mails of a file's bytes: at most 10 (a larger count takes the first
// 10), ending early at a mail the bytes cut short. complete (when given) is
// false for such a cut or for a count above 10.
std::vector<TMib_SavedMail> DecodeSavedMails(std::string_view bytes, bool* complete = nullptr);
// The bytes of a file holding the mails (the last 10 when there are more);
// each text is cut to 255 bytes.
std::string EncodeSavedMails(const std::vector<TMib_SavedMail>& mails);
// The own character's saved mails (empty when there is no file).
std::vector<TMib_SavedMail> ReadSavedMails(uint32_t roleId);
// Adds a sent mail (title as sent, body as typed; the file keeps body + " ")
// to the role's file, dropping the oldest past 10, and deletes the file of
// the older name. A failed write logs a warning and returns false.
bool SaveSentMail(uint32_t roleId, const std::string& title, const std::string& body);

// ---- the mail request -------------------------------------------------------
// The recipients of a mail: in multi-recipient mode the parts of the text
// that each end at a "," (text after the last "," is not a recipient), else
// the whole text as the one recipient.
std::vector<std::string> MailRecipients(const std::string& text, bool multiple);
// The recipients block: u8 count, then per recipient u8 length and its bytes.
// At most 255 recipients are taken; a name is cut to 16 bytes without
// splitting a two-byte character.
std::string MailRecipientsBlock(const std::vector<std::string>& names);
// The title as sent: "无标题" for an empty one, spaces up to 30 bytes.
std::string PaddedMailTitle(const std::string& title);
