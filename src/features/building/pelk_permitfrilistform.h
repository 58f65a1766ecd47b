// The permitted users list: the players a house (or a furnishing) is
// permitted to, and whether the owner's organisation is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_PermitFriListForm : public Tqm_Form {
 public:
  static constexpr int32_t kRowsShown = 12;

  // The line the window shows for the organisation mark.
  const char* OrgLine() const { return OrgMark ? "~你已经授权给你的组织~" : "~你尚未授权给你的组织~"; }
  // Row count, scroll step and rows shown from the names; active and modal.
  void ShowList();

  std::vector<std::string> Names;
  uint8_t OrgMark = 0;  // a new window starts clear
  int32_t RowCount = 0;
  int32_t TopRow = 0;
  int32_t ScrollStep = 0;
  int32_t RowsShown = 0;
};

// The window; null while it is not open.
extern TPelk_PermitFriListForm* PermitFriListForm;

// The scroll step of a list of count rows, rows shown at a time, over a
// thumb range of 222 pixels.
inline int32_t HomeListScrollStep(int32_t count, int32_t shown) {
  return count <= shown ? 222 : 222 / (count - shown);
}
