// Sample pictures of the item mall (first menu archive): the full-screen
// background with its info, goods, bulletin and cart areas, the bulletin
// frame and bars, the decorations, and the buttons, tabs and arrows as
// strips of two frames (normal, pressed) with their captions (the cart's
// scroll thumb is the shared scroll bars' one).
#include <string>
#include <vector>

#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"

namespace gendata {

namespace {

struct MallPicture {
  const char* name;
  int32_t width, height;
  const char* caption;  // buttons and tabs: drawn as two-frame strips
};

const MallPicture kMallPictures[] = {
    {"PyaF001", 800, 600, nullptr}, {"PyaF002", 345, 380, nullptr}, {"PyaF003", 110, 160, nullptr},
    {"PyaSman", 90, 120, nullptr},  {"PyaF004", 331, 43, nullptr},  {"PyaB001", 204, 28, "购买"},
    {"PyaB002", 204, 28, "清空"},   {"PyaB003", 148, 23, "公告"},   {"PyaB004", 148, 23, "一"},
    {"PyaB005", 148, 23, "二"},     {"PyaB006", 148, 23, "三"},     {"PyaB007", 148, 23, "四"},
    {"PyaB008", 172, 18, "购买"},   {"PyaB010L", 40, 18, "<"},      {"PyaB010R", 40, 18, ">"},
    {"PyaB009U", 40, 18, "^"},      {"PyaB009D", 40, 18, "v"},
};

std::vector<uint16_t> DrawMall(const MallPicture& p) {
  if (p.caption) return LookButton(p.width, p.height, p.caption, 2);
  PictureCanvas c(p.width, p.height);
  const std::string name = p.name;
  if (name == "PyaF001") {
    c.Box(0, 0, 800, 600, kLookWood);
    c.Frame(0, 0, 800, 600, kLookGold);
    c.Box(14, 24, 290, 410, kLookInk);          // the role's info and the buy buttons
    c.Frame(14, 24, 290, 410, kLookGold);
    c.Box(300, 70, 786, 565, kLookWoodLight);   // the goods
    c.Frame(300, 70, 786, 565, kLookGold);
    c.Box(16, 412, 258, 586, kLookStone);        // the cart
    c.Frame(16, 412, 258, 586, kLookGold);
    c.Text(320, 40, "商城", kLookGold);
  } else if (name == "PyaSman") {
    // The shopkeeper stands right of the bulletin frame, which ends 45
    // pixels into the picture: that part stays clear.
    c.Box(50, 40, 86, 116, kLookStone);
    c.Disc(68, 24, 14, kLookGold);
  } else if (name == "PyaF002" || name == "PyaF004") {
    c.Box(0, 0, p.width, p.height, kLookPaper);
    c.Frame(0, 0, p.width, p.height, kLookInk);
  } else {
    c.Box(4, 4, p.width - 4, p.height - 4, kLookStone);
    c.Disc(p.width / 2, p.height / 3, p.width / 5, kLookGold);
  }
  return c.px;
}

}  // namespace

void AddMallPictures(std::vector<SamplePicture>& menu) {
  for (const MallPicture& p : kMallPictures) {
    bool taken = false;
    for (const SamplePicture& m : menu) taken = taken || m.name == p.name;
    if (!taken) menu.push_back({p.name, p.width, p.height});
  }
}

bool IsMallPicture(const std::string& name, int32_t width, int32_t height) {
  for (const MallPicture& p : kMallPictures)
    if (name == p.name) return width == p.width && height == p.height;
  return false;
}

std::vector<uint16_t> DrawMallPicture(const std::string& name) {
  for (const MallPicture& p : kMallPictures)
    if (name == p.name) return DrawMall(p);
  return {};
}

}  // namespace gendata
