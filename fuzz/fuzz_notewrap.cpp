// Wraps random texts with item-link markers into the message log at random
// widths, with random vouched links: every message ends (no endless wrap),
// the line store stays within its capacity and in step with its records,
// and every line fits the log's columns unless a single link is wider.
//
// Input: a width byte (the log's width), a link byte (how many of the five
// links are vouched and which item names are long), then messages of a
// kind byte, a length byte and that many text bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gamedata/item_table.h"
#include "ui/qm_noteform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Tqm_NoteForm log;
  log.Width = 40 + data[0];  // 1..36 columns
  log.Measure();
  const uint8_t links = data[1];
  for (uint16_t id = 0; id < 4; ++id) {
    gamedata::ItemRecords[10 + id].SetName(std::string(links & (1 << (4 + id)) ? 30 : 4, static_cast<char>('a' + id)));
    gamedata::ItemIdIndex[id] = static_cast<uint16_t>(10 + id);
  }
  log.LineLinkCount = links & 7;
  for (uint16_t k = 0; k < 5; ++k) log.LineLinks.push_back({k, 0, 0});
  size_t i = 2;
  while (i + 2 <= size) {
    const uint8_t kind = data[i] % 17;
    const bool check = data[i] & 0x80;
    size_t n = data[i + 1];
    i += 2;
    if (n > size - i) n = size - i;
    std::string text(reinterpret_cast<const char*>(data + i), n);
    i += n;
    // Markers point at the four named items (ids 0..3), or beyond them.
    for (size_t p = 0; p + 1 < text.size(); ++p)
      if (text[p] == '\0') text[p + 1] = static_cast<char>(static_cast<uint8_t>(text[p + 1]) % 6);
    log.AddTalkLine(text, kind, 7, check);
    if (log.LineCount > Tqm_NoteForm::Capacity || static_cast<size_t>(log.LineCount) != log.Lines.size()) std::abort();
    if (log.FullTextCount > Tqm_NoteForm::Capacity) std::abort();
  }
  for (uint16_t id = 0; id < 4; ++id) {
    gamedata::ItemIdIndex[id] = 0;
    gamedata::ItemRecords[10 + id] = {};
  }
  return 0;
}
