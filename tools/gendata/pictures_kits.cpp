// Sample pictures of the amusement widget kits: the message box, list and
// choice panels, their buttons, arrows, tracks and thumbs (drawn in the
// look's palette into the first menu archive), the background of the frame
// animation window (pic\DrelGame4.mrg) and the two frame sequences of that
// window (240 x 180 JPEG frames in pic\smlanti.mrg: a gold ball rolling over
// a wooded hill at dusk; the text frames carry a paper banner).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_kits.h"
#include "gendata/pictures_look.h"
#include "gendata/pictures_samples.h"
#include "platform/paths.h"

namespace gendata {

namespace {

using Kind = KitKind;

// Names that other families already draw (yes001 and yes002, which the
// archive's case-blind names also give for Yes001 and Yes002; crt007, ash011,
// scr005, cwugon8, cwugon9, cwugon21..24, cwugon26) are not repeated.
const std::vector<KitPicture>& KitPictures() {
  static const std::vector<KitPicture> pictures = {
      {"add004", 196, 144, Kind::Panel, 1, ""},   {"add014", 316, 288, Kind::Panel, 1, ""},
      // The question and choice boxes shared by most windows.
      {"add009", 194, 133, Kind::Panel, 1, ""},
      {"add001", 194, 195, Kind::Paper, 1, ""},   {"ash002", 254, 240, Kind::Panel, 1, ""},
      {"Pelk001", 140, 199, Kind::Paper, 1, ""},  {"lote02", 263, 312, Kind::Paper, 1, ""},
      {"ivt005", 34, 20, Kind::Down, 2, ""},      {"cls002", 32, 16, Kind::Close, 2, ""},
      {"scr007", 24, 12, Kind::Up, 2, ""},        {"scr008", 24, 12, Kind::Down, 2, ""},
      {"ash013", 24, 12, Kind::Up, 2, ""},        {"ash014", 24, 12, Kind::Down, 2, ""},
      {"scr004", 10, 296, Kind::Track, 1, ""},    {"tel006", 10, 10, Kind::Thumb, 1, ""},
      {"yes003", 150, 32, Kind::Editor, 1, ""},
      // The shop windows: the NPC shop, the materials window and the shop
      // of war kind 19, their buttons and tabs (two frames each). Buy003 is
      // also the cancel, refuse and give-up button of the stall, the wedding,
      // the proposal, the child menu and the stitch quiz: 取消 reads right
      // in all of them, and in the shop it takes the choices back.
      {"buy001", 737, 408, Kind::Panel, 1, ""},   {"buy001s", 737, 408, Kind::Panel, 1, ""},
      {"Buy002", 112, 30, Kind::Button, 2, "确定"}, {"Buy003", 112, 30, Kind::Button, 2, "取消"},
      {"Buy004", 112, 30, Kind::Tab, 2, "买入"},    {"Buy004s", 112, 30, Kind::Tab, 2, "买入"},
      {"Buy005", 112, 30, Kind::Tab, 2, "卖出"},    {"Buy005s", 112, 30, Kind::Tab, 2, "卖出"},
      {"add010", 260, 350, Kind::Panel, 1, ""},   {"psn001", 363, 483, Kind::Panel, 1, ""},
      // The backgrounds of the shared list window's pages, among them the
      // choice window's board (also the art setting window's), the large
      // question box and the tall board of the special and sect windows.
      {"cwugon1", 274, 184, Kind::Panel, 1, ""},  {"cwugon7", 180, 264, Kind::Panel, 1, ""},
      {"cwugon2", 295, 326, Kind::Panel, 1, ""},  {"cwugon2s", 295, 326, Kind::Panel, 1, ""},
      {"add002", 254, 240, Kind::Panel, 1, ""},   {"add002s", 254, 240, Kind::Panel, 1, ""},
      {"ash004", 300, 400, Kind::Panel, 1, ""},   {"ash004s", 300, 400, Kind::Panel, 1, ""},
      {"lote06", 570, 449, Kind::Panel, 1, ""},
      // Wide enough for the bank's withdrawal window, whose corner close
      // stands 376 to 392 pixels in and whose footer ends 384 pixels in.
      {"get003", 400, 411, Kind::Panel, 1, ""},   {"sghost01", 500, 379, Kind::Panel, 1, ""},
      {"amuse21", 353, 217, Kind::Panel, 1, ""},
      // The wish editor's board and its two pictures, the wish reader's
      // card.
      {"org016", 353, 217, Kind::Paper, 1, ""},      {"org016s", 353, 217, Kind::Paper, 1, ""},
      {"wish1", 70, 30, Kind::Paper, 1, ""},         {"wish2", 160, 30, Kind::Paper, 1, ""},
      {"wish3", 160, 30, Kind::Paper, 1, ""},        {"Beatify", 376, 251, Kind::Paper, 1, ""},
      // The house stalls' windows and the purchase stall's quantity window,
      // the buyer's buttons and the plot's buy question.
      {"home10", 571, 418, Kind::Panel, 1, ""},   {"home11", 625, 414, Kind::Panel, 1, ""},
      {"home12", 629, 417, Kind::Panel, 1, ""},   {"home13", 192, 192, Kind::Panel, 1, ""},
      {"home13s", 192, 192, Kind::Panel, 1, ""},  {"add006", 238, 150, Kind::Panel, 1, ""},
      {"pad015", 152, 30, Kind::Button, 2, "确定"}, {"pad016", 152, 30, Kind::Button, 2, "取消"},
      // The stalls' frames: home20 around the price column of the owner's
      // and the buyer's lists, home19 around the buyer's basket and total.
      {"home19", 200, 290, Kind::Outline, 1, ""}, {"home20", 60, 250, Kind::Outline, 1, ""},
      // The confession wall's pop-up of a whole confession.
      {"add007", 254, 300, Kind::Panel, 1, ""},
      // The organisations' war news title, the siege slots' pop-up and the
      // poison pairing's picture and tabs.
      {"alf004", 360, 40, Kind::Button, 1, "组织战况"}, {"alf004s", 360, 40, Kind::Button, 1, "组织战况"},
      {"org009", 105, 109, Kind::Paper, 1, ""},
      {"psn002", 180, 60, Kind::Paper, 1, ""},        {"psn002s", 180, 60, Kind::Paper, 1, ""},
      {"psn003", 112, 20, Kind::Button, 2, "暗器"},   {"psn003s", 112, 20, Kind::Button, 2, "暗器"},
      {"psn004", 112, 20, Kind::Button, 2, "兵器"},   {"psn004s", 112, 20, Kind::Button, 2, "兵器"},
      {"psn005", 112, 20, Kind::Button, 2, "毒药"},   {"psn005s", 112, 20, Kind::Button, 2, "毒药"},
      {"psn006", 112, 20, Kind::Button, 2, "毒物"},   {"psn006s", 112, 20, Kind::Button, 2, "毒物"},
      // The player-founded sect's windows: the item and value frames, the
      // status window's board and list panels, the records' note box and
      // the punishment kinds' pop-up.
      {"myteam06", 176, 24, Kind::Button, 2, ""},     {"teach01", 750, 408, Kind::Panel, 1, ""},
      {"teach07", 270, 214, Kind::Paper, 1, ""},      {"teach04", 285, 93, Kind::Paper, 1, ""},
      {"cwugon6", 134, 118, Kind::Paper, 1, ""},
      // The boards of the rules windows (both forms) and of the jail list,
      // the practice and effect lists and the channel colours.
      {"org001", 692, 500, Kind::Panel, 1, ""},       {"org001s", 692, 500, Kind::Panel, 1, ""},
      {"add011", 290, 300, Kind::Panel, 1, ""},
      // The top-ten board; the skill removal window with its check boxes
      // (unmarked and marked cells), button, tabs and arrows; the rebirth
      // window; the little ghost's backdrop, hunger bar and food backdrop.
      {"ten001", 735, 407, Kind::Panel, 1, ""},
      {"skl001", 400, 345, Kind::Panel, 1, ""},       {"skl001s", 400, 345, Kind::Panel, 1, ""},
      {"Skl007", 22, 12, Kind::Button, 2, ""},
      {"Skl004", 96, 20, Kind::Button, 2, "删除"},   {"Skl004s", 96, 20, Kind::Button, 2, "删除"},
      {"skl002", 160, 20, Kind::Button, 2, "生活技能"}, {"skl002s", 160, 20, Kind::Button, 2, "生活技能"},
      {"Skl003", 160, 20, Kind::Button, 2, "武功技能"}, {"Skl003s", 160, 20, Kind::Button, 2, "武功技能"},
      {"bok003", 24, 12, Kind::Up, 2, ""},            {"bok004", 24, 12, Kind::Down, 2, ""},
      // The mail writing window's send, close and saved-mail buttons; the
      // reading window's reply button.
      {"bok007", 96, 20, Kind::Button, 2, "寄出"},    {"bok007s", 96, 20, Kind::Button, 2, "寄出"},
      {"bok002", 96, 20, Kind::Button, 2, "关闭"},    {"bok002s", 96, 20, Kind::Button, 2, "关闭"},
      {"rea001", 96, 20, Kind::Button, 2, "存档"},    {"rea001s", 96, 20, Kind::Button, 2, "存档"},
      {"bok001", 96, 20, Kind::Button, 2, "回信"},    {"bok001s", 96, 20, Kind::Button, 2, "回信"},
      {"bne001", 411, 368, Kind::Panel, 1, ""},
      {"sghost02", 130, 155, Kind::Paper, 1, ""},     {"sghost04", 167, 22, Kind::Thumb, 1, ""},
      {"market03", 232, 168, Kind::Paper, 1, ""},
      // The building window's mode buttons (two frames each) and, on the
      // headquarters yards, its save and load buttons.
      {"Pelk002", 114, 20, Kind::Button, 2, "确定"},  {"Pelk002s", 114, 20, Kind::Button, 2, "确定"},
      {"Pelk003", 114, 20, Kind::Button, 2, "复原"},  {"Pelk003s", 114, 20, Kind::Button, 2, "复原"},
      {"Pelk004", 114, 20, Kind::Button, 2, "拆除"},  {"Pelk004s", 114, 20, Kind::Button, 2, "拆除"},
      {"Pelk005", 114, 20, Kind::Button, 2, "移动"},  {"Pelk005s", 114, 20, Kind::Button, 2, "移动"},
      {"Pelk006", 260, 20, Kind::Button, 2, "格线"},  {"Pelk006s", 260, 20, Kind::Button, 2, "格线"},
      {"Btn_AR", 114, 20, Kind::Button, 2, "储存"},   {"Btn_ARS", 114, 20, Kind::Button, 2, "储存"},
      {"Btn_AL", 114, 20, Kind::Button, 2, "读取"},   {"Btn_ALS", 114, 20, Kind::Button, 2, "读取"},
      // The self-made art windows: the joint setting board (also the
      // super storage window's) with the two makers' name plates, the next
      // buttons of the setting windows, the light bar's sound replay and
      // preview buttons with the grid's cell frame, the light screen's
      // backdrop and its title (traditional half over simplified half),
      // and the preview's panel with its replay and close buttons.
      {"cwugon3", 520, 361, Kind::Panel, 1, ""},
      {"cwugon25", 192, 36, Kind::Plate, 1, ""},      {"cwugon16", 192, 36, Kind::Plate, 1, ""},
      {"cwugon11", 180, 25, Kind::Button, 2, "下一步"}, {"cwugon12", 180, 25, Kind::Button, 2, "下一步"},
      {"cwugon17", 180, 25, Kind::Button, 2, "重播音效"}, {"cwugon18", 180, 25, Kind::Button, 2, "重播音效"},
      {"cwugon13", 180, 25, Kind::Button, 2, "效果预览"}, {"cwugon14", 180, 25, Kind::Button, 2, "效果预览"},
      {"cwugon28", 82, 82, Kind::Outline, 1, ""},
      {"cwugon", 800, 600, Kind::Panel, 1, ""},
      {"cwtitle", 294, 120, Kind::Title, 2, "自创武功光影"},
      {"cwugon5", 200, 70, Kind::Panel, 1, ""},
      {"cwugon10", 180, 25, Kind::Button, 2, "重新播放"},
      {"cwugon19", 100, 25, Kind::Button, 2, "关闭"},  {"cwugon20", 100, 25, Kind::Button, 2, "关闭"},
  };
  static const std::vector<KitPicture> all = [] {
    std::vector<KitPicture> out = pictures;
    const std::vector<KitPicture>& more = FeatureWindowKitPictures();
    out.insert(out.end(), more.begin(), more.end());
    return out;
  }();
  return all;
}

// The boards whose windows write white, yellow and green words on them (the
// shop's money and totals, the item tooltip, the storage and chest lists)
// have a dark face; the others keep the parchment for their dark words.
constexpr uint16_t kDarkBoard = 0x3943;
bool HasDarkFace(const std::string& name) {
  return name == "buy001" || name == "buy001s" || name == "add014" || name == "get003";
}

// The shop's words: a label over each of its three grids and a labelled
// dark well behind each of its two amounts (the total at 343, 74 and the
// money at 154, 324, 100 x 16, right-aligned).
void ShopWords(PictureCanvas& c) {
  struct Word {
    int32_t x, y;
    const char* text;
  };
  for (const Word& w : {Word{72, 108, "身上物品"}, Word{320, 108, "商店货物"}, Word{572, 51, "交易篮"}})
    c.Text(w.x, w.y, w.text, kLookGold);
  for (const Word& w : {Word{343, 74, "总价"}, Word{154, 324, "金钱"}}) {
    c.Box(w.x - 2, w.y - 2, w.x + 102, w.y + 18, kLookInk);
    c.Frame(w.x - 3, w.y - 3, w.x + 103, w.y + 19, kLookGold);
    c.Text(w.x - 8 - LookTextWidth(w.text), w.y, w.text, kLookGold);
  }
}

// The mail-writing window's words: the recipient's and the title's before
// their lines (editors at 89, 31 and 89, 63, 20 high, drawn over the face),
// each line framed, and the body's over its memo (at 32, 101).
void MailWords(PictureCanvas& c) {
  struct Line {
    int32_t x, y, w, h;
    const char* text;
  };
  for (const Line& l : {Line{89, 31, 128, 20, "收件人"}, Line{89, 63, 155, 20, "标题"}}) {
    c.Frame(l.x - 2, l.y - 1, l.x + l.w + 2, l.y + l.h + 1, kLookWood);
    c.Text(l.x - 8 - LookTextWidth(l.text), l.y + 2, l.text, kLookInk);
  }
  c.Text(32, 83, "内容", kLookInk);
}

// A wood grain: light and dark bands that wander with the row.
uint16_t Grain(int32_t x, int32_t y) {
  const int band = static_cast<int>(std::lround(4 * std::sin(y * 0.21) + x * 0.35)) % 7;
  return band < 2 ? kLookWoodLight : kLookWood;
}

std::vector<uint16_t> Draw(const KitPicture& p) {
  PictureCanvas c(p.width, p.height);
  const int32_t fw = p.width / p.frames;
  switch (p.kind) {
    case Kind::Panel:
      for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) c.Set(x, y, Grain(x, y));
      c.Frame(0, 0, p.width, p.height, kLookInk);
      c.Frame(1, 1, p.width - 1, p.height - 1, kLookGold);
      c.Box(8, 8, p.width - 8, p.height - 8, HasDarkFace(p.name) ? kDarkBoard : kLookPaper);
      c.Frame(7, 7, p.width - 7, p.height - 7, kLookInk);
      if (std::string(p.name).rfind("buy001", 0) == 0) {
        // The shop's cells: the bag and the goods (5 x 4), the basket
        // (2 x 6), and the tracks of the two lists' scroll buttons.
        auto cell = [&c](int32_t x, int32_t y, int32_t w, int32_t h) {
          c.Box(x, y, x + w, y + h, kLookInk);
          c.Frame(x - 1, y - 1, x + w + 1, y + h + 1, kLookWood);
        };
        for (int32_t r = 0; r < 4; ++r)
          for (int32_t col = 0; col < 5; ++col) {
            cell(72 + 40 * col, 128 + 40 * r, 36, 36);
            cell(320 + 40 * col, 128 + 40 * r, 36, 36);
          }
        for (int32_t r = 0; r < 6; ++r)
          for (int32_t col = 0; col < 2; ++col) cell(572 + 40 * col, 71 + 40 * r, 36, 36);
        for (int32_t x : {277, 525}) cell(x, 129, 18, 159);
        ShopWords(c);
      }
      if (std::string(p.name).rfind("bok006", 0) == 0) MailWords(c);
      if (std::string(p.name) == "cwugon") {
        // The light screen: dark wells behind the four slots and the grid's
        // sixteen cells, where the lights glow.
        auto well = [&c](int32_t x, int32_t y) {
          c.Box(x - 2, y - 2, x + 82, y + 82, kLookGold);
          c.Box(x, y, x + 80, y + 80, kLookInk);
        };
        for (int32_t k = 0; k < 4; ++k) well(120 + 160 * k, 98);
        for (int32_t i = 0; i < 16; ++i) well(66 + 84 * (i % 8), i < 8 ? 204 : 288);
      }
      break;
    case Kind::Paper:
      c.Box(0, 0, p.width, p.height, kLookPaper);
      c.Frame(0, 0, p.width, p.height, kLookWood);
      c.Frame(1, 1, p.width - 1, p.height - 1, kLookWoodLight);
      break;
    case Kind::Plate:
      // A name plate: paper in a wood band with a gold trim.
      c.Box(0, 0, p.width, p.height, kLookWood);
      c.Frame(0, 0, p.width, p.height, kLookInk);
      c.Frame(2, 2, p.width - 2, p.height - 2, kLookGold);
      c.Box(4, 4, p.width - 4, p.height - 4, kLookPaper);
      break;
    case Kind::Outline:
      // A frame around a cell; its inside stays transparent.
      c.Frame(0, 0, p.width, p.height, kLookInk);
      c.Frame(1, 1, p.width - 1, p.height - 1, kLookGold);
      c.Frame(2, 2, p.width - 2, p.height - 2, kLookGold);
      break;
    case Kind::Title:
      // Halves stacked from the top, the caption centred on a wood band.
      for (int f = 0; f < p.frames; ++f) {
        const int32_t hh = p.height / p.frames, y0 = f * hh;
        c.Box(0, y0 + 8, p.width, y0 + hh - 8, kLookWood);
        c.Frame(0, y0 + 8, p.width, y0 + hh - 8, kLookInk);
        c.Frame(2, y0 + 10, p.width - 2, y0 + hh - 10, kLookGold);
        c.Text((p.width - LookTextWidth(p.caption)) / 2, y0 + (hh - 15) / 2, p.caption, kLookGold);
      }
      break;
    case Kind::Editor:
      c.Box(0, 4, p.width, p.height - 4, kLookInk);
      c.Frame(0, 4, p.width, p.height - 4, kLookStone);
      break;
    case Kind::Track:
      c.Box(2, 0, p.width - 2, p.height, kLookStone);
      c.Frame(2, 0, p.width - 2, p.height, kLookInk);
      c.Box(0, p.height - 10, p.width, p.height, kLookWood);  // the bar's bottom end
      break;
    case Kind::Thumb:
      c.Box(0, 0, p.width, p.height, kLookGold);
      c.Frame(0, 0, p.width, p.height, kLookInk);
      break;
    default:
      for (int f = 0; f < p.frames; ++f) {
        const int32_t x0 = f * fw;
        // Frames: normal, pressed (darker), and for three frames a hover look.
        // A tab's pressed frame (the page shown) is gold, plainly apart from
        // the other tab's wood.
        const bool tab = p.kind == Kind::Tab;
        const uint16_t face = f == 1 ? (tab ? kLookGold : kLookWood) : f == 2 ? kLookGold : kLookWoodLight;
        c.Box(x0, 0, x0 + fw, p.height, face);
        c.Frame(x0, 0, x0 + fw, p.height, kLookInk);
        const int32_t cx = x0 + fw / 2, cy = p.height / 2, r = std::min(fw, p.height) / 2 - 2;
        for (int32_t d = 0; d <= r; ++d)
          for (int32_t i = -d; i <= d; ++i) {
            if (p.kind == Kind::Up) c.Set(cx + i, cy - r / 2 + d, kLookInk);
            if (p.kind == Kind::Down) c.Set(cx + i, cy + r / 2 - d, kLookInk);
          }
        if (p.kind == Kind::Close)
          for (int32_t d = -r; d <= r; ++d) c.Set(cx + d, cy + d, kLookInk), c.Set(cx + d, cy - d, kLookInk);
        if (p.kind == Kind::Button || tab) c.Text(cx - LookTextWidth(p.caption) / 2, (p.height - 15) / 2 + 1, p.caption, kLookInk);
      }
      break;
  }
  return c.px;
}

// The animation window's frame: palettised (0 transparent).
datawriter::Bytes AnimationBackground() {
  constexpr int32_t w = 254, h = 194;
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 2);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const bool trim = x == 3 || y == 3 || x == w - 4 || y == h - 4;
      indices[static_cast<size_t>(y) * w + x] = edge ? 1 : trim ? 3 : (x + y) % 9 < 3 ? 4 : 2;
    }
  return datawriter::RlePicture(w, h, 0, 0, {0, kLookInk, kLookWood, kLookGold, kLookWoodLight}, indices);
}

uint8_t Channel(uint16_t c, int shift, int bits) {
  const int v = (c >> shift) & ((1 << bits) - 1);
  return static_cast<uint8_t>(v * 255 / ((1 << bits) - 1));
}

// One frame: t runs 0..1 over the sequence; banner text on text frames.
datawriter::Bytes AnimationFrame(double t, int sequence, const std::string& banner) {
  constexpr int32_t w = 240, h = 180;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  const double ballX = 20 + t * 200, ballY = 110 - 60 * std::fabs(std::sin(t * 3.14159 * (sequence == 0 ? 3 : 4)));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t r = static_cast<uint8_t>(40 + y * 0.6), g = static_cast<uint8_t>(30 + y * 0.3), b = static_cast<uint8_t>(90 - y * 0.2);
      const double hill = 130 + 18 * std::sin(x * 0.03 + sequence);
      if (y > hill) r = 40, g = static_cast<uint8_t>(70 + (x * 7 + y * 3) % 20), b = 30;
      const double dx = x - ballX, dy = y - ballY;
      if (dx * dx + dy * dy < 14 * 14) r = Channel(kLookGold, 11, 5), g = Channel(kLookGold, 5, 6), b = Channel(kLookGold, 0, 5);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = r, p[1] = g, p[2] = b;
    }
  if (!banner.empty()) {
    const int32_t tw = LookTextWidth(banner), x0 = (w - tw) / 2, y0 = 20;
    for (int32_t y = y0 - 4; y < y0 + 19; ++y)
      for (int32_t x = x0 - 8; x < x0 + tw + 8; ++x) {
        uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        p[0] = Channel(kLookPaper, 11, 5), p[1] = Channel(kLookPaper, 5, 6), p[2] = Channel(kLookPaper, 0, 5);
      }
    const std::vector<uint8_t> mask = LookTextMask(banner);
    for (int32_t j = 0; j < 15; ++j)
      for (int32_t i = 0; i < tw; ++i)
        if (mask[static_cast<size_t>(j) * tw + i]) {
          uint8_t* p = &rgb[(static_cast<size_t>(y0 + j) * w + x0 + i) * 3];
          p[0] = 20, p[1] = 20, p[2] = 30;
        }
  }
  return datawriter::JpegPicture(w, h, rgb, datawriter::JpegColour::Rgb, 80);
}

void WriteKitArchives(const std::string& root) {
  datawriter::MrgWriter game;
  game.Add("antibg", AnimationBackground());
  game.WriteFileKeeping(platform::ResolvePath(root, "pic\\DrelGame4.mrg"));

  datawriter::MrgWriter frames;
  char name[16];
  for (int k = 1; k <= 157; ++k) {
    std::snprintf(name, sizeof name, "T10%03d", k);
    const bool text = k >= 40 && k <= 48;
    frames.Add(name, AnimationFrame(k / 157.0, 0, text ? "新春快乐" : ""));  // the traditional-text frame
    if (text) frames.Add("G100" + std::to_string(k), AnimationFrame(k / 157.0, 0, "新春快乐"));
  }
  for (int k = 1; k <= 239; ++k) {
    std::snprintf(name, sizeof name, "T20%03d", k);
    frames.Add(name, AnimationFrame(k / 239.0, 1, k == 235 ? "门派兴旺" : ""));
    if (k == 235) frames.Add("G20235", AnimationFrame(k / 239.0, 1, "门派兴旺"));
  }
  frames.WriteFile(platform::ResolvePath(root, "pic\\smlanti.mrg"));
}

RegisterFamily kitFamily("pictures_kits", WriteKitArchives);

}  // namespace

void AddKitPictures(std::vector<SamplePicture>& menu) {
  // A name another window's pictures already hold (the drop button ivt005 of
  // the whisper window) stays theirs: one archive entry per name.
  for (const KitPicture& p : KitPictures()) {
    const bool taken = std::any_of(menu.begin(), menu.end(), [&](const SamplePicture& m) { return m.name == p.name; });
    if (!taken) menu.push_back({p.name, p.width, p.height});
  }
}

bool IsKitPicture(const std::string& name, int32_t width, int32_t height) {
  for (const KitPicture& p : KitPictures())
    if (name == p.name) return width == p.width && height == p.height;
  return false;
}

std::vector<uint16_t> DrawKitPicture(const std::string& name) {
  for (const KitPicture& p : KitPictures())
    if (name == p.name) return Draw(p);
  return {};
}

}  // namespace gendata
