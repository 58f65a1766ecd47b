// The pictures of the auction house, the escort agency's windows and the
// stored-value card market: window backgrounds and button strips (two
// state frames side by side), each with its simplified form where the
// windows use one.
#include "pictures_samples.h"

#include "pictures_look.h"

namespace gendata {

namespace {

// The auction house's face: a wooden frame round four recessed columns, one
// for each channel, under the channels' titles; the texts the window draws
// (item, count, bidder, countdown, price, upcoming items) fall inside them.
std::vector<uint16_t> AuctionFace() {
  constexpr int32_t kW = 800, kH = 548;
  std::vector<uint16_t> px(static_cast<size_t>(kW) * kH, 0);
  LookWindow(px, kW, kH, 0, 0, kW, kH, LookTexture::Wood, LookTexture::Stone, 12);
  LookText(px, kW, kH, (kW - LookTextWidth("拍卖行")) / 2, 24, "拍卖行", kLookGold, kLookInk);
  const char* const titles[4] = {"一号拍台", "二号拍台", "三号拍台", "四号拍台"};
  for (int32_t c = 0; c < 4; ++c) {
    const int32_t left = 105 + 167 * c;
    LookInset(px, kW, kH, left, 60, 158, 354);
    // A dark face: the window writes white, yellow, red and blue on it.
    const uint16_t face = LookScale(kLookStone, 0.35f);
    for (int32_t y = 62; y < 412; ++y)
      for (int32_t x = left + 2; x < left + 156; ++x) px[static_cast<size_t>(y) * kW + x] = face;
    // The numbers are named where the row leaves room before them: the
    // count (drawn from 132 + 168 c), the lowest bid (150 + 165 c) and the
    // price (right-aligned to 258 + 167 c).
    LookText(px, kW, kH, left + 6, 187, "数", kLookGold, 0);
    // The count is written in dark blue: a parchment well behind it.
    for (int32_t y = 185; y < 204; ++y)
      for (int32_t x = 130 + 168 * c; x < 130 + 168 * c + 44; ++x) px[static_cast<size_t>(y) * kW + x] = kLookPaper;
    LookText(px, kW, kH, left + 6, 238, "底价", kLookGold, 0);
    LookText(px, kW, kH, left + 6, 262, "现价", kLookGold, 0);
    // The titles stand above the columns, clear of the notice ticker's line
    // (screen rows 74 to 89), which is drawn over every window.
    LookText(px, kW, kH, left + (158 - LookTextWidth(titles[c])) / 2, 42, titles[c], kLookGold, kLookInk);
    LookInset(px, kW, kH, left + 60, 93, 42, 42);  // the sale item's picture
  }
  return px;
}

// The channels' bid and sell buttons (two frames of 60 x 24), the confirm
// and cancel buttons (two frames of 56 x 30) that the batch window shares
// with many other windows, and the small OK and cancel buttons (two frames
// of 48 x 20) of the code, question and quantity boxes.
struct AuctionButton {
  const char* name;
  int32_t width, height;
  const char* caption;
};
constexpr AuctionButton kAuctionButtons[] = {
    {"saf003", 120, 24, "出价"}, {"saf004", 120, 24, "拍卖"}, {"saf001", 112, 30, "确定"}, {"saf002", 112, 30, "取消"},
    {"flw002", 96, 20, "确定"},  {"flw003", 96, 20, "取消"}};

const AuctionButton* AuctionButtonOf(const std::string& base) {
  for (const AuctionButton& b : kAuctionButtons)
    if (base == b.name) return &b;
  return nullptr;
}

// The item windows' face (the batch selection, and the organisations'
// donation window): a wooden frame round a paper face.
std::vector<uint16_t> ItemWindowFace(int32_t w, int32_t h) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  LookWindow(px, w, h, 0, 0, w, h, LookTexture::Wood, LookTexture::Paper, 12);
  return px;
}

// The name without the simplified mode's "s".
std::string AuctionBase(const std::string& name) {
  std::string base = name;
  if (base.size() == 7 && base.back() == 's') base.pop_back();
  return base;
}

}  // namespace

bool IsAuctionPicture(const std::string& name, int32_t width, int32_t height) {
  const std::string base = AuctionBase(name);
  if (base == "Frm008") return width == 800 && height == 548;
  if (name == "ivt001") return width == 549 && height == 435;
  const AuctionButton* b = AuctionButtonOf(base);
  return b && width == b->width && height == b->height;
}

std::vector<uint16_t> DrawAuctionPicture(const std::string& name) {
  const std::string base = AuctionBase(name);
  if (base == "Frm008") return AuctionFace();
  if (name == "ivt001") return ItemWindowFace(549, 435);
  if (const AuctionButton* b = AuctionButtonOf(base)) return LookButton(b->width, b->height, b->caption, 2);
  return {};
}

void AddAuctionPictures(std::vector<SamplePicture>& menu) {
  const SamplePicture withSimplified[] = {
      {"Frm008", 800, 548}, {"saf003", 120, 24}, {"saf004", 120, 24}, {"flw002", 96, 20}, {"flw003", 96, 20},
  };
  for (const SamplePicture& p : withSimplified) {
    menu.push_back(p);
    menu.push_back({p.name + "s", p.width, p.height});
  }
  const SamplePicture plain[] = {
      {"add012", 250, 180}, {"ivt001", 549, 435}, {"cser_1", 500, 450}, {"cser_2", 15, 27}, {"cser_3", 100, 40},
      {"Life07", 100, 20},  {"get001", 411, 368}, {"get002", 100, 20}, 
      {"cwugon26", 198, 32},
  };
  for (const SamplePicture& p : plain) menu.push_back(p);
}

}  // namespace gendata
