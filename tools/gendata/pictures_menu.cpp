// Sample interface archives under pic: every picture name the widgets and the
// portrait table ask for, with their simplified-mode "s" forms; the windows
// and buttons that have a drawn look (pictures_look.h) get it, the others are
// plain boxes of a colour made from the name; and the eight mask pictures.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/qm_textutil.h"
#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "gendata/pictures_overlays.h"
#include "gendata/pictures_panel2.h"
#include "gendata/pictures_portraits.h"
#include "gendata/pictures_samples.h"
#include "gendata/pictures_worldmap.h"
#include "platform/paths.h"

namespace gendata {

namespace {

constexpr int32_t kFace = 96;  // portraits

void AddWithSimplified(std::vector<SamplePicture>& out, const std::string& name, int32_t w, int32_t h) {
  out.push_back({name, w, h});
  out.push_back({name + "s", w, h});
}

// Portrait names of groups 0..3 (faces 1..5 and the shared face 6..16).
void AddFaceGroup(std::vector<SamplePicture>& out, const char* prefix, const char* infix) {
  for (int face = 1; face <= 5; ++face) AddWithSimplified(out, std::string(prefix) + infix + std::to_string(face), kFace, kFace);
  AddWithSimplified(out, std::string(prefix) + infix, kFace, kFace);
}

std::vector<SampleArchive> BuildArchives() {
  std::vector<SampleArchive> a(15);
  const char* const files[15] = {"pic\\menu.mrg",   "pic\\menu2.mrg",   "pic\\menu3.mrg",   "pic\\menu4.mrg",
                                 "pic\\menu5.mrg",  "pic\\menu6.mrg",   "pic\\menu7.mrg",   "pic\\menu8.mrg",
                                 "pic\\menu9.mrg",  "pic\\menu10.mrg",  "pic\\rtmenu1.mrg", "pic\\rtmenu2.mrg",
                                 "pic\\KComMrg.mrg", "pic\\KComMrg4.mrg", "pic\\smap.mrg"};
  for (int i = 0; i < 15; ++i) {
    a[static_cast<size_t>(i)].file = files[i];
    a[static_cast<size_t>(i)].palettised = i == 12 || i == 13;
  }
  auto& menu = a[0].pictures;
  // Window borders: the three sets of corner and edge pieces.
  for (int i = 1; i <= 8; ++i) AddWithSimplified(menu, "brd00" + std::to_string(i), 16, 16);
  for (int i = 1; i <= 8; ++i) AddWithSimplified(menu, "brd20" + std::to_string(i), 16, 16);
  AddWithSimplified(menu, "brd211", 16, 16);
  for (int i = 1; i <= 9; ++i) AddWithSimplified(menu, "brd30" + std::to_string(i), 16, 16);
  // Carets of the editors and memos.
  for (const char* n : {"crt001", "crt002", "crt003", "crt005"}) AddWithSimplified(menu, n, 2, 14);
  // Scroll bar parts; buttons are strips of two state frames.
  AddWithSimplified(menu, "ash011", 12, 120);
  AddWithSimplified(menu, "npg001", 30, 15);
  AddWithSimplified(menu, "npg002", 30, 15);
  AddWithSimplified(menu, "scr001", 36, 20);
  AddWithSimplified(menu, "scr002", 36, 20);
  AddWithSimplified(menu, "scr003", 24, 20);
  AddWithSimplified(menu, "scr005", 10, 10);
  AddWithSimplified(menu, "vscrBG", 26, 112);
  AddWithSimplified(menu, "vscrBG1", 26, 112);
  AddWithSimplified(menu, "cwugon21", 13, 150);
  AddWithSimplified(menu, "cwugon22", 30, 15);
  AddWithSimplified(menu, "cwugon23", 30, 15);
  AddWithSimplified(menu, "cwugon24", 13, 13);
  // Tabs of the item grid (the names in "s" are the simplified forms).
  for (int i = 1; i <= 4; ++i) AddWithSimplified(menu, "tab00" + std::to_string(i), 112, 20);
  // Cells, dialog buttons, panels and the example pairs.
  AddWithSimplified(menu, "itmcell", 36, 36);
  AddWithSimplified(menu, "yes001", 96, 20);
  AddWithSimplified(menu, "yes002", 96, 20);
  AddWithSimplified(menu, "Btn_Eat", 96, 20);
  AddWithSimplified(menu, "ver001", 200, 24);
  AddWithSimplified(menu, "tlk002", 593, 377);
  // The login windows: backgrounds, the three buttons (two frames each), the
  // caret of their inputs and the error pictures of the first-password window.
  AddWithSimplified(menu, "log010", 591, 284);
  for (const char* n : {"log011", "log012", "log013"}) AddWithSimplified(menu, n, 96, 20);
  AddWithSimplified(menu, "crt007", 2, 22);
  AddWithSimplified(menu, "xchgps", 591, 588);
  for (const char* n : {"pserr", "dpserr", "psscope"}) AddWithSimplified(menu, n, 400, 110);
  menu.push_back({"dpsscope", 400, 110});
  menu.push_back({"dpsscops", 400, 110});
  // Portraits: groups 0 and 1 in menu, groups 2 and 3 in menu2, the fixed
  // names of group 4 in menu3.
  for (const char* prefix : {"hbd", "hgd"}) {
    AddFaceGroup(menu, prefix, "00");
    AddFaceGroup(menu, prefix, "10");
    AddFaceGroup(a[1].pictures, prefix, "20");
    AddFaceGroup(a[1].pictures, prefix, "30");
  }
  a[1].pictures.push_back({"m2pic", 40, 30});
  for (const char* n : {"hbd40", "hgd4001", "hbd50", "hbd5001", "hgd6", "hgd6001", "hgd7", "hgd7001"})
    AddWithSimplified(a[2].pictures, n, kFace, kFace);
  for (int face = 5; face <= 16; ++face) {
    AddWithSimplified(a[2].pictures, "Nhb0" + std::to_string(face), kFace, kFace);
    AddWithSimplified(a[2].pictures, "Nhg0" + std::to_string(face), kFace, kFace);
  }
  // NPC portraits: the portrait number followed by "s" (the talk panel), and
  // "s" followed by the number (the talk window, 120 pixels square).
  for (int n = kFirstPortrait; n <= kLastPortrait; ++n) {
    a[3].pictures.push_back({std::to_string(n) + "s", kFace, kFace});
    a[3].pictures.push_back({JoinText({"s", std::to_string(n)}), 120, 120});
  }
  a[3].pictures.push_back({"btn401", 64, 24});
  a[4].pictures.push_back({"btn501", 64, 24});
  // One name in both menu6 and menu7: menu7's is found.
  a[5].pictures.push_back({"dup67", 20, 10});
  a[5].pictures.push_back({"m6only", 20, 10});
  a[6].pictures.push_back({"dup67", 30, 12});
  a[6].pictures.push_back({"m7only", 20, 10});
  a[7].pictures.push_back({"m8pic", 20, 10});
  a[8].pictures.push_back({"m9pic", 20, 10});
  a[9].pictures.push_back({"m10pic", 20, 10});
  // The fireworks: five spark strips (20 frames of 12 pixels, 13 rows) and
  // the burst strip (nine cells of 36 x 36).
  for (const char* spark : {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"})
    a[9].pictures.push_back({spark, 240, spark[5] == '4' || spark[5] == '6' ? 182 : 156});
  a[9].pictures.push_back({"cfb002", 324, 36});
  a[10].pictures.push_back({"rt1pic", 48, 48});
  a[11].pictures.push_back({"rt2pic", 48, 48});
  a[12].pictures.push_back({"kc001", 40, 40});
  a[12].pictures.push_back({"kc002", 24, 16});
  a[13].pictures.push_back({"kc401", 32, 32});
  a[14].pictures.push_back({"smap001", 200, 150});
  // The role-creation window: its frame, the start-place map with the
  // highlights of its four places, the step buttons (three frames), the
  // picture buttons (two frames), the slider thumb and the two pickers (its
  // inputs' caret is the login windows' one).
  AddWithSimplified(menu, "frm016", 707, 579);
  AddWithSimplified(menu, "map006", 800, 600);
  const SamplePicture roleCreation[] = {
      {"map008", 64, 44},   {"map009", 70, 42},   {"map007", 128, 88},  {"home18", 124, 60},  {"new005", 45, 15},
      {"new006", 45, 15},   {"new007", 40, 18},   {"new008", 40, 18},   {"new009", 24, 20},   {"new010", 36, 20},
      {"new011", 40, 220},  {"new012", 130, 150}, {"add021", 80, 40},   {"new001s", 80, 40},  {"add022", 80, 40},
      {"new002s", 80, 40},  {"add023", 104, 28},  {"new003s", 104, 28}, {"add024", 160, 28},  {"new004s", 160, 28},
  };
  for (const SamplePicture& p : roleCreation) menu.push_back(p);
  // The characters' emotes and talking head (drawn by pictures_overlays).
  for (const OverlaySample& p : EmotePictures()) a[1].pictures.push_back({p.name, p.width, p.height});
  AddPanelPictures(menu);
  AddPanel2Pictures(menu);
  AddKitPictures(menu);
  AddLotteryPictures(menu);
  AddMallPictures(menu);
  AddWar19Pictures(menu);
  AddAuctionPictures(menu);
  AddCompetitionPictures(menu);
  AddInventoryPictures(menu);
  AddSheetPictures(menu);
  AddCommandPictures(menu);
  // The pet windows: backgrounds, and buttons as strips of two state frames.
  const SamplePicture petWindows[] = {
      {"pad001", 535, 421}, {"pad017", 536, 425}, {"alf001", 599, 422}, {"pad002", 32, 20},  {"pad003", 32, 20},
      {"pad004", 42, 18},   {"pad005", 42, 18},   {"pad006", 96, 20},   {"pad007", 96, 20},  {"pad008", 96, 20},
      {"pad010", 96, 20},   {"pad011", 96, 20},   {"pad022", 96, 20},   {"pet002", 96, 20},  {"pet003", 96, 20},
      {"pad018", 34, 20},   {"pad019", 34, 20},   {"pad020", 148, 30},  {"pad021", 148, 30}, {"saf001", 112, 30},
      {"saf002", 112, 30}};
  for (const SamplePicture& p : petWindows) AddWithSimplified(menu, p.name, p.width, p.height);
  // The house styles' sheet of the house window: seven styles a row.
  menu.push_back({"home07", 1190, 339});
  AddDockPictures(menu);
  AddSailingPictures(menu);
  AddHolyPictures(menu);
  // The world map's sheets and markers, the talk and confirmation windows.
  AddWorldMapPictures(a[14].pictures);
  return a;
}

// A picture shown whole over the game scene (the maze map) keeps its
// corners: through transparent ones the scene behind would show, which
// changes with every frame the scene runs.
bool MenuPictureKeepsCorners(const std::string& name) { return name == "maze"; }

bool IsSimplifiedForm(const std::string& name, const std::set<std::string>& names) {
  return name.size() > 1 && name.back() == 's' && names.count(name.substr(0, name.size() - 1)) > 0;
}

void WriteInterfaceArchives(const std::string& root) {
  for (const SampleArchive& archive : InterfaceArchives()) {
    std::set<std::string> names;
    for (const SamplePicture& p : archive.pictures) names.insert(p.name);
    datawriter::MrgWriter writer;
    for (const SamplePicture& p : archive.pictures) {
      const uint16_t fill = SampleColour(p.name);
      const uint16_t frame = IsSimplifiedForm(p.name, names) ? kSimplifiedFrame : kTraditionalFrame;
      if (archive.palettised) {
        // Palette: 0 black (transparent), 1 the frame, 2 the fill.
        std::vector<uint8_t> indices(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), 2);
        for (int32_t y = 0; y < p.height; ++y)
          for (int32_t x = 0; x < p.width; ++x)
            if (x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1)
              indices[static_cast<size_t>(y) * p.width + x] = 1;
        writer.Add(p.name, datawriter::RlePicture(p.width, p.height, 0, 0, {0, frame, fill}, indices));
      } else if (IsWorldMapPicture(p.name)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawWorldMapPicture(p.name, p.width, p.height)));
      } else if (IsEmotePicture(p.name)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawEmotePicture(p.name, p.width, p.height)));
      } else if (IsPanel2Picture(p.name, p.width, p.height)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawPanel2Picture(p.name, p.width, p.height)));
      } else if (IsPortraitPicture(p.name, p.width, p.height)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawPortraitPicture(p.name, p.width, p.height)));
      } else if (IsControlPicture(p.name, p.width, p.height)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawControlPicture(p.name)));
      } else if (HasPanelLook(p.name)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawPanelPicture(p.name, p.width, p.height)));
      } else if (IsSailingPicture(p.name, p.width, p.height)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawSailingPicture(p.name)));
      } else if (IsCommandPicture(p.name, p.width, p.height)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawCommandPicture(p.name, p.width, p.height)));
      } else if (IsSheetPicture(p.name, p.width, p.height)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawSheetPicture(p.name)));
      } else if (IsInventoryPicture(p.name, p.width, p.height)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawInventoryPicture(p.name)));
      } else if (IsLotteryPicture(p.name, p.width, p.height)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawLotteryPicture(p.name)));
      } else if (IsMallPicture(p.name, p.width, p.height)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawMallPicture(p.name)));
      } else if (IsAuctionPicture(p.name, p.width, p.height)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawAuctionPicture(p.name)));
      } else if (IsKitPicture(p.name, p.width, p.height)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawKitPicture(p.name)));
      } else if (HasLook(p.name)) {
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, DrawLookPicture(p.name, p.width, p.height)));
      } else {
        std::vector<uint16_t> px = datawriter::BoxPixels(p.width, p.height, fill, frame);
        // Transparent corners, as drawn windows pieces have.
        if (p.width > 2 && p.height > 2 && !MenuPictureKeepsCorners(p.name)) {
          px[0] = px[static_cast<size_t>(p.width) - 1] = 0;
          px[static_cast<size_t>(p.height - 1) * p.width] = px[static_cast<size_t>(p.height) * p.width - 1] = 0;
        }
        writer.Add(p.name, datawriter::MenuPicture(p.width, p.height, px));
      }
    }
    writer.WriteFile(platform::ResolvePath(root, archive.file));
  }
}

void WriteMasks(const std::string& root) {
  // Names sort in entry order: mask0 .. mask7.
  datawriter::MrgWriter writer;
  // A soft glow for each pair (warm lantern light, then the auras' blue,
  // green and violet), brightest at the centre and dark at the rim; the
  // second picture of a pair glows a little smaller, so the light flickers.
  static constexpr int32_t kTints[4][3] = {{31, 48, 10}, {14, 40, 31}, {12, 63, 14}, {28, 24, 31}};
  for (int i = 0; i < 8; ++i) {
    std::vector<uint16_t> px(static_cast<size_t>(kMaskWidth) * kMaskHeight, 0);
    const int32_t* tint = kTints[i / 2];
    const double reach = i % 2 == 0 ? 1.0 : 0.88;
    for (int32_t y = 0; y < kMaskHeight; ++y)
      for (int32_t x = 0; x < kMaskWidth; ++x) {
        const double dx = (x + 0.5 - kMaskWidth / 2.0) / (kMaskWidth / 2.0 * reach);
        const double dy = (y + 0.5 - kMaskHeight / 2.0) / (kMaskHeight / 2.0 * reach);
        const double t = 1.0 - std::sqrt(dx * dx + dy * dy);
        if (t <= 0) continue;
        const double v = 0.5 * t * t;  // the light layer doubles it
        const auto r = static_cast<uint16_t>(tint[0] * v), g = static_cast<uint16_t>(tint[1] * v),
                   b = static_cast<uint16_t>(tint[2] * v);
        px[static_cast<size_t>(y) * kMaskWidth + x] = static_cast<uint16_t>(r << 11 | g << 5 | b);
      }
    writer.Add("mask" + std::to_string(i), datawriter::RawPicture(kMaskWidth, kMaskHeight, px));
  }
  writer.WriteFile(platform::ResolvePath(root, "pic\\mask.mrg"));
}

RegisterFamily interfaceFamily("pictures_menu", WriteInterfaceArchives);
RegisterFamily maskFamily("pictures_mask", WriteMasks);

}  // namespace

const std::vector<SampleArchive>& InterfaceArchives() {
  static const std::vector<SampleArchive> archives = BuildArchives();
  return archives;
}

uint16_t SampleColour(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // Never black, never the frame colours.
  uint16_t c = static_cast<uint16_t>(h ^ (h >> 16)) | 0x0841;
  if (c == kSimplifiedFrame || c == kTraditionalFrame) c = 0x39E7;
  return c;
}

}  // namespace gendata
