// The group list of the lottery's ticket window: a list box whose rows are
// the groups of a group store (6 bytes each, up to 13,983,816 of them), each
// formatted only when it is drawn. A row is a group line ("03 ,07 ,12 ...")
// unless it was added as a plain line ("3, 7, 12, ..."). A press toggles
// the mark of that row only.
#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "features/lottery/b_composenums.h"
#include "graphics/kits/b_listbox.h"

class TB_GroupListBox : public TB_ListBox {
 public:
  explicit TB_GroupListBox(Tqm_GrBasic* owner);

  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  void AddGroup(const lotto::Group& group);
  void AddPlainGroup(const lotto::Group& group);
  // The builder's batch, in order.
  void AddBatch(std::vector<lotto::Group>&& batch);
  // Empties the rows and marks.
  void ClearGroups();
  size_t GroupCount() const { return Groups.Size(); }
  // The text of a row as drawn (before the row width cuts it).
  std::string RowText(size_t row) const;
  bool Marked(size_t row) const { return Marks.count(row) != 0; }

 private:
  void Follow();
  lotto::TB_GroupStore Groups;
  std::set<size_t> PlainRows;
  std::set<size_t> Marks;
};
