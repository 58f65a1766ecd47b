// The frame pictures of pictures_panel2.h, in the look of the others: wood
// borders round paper or stone faces, gauges lit from above.
#include "gendata/pictures_panel2.h"

#include <algorithm>
#include <map>

#include "gendata/pictures_look.h"

namespace gendata {

namespace {

// The qi gauge in the states that colour it ("yu048" and "yu055" are the
// panel's own).
const std::map<std::string, uint16_t>& Panel2Gauges() {
  static const std::map<std::string, uint16_t> gauges = {{"yu049", 0x07E0}, {"yu050", 0x801F}, {"yu051", 0xFBE0},
                                                         {"yu052", 0x051F}, {"yu053", 0xF81F}, {"yu054", 0x8410},
                                                         {"yu056", 0x4A7F}, {"yu057", 0xFFE0}};
  return gauges;
}

struct Panel2Size {
  int32_t w, h;
};

const std::map<std::string, Panel2Size>& Panel2Sizes() {
  static const std::map<std::string, Panel2Size> sizes = [] {
    std::map<std::string, Panel2Size> m = {{"add015", {280, 368}}, {"yu005", {252, 108}}, {"ctg006", {72, 36}},
                                           {"ctg007", {72, 36}},  {"lvr006", {32, 20}},  {"vendor03", {132, 56}},
                                           {"vendor04", {132, 56}}, {"vendor01", {134, 134}},
                                           {"vendor02", {297, 4}}};
    for (const auto& [name, colour] : Panel2Gauges()) m[name] = {136, 15};
    return m;
  }();
  return sizes;
}

std::vector<uint16_t> Panel2Gauge(int32_t w, int32_t h, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint16_t c = LookScale(colour, 1.35f - 0.6f * static_cast<float>(y) / static_cast<float>(h - 1));
      if (y == 0 || y == h - 1) c = LookScale(colour, 0.45f);
      if (y == 1) c = LookScale(colour, 1.6f);
      px[static_cast<size_t>(y) * w + x] = c | 0x0020;
    }
  return px;
}

// A sign board on paper with a wood border; its tail points down to the
// stall, on the left (vendor04, the board right of the stall) or the right.
std::vector<uint16_t> Panel2Sign(int32_t w, int32_t h, bool tailLeft) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  const int32_t body = h - 10;
  LookWindow(px, w, h, 0, 0, w, body, LookTexture::Wood, LookTexture::Paper, 4);
  for (int32_t y = body; y < h; ++y) {
    const int32_t half = (h - y) * 8 / 10;
    const int32_t cx = tailLeft ? 22 : w - 22;
    for (int32_t x = cx - half; x <= cx + half; ++x)
      if (x >= 0 && x < w) px[static_cast<size_t>(y) * w + x] = x == cx - half || x == cx + half ? kLookInk : kLookWood;
  }
  return px;
}

// The frame round the offered item's picture in a stall's buying window:
// a wood border, and inside it a sunk well the 120 x 120 picture covers.
std::vector<uint16_t> Panel2ItemFrame(int32_t w, int32_t h) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  LookWindow(px, w, h, 0, 0, w, h, LookTexture::Wood, LookTexture::Stone, 5);
  LookInset(px, w, h, 6, 6, w - 12, h - 12);
  return px;
}

// The rule between the parts of the buying window: a lit wood edge over a
// dark one.
std::vector<uint16_t> Panel2Rule(int32_t w, int32_t h) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * w + x] = y == 0 ? kLookWoodLight : y == h - 1 ? kLookInk : kLookWood;
  return px;
}

}  // namespace

void AddPanel2Pictures(std::vector<SamplePicture>& menu) {
  for (const auto& [name, size] : Panel2Sizes()) menu.push_back({name, size.w, size.h});
}

bool IsPanel2Picture(const std::string& name, int32_t width, int32_t height) {
  const auto it = Panel2Sizes().find(name);
  return it != Panel2Sizes().end() && it->second.w == width && it->second.h == height;
}

std::vector<uint16_t> DrawPanel2Picture(const std::string& name, int32_t width, int32_t height) {
  if (const auto g = Panel2Gauges().find(name); g != Panel2Gauges().end()) return Panel2Gauge(width, height, g->second);
  if (name == "vendor03" || name == "vendor04") return Panel2Sign(width, height, name == "vendor04");
  if (name == "vendor01") return Panel2ItemFrame(width, height);
  if (name == "vendor02") return Panel2Rule(width, height);
  if (name == "ctg006" || name == "ctg007") return LookButton(width, height, "", 2);
  if (name == "lvr006") return LookButton(width, height, "v", 2);
  // The logs' panel faces: a wood border round dark stone, under white text.
  std::vector<uint16_t> px(static_cast<size_t>(width) * height, 0);
  LookWindow(px, width, height, 0, 0, width, height, LookTexture::Wood, LookTexture::Stone, 5);
  for (int32_t y = 5; y < height - 5; ++y)
    for (int32_t x = 5; x < width - 5; ++x) {
      uint16_t& p = px[static_cast<size_t>(y) * width + x];
      p = LookScale(p, 0.45f) | 0x0020;
    }
  return px;
}

}  // namespace gendata
