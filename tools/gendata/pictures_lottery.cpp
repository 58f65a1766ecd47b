// Sample pictures of the six-number lottery (first menu archive): the draw
// window, the drawing machine's ten-frame strip, the rolling and the landed
// ball, the strip of number tiles (25 x 24, tile n at x = 25 n, tile 0
// empty), the prize window and the tabs and buttons of the ticket and prize
// windows in both picture sets (the picker's background is the panel
// family's).
#include <cmath>
#include <string>
#include <vector>

#include "base/qm_textutil.h"
#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"

namespace gendata {

namespace {

struct LotteryPicture {
  const char* name;
  int32_t width, height;
};

const LotteryPicture kLotteryPictures[] = {
    {"lote10", 199, 172}, {"lote07", 840, 63}, {"lote09", 280, 35}, {"lote08", 37, 24}, {"lote_k1", 1250, 24},
    {"lote04", 317, 449}, {"lote01", 172, 30}, {"lote03", 60, 20}, {"lote11", 86, 30}, {"lote12", 86, 30},
    {"lote13", 86, 30},   {"lote14", 86, 30},   {"lote15", 86, 30},   {"lote16", 86, 30},  {"lote11s", 86, 30},
    {"lote12s", 86, 30},  {"lote13s", 86, 30},  {"lote14s", 86, 30},  {"lote15s", 86, 30}, {"lote16s", 86, 30},
};

std::vector<uint16_t> DrawLottery(const LotteryPicture& p) {
  PictureCanvas c(p.width, p.height);
  const std::string name = p.name;
  if (name == "lote_k1") {
    for (int n = 0; n < 50; ++n) {
      const int32_t x0 = 25 * n;
      c.Box(x0 + 1, 1, x0 + 24, 23, n == 0 ? kLookStone : kLookPaper);
      c.Frame(x0 + 1, 1, x0 + 24, 23, kLookInk);
      if (n > 0) {
        const std::string digits = PaddedNumber(n, 2);
        c.Text(x0 + 12 - LookTextWidth(digits) / 2, 5, digits, kLookInk);
      }
    }
  } else if (name == "lote07") {
    // The machine: a glass drum whose balls turn with the frame.
    for (int f = 0; f < 10; ++f) {
      const int32_t x0 = 84 * f;
      c.Box(x0 + 30, 48, x0 + 54, 63, kLookWood);
      c.Disc(x0 + 42, 28, 26, kLookStone);
      c.Disc(x0 + 42, 28, 23, 0xBEFF);
      for (int b = 0; b < 5; ++b) {
        const double a = (f * 36 + b * 72) * 3.14159 / 180;
        c.Disc(x0 + 42 + static_cast<int32_t>(std::lround(14 * std::cos(a))),
               28 + static_cast<int32_t>(std::lround(14 * std::sin(a))), 4, b % 2 ? kLookGold : 0xF800);
      }
    }
  } else if (name == "lote09") {
    for (int f = 0; f < 8; ++f) {
      c.Disc(35 * f + 17, 17, 15, kLookGold);
      c.Disc(35 * f + 17 + (f % 4 - 2) * 4, 12, 3, kLookInk);
    }
  } else if (name == "lote08") {
    c.Box(2, 12, 35, 24, kLookWood);
    c.Disc(18, 12, 11, kLookGold);
  } else if (name == "lote01") {
    c.Box(0, 0, 86, 30, kLookWoodLight);
    c.Box(86, 0, 172, 30, kLookGold);
    c.Frame(0, 0, 86, 30, kLookInk);
    c.Frame(86, 0, 172, 30, kLookInk);
  } else {
    c.Box(0, 0, p.width, p.height, kLookWood);
    c.Frame(0, 0, p.width, p.height, kLookInk);
    c.Box(4, 4, p.width - 4, p.height - 4, kLookPaper);
    c.Frame(3, 3, p.width - 3, p.height - 3, kLookGold);
    if (name == "lote10") c.Box(8, 130, p.width - 8, 162, kLookWoodLight);  // the tile shelf
  }
  return c.px;
}

}  // namespace

void AddLotteryPictures(std::vector<SamplePicture>& menu) {
  for (const LotteryPicture& p : kLotteryPictures) {
    bool taken = false;
    for (const SamplePicture& m : menu) taken = taken || m.name == p.name;
    if (!taken) menu.push_back({p.name, p.width, p.height});
  }
}

bool IsLotteryPicture(const std::string& name, int32_t width, int32_t height) {
  for (const LotteryPicture& p : kLotteryPictures)
    if (name == p.name) return width == p.width && height == p.height;
  return false;
}

std::vector<uint16_t> DrawLotteryPicture(const std::string& name) {
  for (const LotteryPicture& p : kLotteryPictures)
    if (name == p.name) return DrawLottery(p);
  return {};
}

}  // namespace gendata
