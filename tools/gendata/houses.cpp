// Sample houses and headquarters: the furniture and building picture packs
// (pic\Zor_Kbjs.pkb, pic\Zor_Kcbs.pkb, pic\Mib_Kbjs.pkb, pic\Mib_Kcbs.pkb),
// their pictures (pic\HomeObj.mrg with the cell marker strip "Mark12",
// pic\KComMrg3.Mrg, with its own "Mark12", and pic\KComMrg2.Mrg for the
// headquarters), the closed upper doors of pic\Scene6.mrg and the
// house scene templates 23001..24007 with the headquarters templates 1234,
// 1235 and 9606..9613 in dat\WSG3.dat, and the houses' floor pictures
// (JPEG, in Pic\SceneBG.mrg under the templates' names). The shape packs
// are scrambled with the keys the client undoes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/qm_textutil.h"
#include "datawriter/datawriter.h"
#include "datawriter/scenewriter.h"
#include "features/building/kbuilding_packkeys.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"

namespace {

using datawriter::Bytes;
using gendata::kLookWood;
using gendata::LookScale;
using gendata::LookTexel;
using gendata::LookTexture;

// Furniture pictures are 2000 + kind, headquarters pictures 3000 + kind.
constexpr uint16_t kHousesFurnitureBase = 2000;
constexpr uint16_t kHousesBuildingBase = 3000;

struct HousesShape {
  uint8_t placeClass = 1, width = 1, height = 1;
  std::vector<uint16_t> pictures;  // at the anchor
};

void HousesPutU32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Bytes HousesAttributes(const std::vector<uint16_t>& ids, uint16_t animated) {
  Bytes out;
  for (uint16_t id : ids) {
    datawriter::PutU16(out, id);
    out.push_back(0);                        // anchor: centred on the cell
    out.push_back(id == animated ? 2 : 1);   // frames
    out.push_back(0);                        // depth lift
    HousesPutU32(out, 0);
  }
  return out;
}

Bytes HousesShapePack(const std::vector<HousesShape>& kinds) {
  Bytes head, body;
  datawriter::PutU16(head, static_cast<uint16_t>(kinds.size()));
  for (const HousesShape& k : kinds) {
    Bytes r(21, 0);  // the place class, then 20 zero bytes
    r[0] = static_cast<uint8_t>(k.placeClass ^ KBuildingPackKeys::kPlaceClass);
    HousesPutU32(r, 0 ^ KBuildingPackKeys::kFirstWord);
    HousesPutU32(r, 0 ^ KBuildingPackKeys::kSecondWord);
    r.push_back(k.width ^ KBuildingPackKeys::kWidth);
    r.push_back(k.height ^ KBuildingPackKeys::kHeight);
    r.push_back(0);
    r.push_back(static_cast<uint8_t>(k.pictures.size()));
    for (uint16_t p : k.pictures) {
      datawriter::PutU16(r, p);
      HousesPutU32(r, 0);
      HousesPutU32(r, 0);
      r.push_back(0);
    }
    HousesPutU32(head, static_cast<uint32_t>(r.size()));
    datawriter::Append(body, r);
  }
  datawriter::Append(head, body);
  return head;
}

// A palettised block standing on its footprint: a diamond-topped box in
// the kind's colour with a darker side.
// The picture name of a furniture or building piece: "t" and its number in
// five places.
std::string HousesPictureName(uint16_t p) { return JoinText({"t", PaddedNumber(p, 5)}); }

Bytes HousesBlock(int32_t w, int32_t h, uint32_t seed) {
  const uint16_t face = static_cast<uint16_t>(0x4208 + (seed * 2654435761u >> 20) % 0x8000) | 0x0821;
  const uint16_t side = static_cast<uint16_t>((face >> 1) & 0x7BEF);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t inset = std::max(0, 16 - y) * 3;  // a slanted top
      if (x < inset / 2 || x >= w - inset / 2) continue;
      px[static_cast<size_t>(y) * w + x] = x < w / 2 ? 1 : 2;
    }
  return datawriter::RlePicture(w, h, 0, 0, {0, face, side}, px);
}

// The marker strip: rows 0..32 a blocked cell (the editing grid's marker is
// its top 32 rows), 33..65 a free one, 66..98 the remove marker, 99..131 the
// pick-up marker; each a 96 x 33 diamond.
Bytes HousesMarkers() {
  const int32_t w = 96, h = 132;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
  for (int32_t band = 0; band < 4; ++band)
    for (int32_t y = 0; y < 33; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const int32_t dx = std::abs(x - 48) * 33, dy = std::abs(y - 16) * 96;
        if (dx + dy <= 48 * 33 && (dx + dy >= 44 * 33 || band >= 2))
          px[static_cast<size_t>(band * 33 + y) * w + x] = static_cast<uint8_t>(band + 1);
      }
  return datawriter::RlePicture(w, h, 0, 0, {0, 0xF800, 0x07E0, 0xFBE0, 0x041F}, px);
}

std::vector<HousesShape> HousesFurnitureShapes() {
  std::vector<HousesShape> kinds(78);
  for (uint16_t k = 1; k <= 77; ++k) {
    HousesShape& s = kinds[k];
    s.pictures = {static_cast<uint16_t>(kHousesFurnitureBase + k)};
    const bool across = k % 2 == 1;  // odd kinds face one way, even the other
    if (k <= 16 || (k >= 25 && k <= 32) || (k >= 41 && k <= 56)) {
      s.width = across ? 2 : 1;
      s.height = across ? 1 : 2;
    }
    if (k >= 69 && k <= 74) {
      s.placeClass = 7;  // rugs lie under other pieces
      s.width = 3;
      s.height = 2;
    }
  }
  return kinds;
}

std::vector<HousesShape> HousesBuildingShapes() {
  std::vector<HousesShape> kinds(163);
  for (uint16_t k = 1; k <= 162; ++k) {
    HousesShape& s = kinds[k];
    s.pictures = {static_cast<uint16_t>(kHousesBuildingBase + k)};
    if (k >= 93 && k <= 97) s.width = s.height = 2;
  }
  return kinds;
}

Bytes HousesTemplate(const std::string& name, uint16_t width = 1536, uint16_t height = 640) {
  // Houses: 16 x 20 cells of 96 x 32, the rooms (cells 11..29) lie inside.
  datawriter::SceneWriter w(name, width, height);
  return w.Build();
}

// The floor of a house template: the diamond cells of its room (cell (a, b)
// centred at (W/2 - 48 + 48 (b - a), 16 - H/2 + 16 (a + b))) boarded in
// wood with dark seams, the two back walls in plaster above the room's upper
// edges, and dark stone around.
struct HousesRoom {
  const char* name;
  int32_t left, top, right, bottom;  // a from left to right, b from top to bottom
};

std::vector<uint8_t> HousesFloor(const HousesRoom& room, int32_t w, int32_t h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  const auto put = [&](int32_t x, int32_t y, uint16_t c) {
    uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    p[0] = static_cast<uint8_t>((c >> 11) << 3);
    p[1] = static_cast<uint8_t>(((c >> 5) & 0x3F) << 2);
    p[2] = static_cast<uint8_t>((c & 0x1F) << 3);
  };
  constexpr int32_t kWall = 112;  // the back walls' height in pixels
  // The room's upper edge in each column (h: none).
  std::vector<int32_t> top(static_cast<size_t>(w), h);
  const int32_t corner = w / 2 - 48 + 48 * (room.top - room.left);  // the back corner's x
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // The cell under the point: diamonds tile where both cell
      // coordinates round to the nearest whole cell.
      const double u = (x - (w / 2 - 48)) / 48.0, v = (y - (16 - h / 2)) / 16.0;
      const double fa = (v - u) / 2, fb = (v + u) / 2;
      const int32_t a = static_cast<int32_t>(std::floor(fa + 0.5)), b = static_cast<int32_t>(std::floor(fb + 0.5));
      if (a >= room.left && a <= room.right && b >= room.top && b <= room.bottom) {
        if (top[static_cast<size_t>(x)] == h) top[static_cast<size_t>(x)] = y;
        const double da = std::abs(std::abs(fa - a) - 0.5), db = std::abs(std::abs(fb - b) - 0.5);
        put(x, y, da < 0.03 || db < 0.03 ? kLookWood : LookTexel(LookTexture::Wood, x + (a % 2) * 37, y, 24));
      } else if (y >= top[static_cast<size_t>(x)]) {
        put(x, y, LookScale(LookTexel(LookTexture::Stone, x, y, 20), 0.45f));
      }
    }
  // Above the room: the two back walls in plaster (the left one lit), dark
  // stone elsewhere.
  for (int32_t x = 0; x < w; ++x)
    for (int32_t y = 0; y < std::min(top[static_cast<size_t>(x)], h); ++y) {
      const bool wall = top[static_cast<size_t>(x)] < h && y >= top[static_cast<size_t>(x)] - kWall;
      put(x, y,
          wall ? LookScale(LookTexel(LookTexture::Paper, x, y, 32), x < corner ? 0.9f : 0.7f)
               : LookScale(LookTexel(LookTexture::Stone, x, y, 20), 0.45f));
    }
  return rgb;
}

void WriteHouses(const std::string& root) {
  const std::vector<HousesShape> furniture = HousesFurnitureShapes();
  std::vector<uint16_t> furnitureIds;
  datawriter::MrgWriter homeObj;
  for (size_t k = 1; k < furniture.size(); ++k) {
    const HousesShape& s = furniture[k];
    const int32_t cells = std::max(s.width, s.height);
    for (uint16_t p : s.pictures) {
      furnitureIds.push_back(p);
      homeObj.Add(HousesPictureName(p), HousesBlock(96 * cells, 40 + 24 * cells, static_cast<uint32_t>(k)));
    }
  }
  homeObj.Add("Mark12", HousesMarkers());
  homeObj.WriteFile(platform::ResolvePath(root, "pic\\HomeObj.mrg"));
  // The closed upper doors drawn over a house's ground floor.
  datawriter::MrgWriter scene6;
  for (const char* door : {"210902", "210903", "210904", "210906"}) scene6.Add(door, HousesBlock(48, 72, 77u));
  scene6.WriteFile(platform::ResolvePath(root, "pic\\Scene6.mrg"));
  const Bytes zorAttributes = HousesAttributes(furnitureIds, 0);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "pic\\Zor_Kbjs.pkb"), zorAttributes);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "pic\\Zor_Kcbs.pkb"), HousesShapePack(furniture));

  const std::vector<HousesShape> buildings = HousesBuildingShapes();
  std::vector<uint16_t> buildingIds;
  datawriter::MrgWriter kcom3, kcom2;
  for (size_t k = 1; k < buildings.size(); ++k)
    for (uint16_t p : buildings[k].pictures) {
      buildingIds.push_back(p);
      // Walls and gates in the first archive, the rest in the second.
      (k <= 40 ? kcom3 : kcom2)
          .Add(HousesPictureName(p),
               HousesBlock(96 * buildings[k].width, 48 + 24 * buildings[k].height, static_cast<uint32_t>(k + 500)));
    }
  // The wall pieces (stone 1..3, wood 4..6) and the pictures the wall
  // joining turns them into (7..17), and the shrines' figures 1006..1008.
  for (uint16_t p = 1; p <= 17; ++p) {
    const bool stone = p <= 3 || (p >= 7 && p <= 13);
    kcom3.Add(HousesPictureName(p), HousesBlock(96, 64, stone ? 900u : 950u));
  }
  for (uint16_t p = 1006; p <= 1008; ++p)
    kcom3.Add(HousesPictureName(p), HousesBlock(192, 120, static_cast<uint32_t>(p)));
  kcom3.Add("Mark12", HousesMarkers());
  kcom3.WriteFile(platform::ResolvePath(root, "pic\\KComMrg3.Mrg"));
  kcom2.WriteFile(platform::ResolvePath(root, "pic\\KComMrg2.Mrg"));
  datawriter::WriteFileBytes(platform::ResolvePath(root, "pic\\Mib_Kbjs.pkb"), HousesAttributes(buildingIds, 0));
  datawriter::WriteFileBytes(platform::ResolvePath(root, "pic\\Mib_Kcbs.pkb"), HousesShapePack(buildings));

  datawriter::MrgWriter templates;
  for (const char* name : {"23001", "23002", "23004", "23005", "23006", "23007", "24001", "24002", "24004", "24005",
                           "24006", "24007"})
    templates.Add(name, HousesTemplate(name));
  // The headquarters zones: the war courtyards and the halls, and the eight
  // yards (their cells reach further).
  for (const char* name : {"1234", "1235"}) templates.Add(name, HousesTemplate(name, 3600, 2400));
  for (int map = 9606; map <= 9613; ++map)
    templates.Add(std::to_string(map), HousesTemplate(std::to_string(map), 7200, 4800));
  templates.WriteFile(platform::ResolvePath(root, "dat\\WSG3.dat"));

  // The rooms of the house templates (the floor the client makes walkable).
  static constexpr HousesRoom kRooms[] = {
      {"23001", 17, 18, 23, 25}, {"23002", 17, 18, 23, 25}, {"23004", 17, 18, 23, 25}, {"23005", 18, 19, 27, 29},
      {"23006", 19, 19, 26, 29}, {"23007", 18, 19, 27, 29}, {"24001", 16, 18, 23, 24}, {"24002", 16, 18, 23, 24},
      {"24004", 17, 19, 24, 25}, {"24005", 17, 19, 27, 28}, {"24006", 18, 21, 28, 28}, {"24007", 17, 19, 27, 28},
  };
  datawriter::MrgWriter floors;
  for (const HousesRoom& room : kRooms)
    floors.Add(room.name,
               datawriter::JpegPicture(1536, 640, HousesFloor(room, 1536, 640), datawriter::JpegColour::Rgb, 85));
  floors.WriteFileKeeping(platform::ResolvePath(root, "Pic\\SceneBG.mrg"));
}

gendata::RegisterFamily housesFamily("houses", WriteHouses);

}  // namespace
