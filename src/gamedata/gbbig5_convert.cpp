/*
 * Converts whole texts between GBK and BIG5 by taking hanzi from the conversion tables and leaving
 * the rest to the system code pages. Both methods walk the text from the front: a table hit goes
 * straight to out, anything else gathers in pending until Flush converts it in one call. They read
 * the tables that the setters change, so overrides apply here as well.
 */
#include "gamedata/gbbig5_convert.h"

#include "gamedata/gb_big5.h"
#include "platform/codepage.h"

namespace {

constexpr uint16_t kPlaceholder = 0xA1BC;

std::string_view UpToZero(std::string_view text) {
  const size_t z = text.find('\0');
  return z == std::string_view::npos ? text : text.substr(0, z);
}

uint8_t At(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// Appends text converted by the code pages; pending collects characters the
// tables do not handle, so they convert in one call.
void Flush(std::string& pending, platform::CodePage from, platform::CodePage to, std::string& out) {
  if (pending.empty()) return;
  out += platform::Convert(pending, from, to);
  pending.clear();
}

}  // namespace

void TGBBIG5Convert::ConvertGbToBig5(std::string_view text, std::string& result) {
  text = UpToZero(text);
  std::string out, pending;
  for (size_t i = 0; i < text.size();) {
    const uint8_t lead = At(text, i);
    if (lead >= 0x81 && lead <= 0xFE && i + 1 < text.size()) {
      const uint8_t trail = At(text, i + 1);
      // GB2312 hanzi: the table gives the traditional form in BIG5.
      if (lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE) {
        const int index = GbIndex(text.substr(i, 2));
        const uint16_t code = index >= 0 && index < kGbToBig5Count ? GbToBig5Table[index] : kNoCounterpart;
        // A pair whose entry is no usable BIG5 code is not dropped: it falls through to pending,
        // and the code page decides.
        if (code != kNoCounterpart && code != kPlaceholder && (code >> 8) >= 0xA1) {
          // The pending text stands before this character, so it has to be written first to keep
          // the order.
          Flush(pending, platform::CodePage::Gbk, platform::CodePage::Big5, out);
          out += CodeToPair(code);
          i += 2;
          continue;
        }
      }
      pending.append(text.substr(i, 2));
      i += 2;
    } else {
      pending += static_cast<char>(lead);
      i += 1;
    }
  }
  Flush(pending, platform::CodePage::Gbk, platform::CodePage::Big5, out);
  // Assigned only at the end, so text may be a view into result itself.
  result = out;
}

void TGBBIG5Convert::ConvertBig5ToGb(std::string_view text, std::string& result) {
  text = UpToZero(text);
  std::string out, pending;
  for (size_t i = 0; i < text.size();) {
    const uint8_t lead = At(text, i);
    if (lead >= 0x81 && lead <= 0xFE && i + 1 < text.size()) {
      const std::string_view pair = text.substr(i, 2);
      // BIG5 hanzi: the table gives the simplified form in GBK.
      const bool hanzi = lead >= 0xA4 && lead <= 0xF9 && IsBig5Char(pair) &&
                         !(lead >= 0xC6 && lead <= 0xC8 && (lead > 0xC6 || At(text, i + 1) >= 0xA1));
      // C6 A1 to C8 FE is left to the code page, as are the rows below A4: C6 7E still uses the
      // table, C6 A1 does not.
      if (hanzi) {
        const int index = Big5Index(pair);
        const uint16_t code = index >= 0 && index < kBig5ToGbCount ? Big5ToGbTable[index] : kNoCounterpart;
        if (code != kNoCounterpart) {
          Flush(pending, platform::CodePage::Big5, platform::CodePage::Gbk, out);
          out += CodeToPair(code);
          i += 2;
          continue;
        }
      }
      pending.append(pair);
      i += 2;
    } else {
      pending += static_cast<char>(lead);
      i += 1;
    }
  }
  Flush(pending, platform::CodePage::Big5, platform::CodePage::Gbk, out);
  result = out;
}
