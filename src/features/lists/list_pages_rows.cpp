#include "features/lists/list_pages_rows.h"

#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "gamedata/qm_stagetext.h"
#include "ui/drel_form.h"

namespace list_pages {

TDrel_Form& BeginList(int32_t kind, int32_t left, int32_t top, int32_t width, int32_t height, const char* picture) {
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  if (form.Shown && form.ListKind != kind) form.Close();
  form.SetBounds(left, top, width, height);
  form.ListKind = kind;
  form.BackPictureName = picture;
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
  return RemoveBlankChars(std::string_view(line).substr(0, bytes));
}

namespace {

template <class T>
void EraseAt(std::vector<T>& list, int32_t row) {
  if (row >= 1 && row <= static_cast<int32_t>(list.size())) list.erase(list.begin() + (row - 1));
}

}  // namespace

void RemoveRow(TDrel_Form& form, int32_t row) {
  if (!form.HasRow(row)) return;
  EraseAt(form.Lines, row);
  EraseAt(form.LineObjects, row);
  EraseAt(form.LineLefts, row);
  EraseAt(form.RowValues, row);
  EraseAt(form.RowValues2, row);
  EraseAt(form.RowValues3, row);
  EraseAt(form.RowTexts, row);
  for (size_t i = static_cast<size_t>(row - 1); i + 1 < form.ItemRows.size(); ++i) form.ItemRows[i] = form.ItemRows[i + 1];
  for (size_t i = static_cast<size_t>(row - 1); i + 1 < form.RowItems.size(); ++i) form.RowItems[i] = form.RowItems[i + 1];
  if (form.ScrollBar) {
    if (form.ScrollBar->Position > 0) --form.ScrollBar->Position;
    form.ScrollBar->SetCount(static_cast<int32_t>(form.Lines.size()));
    form.ScrollBar->PlaceThumb();
  }
}

std::string ItemNameOf(uint16_t itemId) { return gamedata::ItemNameOfId(itemId); }

}  // namespace list_pages
