// Sample pictures of the seasonal events, merged into the ninth menu archive
// after the interface family wrote it: the quiz windows' parchment, option
// rows, tabs and buttons; the zodiac band, balls and sign plates; the riddle
// lanterns (five frames of 95 x 204 stacked); the firework sparks (sixteen
// frames side by side), the firework-text spark sheets (rows of colours,
// four frames each); the cash gifts (five frames each) and the big gift.
#include <cmath>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace gendata {

namespace {

// The colours of the spark rows 1..6 and their lighter second variants.
constexpr uint16_t kSeasonalSparkColours[6] = {0xF904, 0xFE60, 0x27E4, 0x07FF, 0x901F, 0xFFFF};
constexpr uint16_t kSeasonalSparkLight[6] = {0xFB8E, 0xFF30, 0x9FF3, 0x9FFF, 0xC4DF, 0xEF7D};
constexpr uint16_t kSeasonalRed = 0xC800;
constexpr uint16_t kSeasonalDarkRed = 0x7800;

datawriter::Bytes SeasonalPicture(const PictureCanvas& c) { return datawriter::MenuPicture(c.w, c.h, c.px); }

PictureCanvas SeasonalPanel(int32_t w, int32_t h, uint16_t fill, uint16_t trim) {
  PictureCanvas c(w, h);
  c.Box(0, 0, w, h, fill);
  c.Frame(0, 0, w, h, kLookInk);
  c.Frame(3, 3, w - 3, h - 3, trim);
  return c;
}

PictureCanvas SeasonalButton(int32_t w, int32_t h, const std::string& label, uint16_t fill) {
  PictureCanvas c = SeasonalPanel(w, h, fill, kLookGold);
  c.Text(w / 2 - 4 * static_cast<int32_t>(label.size()), h / 2 - 4, label, kLookInk);
  return c;
}

// Square spark cells of size s: a star that grows and fades over the frames.
PictureCanvas SeasonalSparkSheet(int32_t s) {
  PictureCanvas c(4 * s, 12 * s);
  for (int32_t row = 0; row < 12; ++row) {
    const uint16_t colour = row < 6 ? kSeasonalSparkColours[row] : kSeasonalSparkLight[row - 6];
    for (int32_t f = 0; f < 4; ++f) {
      const int32_t cx = f * s + s / 2, cy = row * s + s / 2, r = 1 + (f % 2) + (s > 7 ? 1 : 0);
      c.Disc(cx, cy, r, colour);
      for (int32_t d = -r - 1; d <= r + 1; ++d) {
        c.Set(cx + d, cy, colour);
        c.Set(cx, cy + d, colour);
      }
    }
  }
  return c;
}

// Sixteen frames of a firework spark: a twinkling dot, the last one dim.
PictureCanvas SeasonalFirework(int32_t w, int32_t h, uint16_t colour) {
  PictureCanvas c(16 * w, h);
  for (int32_t f = 0; f < 16; ++f) {
    const int32_t cx = f * w + w / 2, cy = h / 2;
    const int32_t r = f == 15 ? 2 : 3 + (f * 5) % std::max(1, std::min(w, h) / 3);
    c.Disc(cx, cy, r, f == 15 ? 0x8410 : colour);
    if (f != 15) c.Disc(cx, cy, std::max(1, r / 3), 0xFFFF);
  }
  return c;
}

// A lantern of five frames stacked vertically; its tassel swings.
PictureCanvas SeasonalLantern(uint16_t body) {
  PictureCanvas c(95, 5 * 204);
  for (int32_t f = 0; f < 5; ++f) {
    const int32_t top = 204 * f;
    c.Box(46, top, 49, top + 40, kLookWood);
    c.Box(30, top + 40, 65, top + 48, kLookGold);
    c.Disc(47, top + 95, 44, body);
    c.Disc(47, top + 95, 30, kLookGold);
    c.Disc(47, top + 95, 24, body);
    c.Box(30, top + 138, 65, top + 146, kLookGold);
    const int32_t sway = (f - 2) * 3;
    c.Box(44 + sway, top + 146, 51 + sway, top + 200, kSeasonalRed);
  }
  return c;
}

// A gift kind: five frames of a box, envelope or coin that turns.
PictureCanvas SeasonalGift(int32_t w, int32_t h, uint16_t fill, bool coin) {
  PictureCanvas c(5 * w, h);
  for (int32_t f = 0; f < 5; ++f) {
    const int32_t x0 = f * w, shrink = (f % 3) * (w / 8);
    if (coin) {
      c.Disc(x0 + w / 2, h / 2, std::min(w, h) / 2 - 1 - shrink / 2, fill);
      c.Disc(x0 + w / 2, h / 2, std::max(1, std::min(w, h) / 5), kLookWood);
    } else {
      c.Box(x0 + 1 + shrink / 2, 1, x0 + w - 1 - shrink / 2, h - 1, fill);
      c.Frame(x0 + 1 + shrink / 2, 1, x0 + w - 1 - shrink / 2, h - 1, kLookGold);
      c.Box(x0 + w / 2 - 2, 1, x0 + w / 2 + 2, h - 1, kLookGold);
    }
  }
  return c;
}

void WriteSeasonalPictures(const std::string& root) {
  datawriter::MrgWriter w;
  // The quiz windows.
  w.Add("ash006", SeasonalPicture(SeasonalPanel(500, 400, kLookPaper, kLookWood)));
  {
    PictureCanvas off(460, 30);
    off.Box(0, 0, 460, 30, 0xDEDB);
    off.Frame(0, 0, 460, 30, kLookWoodLight);
    w.Add("ash009", SeasonalPicture(off));
    PictureCanvas on(460, 30);
    on.Box(0, 0, 460, 30, 0xFF2C);
    on.Frame(0, 0, 460, 30, kLookGold);
    w.Add("ash010", SeasonalPicture(on));
  }
  w.Add("ash007", SeasonalPicture(SeasonalPanel(11, 9, kLookStone, kLookStone)));
  w.Add("ash008", SeasonalPicture(SeasonalPanel(11, 9, kLookGold, kLookGold)));
  w.Add("clrball3", SeasonalPicture(SeasonalPanel(500, 399, 0x3186, kLookGold)));
  {
    PictureCanvas arrows(22, 11);
    for (int32_t f = 0; f < 2; ++f)
      for (int32_t y = 2; y < 9; ++y)
        for (int32_t x = 5 - (y - 2) / 2; x <= 5 + (y - 2) / 2; ++x) arrows.Set(11 * f + x, y, f ? kLookGold : 0xFFFF);
    w.Add("lottery2", SeasonalPicture(arrows));
  }
  w.Add("Life05", SeasonalPicture(SeasonalPanel(100, 24, 0x0000, kLookGold)));
  w.Add("famark24", SeasonalPicture(SeasonalButton(70, 30, "OK", kLookWoodLight)));
  w.Add("org007", SeasonalPicture(SeasonalButton(48, 20, "OK", kLookWoodLight)));
  w.Add("org007s", SeasonalPicture(SeasonalButton(48, 20, "OK", kLookWoodLight)));
  w.Add("org008", SeasonalPicture(SeasonalButton(48, 20, "NO", kLookStone)));
  w.Add("org008s", SeasonalPicture(SeasonalButton(48, 20, "NO", kLookStone)));
  // The zodiac band.
  {
    PictureCanvas band(800, 101);
    band.Box(0, 0, 800, 101, kSeasonalDarkRed);
    band.Box(0, 4, 800, 8, kLookGold);
    band.Box(0, 93, 800, 97, kLookGold);
    for (int32_t x = 20; x < 800; x += 60) band.Disc(x, 50, 10, kSeasonalRed);
    w.Add("Band", SeasonalPicture(band));
    PictureCanvas lucky(80, 80);
    lucky.Disc(40, 40, 38, kLookGold);
    lucky.Disc(40, 40, 30, 0xFF2C);
    lucky.Text(28, 34, "???", kLookInk);
    w.Add("Ball_Luc", SeasonalPicture(lucky));
    PictureCanvas back(80, 80);
    back.Disc(40, 40, 38, kSeasonalRed);
    back.Disc(40, 40, 30, kLookGold);
    w.Add("Ball_Bac", SeasonalPicture(back));
    for (int32_t n = 1; n <= 12; ++n) {
      PictureCanvas plate = SeasonalPanel(120, 44, kLookPaper, kSeasonalRed);
      const std::string label = "YEAR " + std::to_string(n);
      plate.Text(60 - 4 * static_cast<int32_t>(label.size()), 18, label, kSeasonalRed);
      w.Add("Year_" + std::to_string(n), SeasonalPicture(plate));
    }
  }
  // The lanterns, the sparks and the gifts.
  w.Add("glt001", SeasonalPicture(SeasonalLantern(kSeasonalRed)));
  w.Add("glt002", SeasonalPicture(SeasonalLantern(0xFC00)));
  w.Add("cfr001", SeasonalPicture(SeasonalSparkSheet(7)));
  w.Add("cfr002", SeasonalPicture(SeasonalSparkSheet(9)));
  w.Add("fre012", SeasonalPicture(SeasonalFirework(36, 35, 0xF904)));
  w.Add("fre013", SeasonalPicture(SeasonalFirework(20, 22, 0xFE60)));
  w.Add("fre015", SeasonalPicture(SeasonalFirework(20, 20, 0x27E4)));
  w.Add("fre014", SeasonalPicture(SeasonalFirework(20, 30, 0x07FF)));
  w.Add("fre011", SeasonalPicture(SeasonalFirework(42, 41, 0xF81F)));
  w.Add("rmo001", SeasonalPicture(SeasonalGift(35, 25, kSeasonalRed, false)));
  w.Add("rmo003", SeasonalPicture(SeasonalGift(75, 30, 0xFC00, false)));
  w.Add("rmo002", SeasonalPicture(SeasonalGift(100, 65, kSeasonalDarkRed, false)));
  w.Add("wpa001", SeasonalPicture(SeasonalGift(20, 24, kLookGold, true)));
  w.Add("wpa002", SeasonalPicture(SeasonalGift(23, 20, 0xC618, true)));
  w.Add("wpa003", SeasonalPicture(SeasonalGift(23, 20, 0xFF2C, true)));
  {
    PictureCanvas big(64, 64);
    big.Disc(32, 34, 28, kSeasonalRed);
    big.Disc(32, 34, 18, kLookGold);
    big.Box(28, 0, 36, 8, kLookWood);
    w.Add("ThreeF", SeasonalPicture(big));
  }
  w.WriteFileKeeping(platform::ResolvePath(root, "pic\\menu9.mrg"));
}

RegisterFamily seasonalPictures("seasonal_pictures", WriteSeasonalPictures);

}  // namespace

}  // namespace gendata
