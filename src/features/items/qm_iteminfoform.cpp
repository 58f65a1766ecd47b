#include "features/items/qm_iteminfoform.h"

#include <algorithm>
#include <stdexcept>

#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

Tqm_ItemInfoForm* ItemInfoForm = nullptr;

namespace {

constexpr int32_t kScreenWidth = 800, kScreenHeight = 600, kMargin = 20;
constexpr int32_t kLineHeight = 15, kCharWidth = 8, kPadding = 10;

std::string ItemName(uint16_t id) {
  try {
    return gamedata::ItemRecordOfId(id).Name();
  } catch (const std::out_of_range&) {
    return std::string();
  }
}

// The panel's left (or top) edge: centred, then kept inside the screen.
int32_t Place(int32_t centre, int32_t size, int32_t screen) {
  const int32_t far = screen - kMargin - size;
  return std::max(kMargin, std::min(centre - size / 2, far));
}

}  // namespace

Tqm_ItemInfoForm::Tqm_ItemInfoForm() { Enabled = true; }

Tqm_ItemInfoForm::~Tqm_ItemInfoForm() {
  if (ItemInfoForm == this) ItemInfoForm = nullptr;
}

void Tqm_ItemInfoForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.FillRect(TRect{Left, Top, Left + Width, Top + Height}, 0);
  int32_t y = Top + kPadding;
  for (const std::string& line : Lines) {
    canvas.DrawText(0, Left + kPadding, y, 0, 0xFFFF, 0, Width, kLineHeight, line, true);
    y += kLineHeight;
  }
}

void BuildItemInfo(Tqm_ItemInfoForm* panel, uint16_t itemId, uint16_t count, uint8_t state, int32_t centreX,
                   int32_t centreY, int32_t extra) {
  if (!panel) return;
  panel->ItemId = itemId;
  panel->Count = count;
  panel->State = state;
  panel->Extra = extra;
  panel->Lines.assign(1, ItemName(itemId));
  size_t longest = 0;
  for (const std::string& line : panel->Lines) longest = std::max(longest, line.size());
  const int32_t width = static_cast<int32_t>(longest) * kCharWidth + 2 * kPadding;
  const int32_t height = static_cast<int32_t>(panel->Lines.size()) * kLineHeight + 2 * kPadding;
  panel->SetBounds(Place(centreX, width, kScreenWidth), Place(centreY, height, kScreenHeight), width, height);
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(panel);
}
