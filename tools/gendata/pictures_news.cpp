// The news page of the first stage (800 x 600): a stone ground with a
// parchment notice in a wooden frame, the paper's title in large letters of
// the generated font, the news of the day and how to go on, in the look's
// palette. The simplified form differs only in its seal's colour.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"

namespace gendata {

namespace {

constexpr int32_t kNewsW = 800, kNewsH = 600;

const char* const kNewsLines[] = {
    "广场新开钱庄，孙账房代客存物。", "王掌柜新进刀剑头盔，欢迎选购。", "城外野狼出没，出城请结伴而行。",
    "李镖头招募镖师，报酬丰厚。",     "Q宝饲料已到货，喂饱才肯工作。",
};

struct NewsSheet {
  std::vector<uint16_t> px = std::vector<uint16_t>(static_cast<size_t>(kNewsW) * kNewsH, 0);
  void Put(int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < kNewsW && y < kNewsH) px[static_cast<size_t>(y) * kNewsW + x] = c;
  }
  // A text of the generated font, each dot as a scale x scale block, with
  // a shadow one dot down and right when shadow is not 0.
  void Text(int32_t x, int32_t y, const std::string& text, uint16_t colour, int32_t scale, uint16_t shadow) {
    const int32_t w = LookTextWidth(text);
    const std::vector<uint8_t> mask = LookTextMask(text);
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass)
      for (int32_t j = 0; j < 15; ++j)
        for (int32_t i = 0; i < w; ++i)
          if (mask[static_cast<size_t>(j) * w + i])
            for (int32_t d = 0; d < scale * scale; ++d)
              Put(x + i * scale + d % scale + (pass ? 0 : scale / 2 + 1),
                  y + j * scale + d / scale + (pass ? 0 : scale / 2 + 1), pass ? colour : shadow);
  }
};

}  // namespace

std::vector<uint8_t> DrawNewsPageRgb(bool simplified) {
  NewsSheet s;
  for (int32_t y = 0; y < kNewsH; ++y)
    for (int32_t x = 0; x < kNewsW; ++x) s.Put(x, y, LookScale(LookTexel(LookTexture::Stone, x, y, 0), 0.75f));
  LookWindow(s.px, kNewsW, kNewsH, 90, 50, 620, 500, LookTexture::Wood, LookTexture::Paper, 16);
  const std::string title = "江湖快报";
  s.Text(400 - LookTextWidth(title) * 3 / 2, 86, title, kLookWood, 3, LookScale(kLookPaper, 0.7f));
  const std::string sub = "落霞镇 今日消息";
  s.Text(400 - LookTextWidth(sub) / 2, 142, sub, kLookInk, 1, 0);
  for (int32_t x = 130; x < 670; ++x) {
    s.Put(x, 166, kLookWood);
    s.Put(x, 168, kLookGold);
  }
  int32_t y = 196;
  for (const char* line : kNewsLines) {
    s.Text(140, y, line, kLookInk, 2, 0);
    y += 52;
  }
  // The seal in the corner and how to go on.
  const uint16_t seal = simplified ? 0xB0A4 : 0xC0A3;
  for (int32_t j = 0; j < 40; ++j)
    for (int32_t i = 0; i < 40; ++i)
      s.Put(620 + i, 470 + j, i < 3 || j < 3 || i > 36 || j > 36 ? LookScale(seal, 0.7f) : seal);
  s.Text(624, 482, "快报", kLookPaper, 1, 0);
  s.Text(140, 492, "按任意键或按一下滑鼠继续", kLookWood, 1, 0);
  std::vector<uint8_t> rgb(static_cast<size_t>(kNewsW) * kNewsH * 3);
  for (size_t i = 0; i < s.px.size(); ++i) {
    const uint16_t c = s.px[i];
    rgb[i * 3] = static_cast<uint8_t>(((c >> 11) & 31) * 255 / 31);
    rgb[i * 3 + 1] = static_cast<uint8_t>(((c >> 5) & 63) * 255 / 63);
    rgb[i * 3 + 2] = static_cast<uint8_t>((c & 31) * 255 / 31);
  }
  return rgb;
}

}  // namespace gendata
