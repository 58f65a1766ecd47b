// Keystroke scripts over the text inputs: every byte below 0x20 is a key (or
// an item link, a SetText or a paste), every other byte is typed. After each
// step the caret and the lengths must describe the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/qm_editor.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/mib_memo.h"
#include "graphics/widgets/qm_editor_walk.h"

namespace {

// Two setup bytes shape five widgets, then each further byte drives them and all five are checked
// before the next, so a failure stops at the step that caused it. A byte below 14 is an index into
// this table, so 0 sends key 8 and 13 sends key 46.
constexpr uint16_t kKeys[] = {8, 9, 13, 27, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46};

#define Check(ok) \
  do {                                                  \
    if (!(ok)) {                                        \
      std::fprintf(stderr, "check failed: %s\n", #ok); \
      std::abort();                                     \
    }                                                   \
  } while (0)

// With mail set, only the shown text, caret and link count are checked, not the stored text.
void CheckEditor(const Tqm_Editor& e, bool mail) {
  const int32_t shown = static_cast<int32_t>(e.CurrentText().size());
  Check(e.ShownLength == shown);
  Check(e.CaretPos >= 0 && e.CaretPos <= shown);
  Check(e.LinkCount <= 5);
  if (!mail) {
    Check(e.TextLength == static_cast<int32_t>(e.Text.size()));
    Check(e.TextCaretPos >= 0 && e.TextCaretPos <= e.TextLength);
  }
  int32_t first = 0, last = 0;
  e.WindowRange(first, last);
}

// The kept total must equal a fresh count; the caret may stand just past the last character.
void CheckMemo(const TMib_Memo& m) {
  Check(m.TotalLength == m.GetTotalLength());
  Check(m.CaretCol >= 0 && m.CaretCol <= static_cast<int32_t>(m.CurLine.size()));
  Check(m.TopLine >= 0);
}

// The current row must exist, so even an emptied widget keeps one line.
void CheckRows(const TDrel_Memo& m) {
  Check(!m.Lines.empty());
  Check(m.CurRow >= 0 && m.CurRow < static_cast<int32_t>(m.Lines.size()));
  Check(m.CaretCol >= 0 && m.CaretCol <= static_cast<int32_t>(m.CurLine.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 4096) return 0;
  const uint8_t config = data[0];
  Tqm_Editor editor;
  TMib_Editor mail;
  for (Tqm_Editor* e : {&editor, static_cast<Tqm_Editor*>(&mail)}) {
    // Config 0x1D gives alignment 2, digits-only off, font size 3 and data[1] as the maximum
    // length.
    e->SetAlignment((config & 1) ? 2 : 0);
    e->SetDigitsOnly((config & 2) ? 1 : 0);
    e->SetFontSize((config >> 2) & 3);
    e->SetBounds(0, 0, 40 + (data[1] & 0x7F), 20);
    e->SetMaxLength((config & 0x10) ? data[1] : 0);
  }
  TMib_Memo memo;
  memo.SetBounds(0, 0, 40 + (data[1] & 0x7F), 60);
  Trf_GeneralMemo general;
  general.SetBounds(0, 0, 40 + (data[1] & 0x3F), 60);
  TDrel_Memo rows;
  rows.SetBounds(0, 0, 240, 17 * (1 + (data[1] & 7)));
  for (size_t i = 2; i < size; ++i) {
    const uint8_t b = data[i];
    if (b < 0x20) {
      if (b < sizeof kKeys / sizeof kKeys[0]) {
        for (Tqm_GrBasic* w : std::initializer_list<Tqm_GrBasic*>{&editor, &mail, &memo, &general, &rows}) {
          // A fresh copy for each widget, so a change to the key in one cannot reach the next.
          uint16_t key = kKeys[b];
          w->KeyDown(key, 0);
        }
      } else if (b == 0x10 && i + 5 < size) {
        // The five bytes after the zero are not skipped: the loop still plays them as steps of
        // their own.
        const std::string marker = std::string(1, '\0') + std::string(reinterpret_cast<const char*>(data + i + 1), 5);
        editor.InsertItemLink(marker);
      } else if (b == 0x11) {
        // As the last input byte, this sets an empty text.
        const std::string rest(reinterpret_cast<const char*>(data + i + 1), std::min<size_t>(size - i - 1, 40));
        editor.SetText(rest);
        memo.SetText(rest);
        general.SetText(rest);
        rows.SetCurrentLine(rest.substr(0, 30));
      } else if (b == 0x12) {
        // The paste begins with the 0x12 byte itself, so it is never empty.
        editor.PasteText(std::string(reinterpret_cast<const char*>(data + i), std::min<size_t>(size - i, 8)));
      } else {
        // Control bytes without a case above arrive here as typed characters, including 0x10 with
        // fewer than five bytes left.
        for (Tqm_Editor* e : {&editor, static_cast<Tqm_Editor*>(&mail)}) e->KeyPress(b);
        memo.KeyPress(b);
        general.KeyPress(b);
        rows.KeyPress(b);
      }
    } else {
      editor.KeyPress(b);
      mail.KeyPress(b);
      memo.KeyPress(b);
      general.KeyPress(b);
      rows.KeyPress(b);
    }
    CheckEditor(editor, false);
    CheckEditor(mail, true);
    CheckMemo(memo);
    CheckMemo(general);
    CheckRows(rows);
  }
  return 0;
}
