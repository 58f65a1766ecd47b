// Sample pictures of the inventory window: its two backgrounds (frm004 with
// the grid and equipment cells of the small layout, Nfrm004 with the belt
// row of the large one), the sort, storage-bag and the control panel's
// inventory buttons, drawn in the look's palette into the first menu archive.
#include <string>
#include <vector>

#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"

namespace gendata {

namespace {

struct InventoryPicture {
  const char* name;
  int32_t width, height;
};

const InventoryPicture kInventoryPictures[] = {
    {"frm004", 523, 458}, {"frm004s", 523, 458}, {"Nfrm004", 523, 458}, {"scr009", 24, 12}, {"btn176", 72, 36},
};

// Equipment cells of the small layout (the large one stands 35 higher).
constexpr int32_t kInventoryEquipCells[8][2] = {{322, 129}, {371, 132}, {379, 220}, {325, 249},
                                                {327, 188}, {399, 177}, {398, 260}, {392, 300}};

std::vector<uint16_t> InventoryBackground(int32_t w, int32_t h, bool large) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  // The window face covers the part the widgets use; the rest stays clear.
  LookWindow(px, w, h, 60, 60, 400, 340, LookTexture::Wood, LookTexture::Paper, 10);
  LookText(px, w, h, 236, 72, "物品", kLookInk, 0);
  const int32_t lift = large ? 13 : 0;
  for (int k = 0; k < 20; ++k) LookInset(px, w, h, 80 + 40 * (k % 5), 162 - lift + 40 * (k / 5), 38, 38);
  LookInset(px, w, h, 284, 159 - lift + 28, 20, 110);
  // Each empty equipment cell shows a faint shape of what it takes.
  constexpr int32_t kInventoryEquipPositions[8] = {1, 2, 3, 4, 6, 7, 8, 9};
  for (int i = 0; i < 8; ++i) {
    const int32_t x0 = kInventoryEquipCells[i][0], y0 = kInventoryEquipCells[i][1] - (large ? 35 : 0);
    LookInset(px, w, h, x0 - 1, y0 - 1, 38, 38);
    const std::vector<uint16_t> hint = DrawEquipHint(kInventoryEquipPositions[i]);
    for (int32_t y = 1; y < 35; ++y)
      for (int32_t x = 1; x < 35; ++x)
        if (hint[static_cast<size_t>(y) * 36 + x])
          px[static_cast<size_t>(y0 + y) * w + x0 + x] = hint[static_cast<size_t>(y) * 36 + x];
  }
  LookText(px, w, h, 330, 100 - (large ? 35 : 0), "装备", kLookWood, 0);
  if (large)
    for (int i = 0; i < 7; ++i) LookInset(px, w, h, 118 + 40 * i, 334, 38, 38);
  return px;
}

std::vector<uint16_t> DrawInventory(const InventoryPicture& p) {
  const std::string name = p.name;
  if (name == "frm004" || name == "frm004s" || name == "Nfrm004") return InventoryBackground(p.width, p.height, name == "Nfrm004");
  if (name == "scr009") return LookButton(p.width, p.height, "", 2);
  return LookButton(p.width, p.height, "袋", 2);
}

}  // namespace

void AddInventoryPictures(std::vector<SamplePicture>& menu) {
  for (const InventoryPicture& p : kInventoryPictures) menu.push_back({p.name, p.width, p.height});
}

bool IsInventoryPicture(const std::string& name, int32_t width, int32_t height) {
  for (const InventoryPicture& p : kInventoryPictures)
    if (name == p.name) return width == p.width && height == p.height;
  return false;
}

std::vector<uint16_t> DrawInventoryPicture(const std::string& name) {
  for (const InventoryPicture& p : kInventoryPictures)
    if (name == p.name) return DrawInventory(p);
  return {};
}

}  // namespace gendata
