/*
 * Prepares the shared list window and supplies the text and row helpers its pages are built with.
 * BeginList comes first, since a window still showing another list kind has to close before it
 * takes the new bounds and kind. The Pad functions then lay out byte-wide columns, which RowName
 * later reads back.
 */
#include "features/lists/list_pages_rows.h"

#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "gamedata/qm_stagetext.h"
#include "ui/drel_form.h"

namespace list_pages {

TDrel_Form& BeginList(int32_t kind, int32_t left, int32_t top, int32_t width, int32_t height, const char* picture) {
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  if (form.Shown() && form.ListKind() != kind) form.Close();
  form.SetBounds(left, top, width, height);
  form.SetListKind(kind);
  form.SetBackPicture(picture);
  return form;
}

std::string PadRight(std::string_view text, size_t width) {
  std::string s(text);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string PadLeft(std::string_view text, size_t width) {
  std::string s(text);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string NextShortName(FieldReader& r, const char* field) {
  const uint8_t n = r.NextU8(field);
  return std::string(r.NextBytes(n, field));
}

std::string RowName(const TDrel_Form& form, int32_t row, size_t bytes) {
  const std::string line = form.LineText(row);
  // substr stops at the end of a shorter line, so such a row gives what it has.
  return RemoveBlankChars(std::string_view(line).substr(0, bytes));
}

void RemoveRow(TDrel_Form& form, int32_t row) {
  if (!form.HasRow(row)) return;
  form.EraseRow(row);
  if (form.ScrollBar()) {
    // The position steps back before the smaller count is set, and the thumb is placed last from
    // both.
    if (form.ScrollBar()->Position > 0) --form.ScrollBar()->Position;
    form.ScrollBar()->SetCount(static_cast<int32_t>(form.Lines().size()));
    form.ScrollBar()->PlaceThumb();
  }
}

std::string ItemNameOf(uint16_t itemId) { return gamedata::ItemNameOfId(itemId); }

}  // namespace list_pages
