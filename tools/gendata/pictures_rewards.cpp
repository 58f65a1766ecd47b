// Sample pictures of the reward windows, merged into the ninth menu archive
// after the interface family wrote it: the lottery word gift window, its
// arrows and reset button; the card-set window's panels, frames, card
// places, marks, search box and buttons with its scroll parts; the word
// trade window's list face, money box and trade buttons.
#include <string>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace gendata {

namespace {

constexpr uint16_t kRewardsNight = 0x18E7;
constexpr uint16_t kRewardsJade = 0x2C8A;
constexpr uint16_t kRewardsRed = 0xB000;

datawriter::Bytes RewardsPicture(const PictureCanvas& c) { return datawriter::MenuPicture(c.w, c.h, c.px); }

PictureCanvas RewardsPanel(int32_t w, int32_t h, uint16_t fill, uint16_t trim) {
  PictureCanvas c(w, h);
  c.Box(0, 0, w, h, fill);
  c.Frame(0, 0, w, h, kLookInk);
  c.Frame(3, 3, w - 3, h - 3, trim);
  return c;
}

// A strip of two button frames, the second lit, with the label in each.
PictureCanvas RewardsButton(int32_t w, int32_t h, const std::string& label, uint16_t fill) {
  PictureCanvas c(2 * w, h);
  for (int32_t f = 0; f < 2; ++f) {
    const int32_t x0 = f * w;
    c.Box(x0, 0, x0 + w, h, f ? kLookGold : fill);
    c.Frame(x0, 0, x0 + w, h, kLookInk);
    c.Frame(x0 + 2, 2, x0 + w - 2, h - 2, f ? fill : kLookGold);
    c.Text(x0 + w / 2 - 4 * static_cast<int32_t>(label.size()), h / 2 - 7, label, f ? kLookInk : 0xFFFF);
  }
  return c;
}

// Two frames of a small arrow, pointing up or down.
PictureCanvas RewardsArrow(int32_t w, int32_t h, bool up) {
  PictureCanvas c(2 * w, h);
  for (int32_t f = 0; f < 2; ++f)
    for (int32_t row = 0; row < h - 4; ++row) {
      const int32_t half = (up ? row : h - 5 - row) / 2;
      for (int32_t x = w / 2 - half; x <= w / 2 + half; ++x) c.Set(f * w + x, row + 2, f ? kLookGold : 0xFFFF);
    }
  return c;
}

// Two frames of a small arrow pointing left or right.
PictureCanvas RewardsSideArrow(int32_t w, int32_t h, bool left) {
  PictureCanvas c(2 * w, h);
  for (int32_t f = 0; f < 2; ++f)
    for (int32_t col = 0; col < w - 4; ++col) {
      const int32_t half = (left ? col : w - 5 - col) / 2;
      for (int32_t y = h / 2 - half; y <= h / 2 + half; ++y) c.Set(f * w + col + 2, y, f ? kLookGold : 0xFFFF);
    }
  return c;
}

void WriteRewardsPictures(const std::string& root) {
  datawriter::MrgWriter w;
  // The lottery word gift window.
  {
    PictureCanvas gift = RewardsPanel(450, 468, kRewardsNight, kLookGold);
    gift.Box(25, 55, 290, 330, kRewardsJade);
    gift.Frame(25, 55, 290, 330, kLookGold);
    gift.Box(300, 45, 445, 440, 0x0000);
    gift.Frame(300, 45, 445, 440, kLookGold);
    w.Add("lottery1", RewardsPicture(gift));
  }
  w.Add("lottery3", RewardsPicture(RewardsArrow(11, 11, false)));
  w.Add("lottery4", RewardsPicture(RewardsSideArrow(18, 16, true)));
  w.Add("lottery5", RewardsPicture(RewardsSideArrow(18, 16, false)));
  w.Add("ctg005", RewardsPicture(RewardsButton(97, 30, "RESET", kLookWood)));
  // The card-set window.
  w.Add("Card_BG", RewardsPicture(RewardsPanel(700, 500, kRewardsNight, kLookGold)));
  {
    PictureCanvas band(680, 70);
    band.Box(0, 0, 680, 70, kLookWood);
    band.Frame(0, 0, 680, 70, kLookGold);
    band.Text(300, 28, "CARDS", kLookGold);
    w.Add("Card_Br1", RewardsPicture(band));
  }
  w.Add("Card_F1", RewardsPicture(RewardsPanel(280, 310, 0x0000, kLookWoodLight)));
  w.Add("Card_F2", RewardsPicture(RewardsPanel(380, 225, 0x0000, kLookWoodLight)));
  w.Add("Card_F3", RewardsPicture(RewardsPanel(380, 355, 0x0000, kLookWoodLight)));
  w.Add("Card_br3", RewardsPicture(RewardsPanel(125, 125, kLookWood, kLookGold)));
  w.Add("Box001", RewardsPicture(RewardsPanel(42, 42, kLookStone, kLookInk)));
  w.Add("Card_R1", RewardsPicture(RewardsPanel(42, 42, kRewardsJade, kLookGold)));
  w.Add("Card_R2", RewardsPicture(RewardsPanel(42, 42, kLookStone, kLookInk)));
  {
    PictureCanvas coin(36, 36);
    coin.Disc(18, 18, 15, kLookGold);
    coin.Disc(18, 18, 9, kLookWood);
    w.Add("Card_ic1", RewardsPicture(coin));
    PictureCanvas tick(16, 16);
    for (int32_t i = 0; i < 5; ++i) tick.Box(2 + i, 8 + i, 4 + i, 10 + i, 0x07E0);
    for (int32_t i = 0; i < 9; ++i) tick.Box(6 + i, 12 - i, 8 + i, 14 - i, 0x07E0);
    w.Add("Card_Tk", RewardsPicture(tick));
    PictureCanvas stamp(60, 30);
    stamp.Frame(0, 0, 60, 30, kRewardsRed);
    stamp.Frame(2, 2, 58, 28, kRewardsRed);
    stamp.Text(14, 8, "DONE", kRewardsRed);
    w.Add("Card_R3", RewardsPicture(stamp));
  }
  w.Add("Card_Br2", RewardsPicture(RewardsPanel(248, 34, 0x0000, kLookWoodLight)));
  w.Add("Card_b1", RewardsPicture(RewardsButton(34, 34, "?", kLookWood)));
  w.Add("Card_b3", RewardsPicture(RewardsButton(114, 35, "SETS", kLookWood)));
  w.Add("Card_b4", RewardsPicture(RewardsButton(114, 35, "BONUS", kLookWood)));
  w.Add("Card_b5", RewardsPicture(RewardsButton(126, 35, "CLAIM", kRewardsRed)));
  w.Add("scr077", RewardsPicture(RewardsArrow(27, 29, false)));
  w.Add("scr078", RewardsPicture(RewardsArrow(27, 28, true)));
  {
    PictureCanvas track(27, 270);
    track.Box(8, 0, 19, 270, kLookWood);
    track.Frame(8, 0, 19, 270, kLookInk);
    w.Add("scr079", RewardsPicture(track));
  }
  // The word trade window.
  w.Add("clrball4", RewardsPicture(RewardsPanel(181, 201, 0xDEDB, kLookWoodLight)));
  w.Add("clrball5", RewardsPicture(RewardsPanel(180, 26, kLookPaper, kLookGold)));
  w.Add("clrball1", RewardsPicture(RewardsButton(70, 30, "TRADE", kRewardsJade)));
  w.Add("clrball2", RewardsPicture(RewardsButton(70, 30, "TRADE", kRewardsJade)));
  w.WriteFileKeeping(platform::ResolvePath(root, "pic\\menu9.mrg"));
}

RegisterFamily rewardsPictures("rewards_pictures", WriteRewardsPictures);

}  // namespace
}  // namespace gendata
