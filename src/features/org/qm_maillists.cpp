#include "features/org/qm_maillists.h"

#include <algorithm>

#include "base/qm_fieldreader.h"

namespace {

template <size_t N>
void CopyRecord(std::array<uint8_t, N>& to, std::string_view from) {
  to.fill(0);
  std::copy_n(reinterpret_cast<const uint8_t*>(from.data()), std::min(N, from.size()), to.begin());
}

}  // namespace

// A 101st record ends the list: the first 100 stay stored and the count
// keeps its previous value.
void Tqm_MailLists::LoadMails(std::string_view records) {
  for (MailRecord& m : Mails) m.fill(0);
  int32_t count = 0;
  for (size_t at = 0; at < records.size(); at += kMailSize) {
    if (count >= kMailMax) FieldReader(records, "mail list (189/63)").BadValue(at, count + 1, "mail record");
    CopyRecord(Mails[static_cast<size_t>(count)], records.substr(at, kMailSize));
    ++count;
  }
  MailCount = count;
}

void Tqm_MailLists::LoadNotes(std::string_view records) {
  for (NoteRecord& n : Notes) n.fill(0);
  const size_t total = (records.size() + kNoteSize - 1) / kNoteSize;
  const size_t kept = std::min(total, static_cast<size_t>(kNoteMax));
  // Slot 0 holds the last record, slot 1 the one before it, ...
  for (size_t slot = 0; slot < kept; ++slot) {
    const size_t record = total - 1 - slot;
    CopyRecord(Notes[slot], records.substr(record * kNoteSize, kNoteSize));
  }
  NoteCount = static_cast<int32_t>(kept);
}
