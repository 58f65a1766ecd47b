// The two mail tables the mail windows list, stored as the server sends
// them (code 189 sub-code 63): up to 100 mail records of 563 bytes, and up
// to 1000 short mail records of 28 bytes, the last one received first. A
// count never exceeds the records stored.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

class Tqm_MailLists {
 public:
  static constexpr int32_t kMailMax = 100;
  static constexpr size_t kMailSize = 563;
  static constexpr int32_t kNoteMax = 1000;
  static constexpr size_t kNoteSize = 28;
  using MailRecord = std::array<uint8_t, kMailSize>;
  using NoteRecord = std::array<uint8_t, kNoteSize>;

  std::array<MailRecord, kMailMax> Mails{};
  int32_t MailCount = 0;
  std::array<NoteRecord, kNoteMax> Notes{};
  int32_t NoteCount = 0;

  // Empties the mail table and stores the records in order. A record cut
  // short by the end of the list is stored with zeros after its bytes.
  // More than 100 records: the first 100 are stored, the count keeps its
  // previous value and the list raises the range error.
  void LoadMails(std::string_view records);
  // Empties the short mail table and stores the records last first; of a
  // list of more than 1000 the last 1000 are kept.
  void LoadNotes(std::string_view records);
};
