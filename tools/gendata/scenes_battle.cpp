// The sample battle fields: the random table of the battle rules
// ("FightDat\RandomTab.Dat"), the command buttons' default places
// ("FightDat\BtDefine.dat"), four battle scenes in "dat\WSG2.dat" with their
// grounds (JPEG) in "Pic\SceneBG2.mrg", and the field script of the
// encounter field in the five "rol\" archives.
//
// - The arena of battle mode 1, battle map 770000: scene 7700, layer 0. A
//   sand ring; camp 1 starts on the west line of cells, camp 2 on the east.
// - The meadow of battle mode 3, battle field 5001: its "Sce" entry names
//   the battle ground "g5001", layer 0; its "Rol" entry puts two wolves
//   (kind 40001, camp 2) on the east of the meadow.
//
// - The headquarters field of battle mode 5, battle map 9601: scene 9601,
//   layer 0. A flagged courtyard; the buildings stand on it from the
//   headquarters layout the tests and the demo lay (gendata::kHqLayout).
// - The siege field of battle mode 8, battle map 990000: scene 9900,
//   layer 0, with the large pieces of the siege in its sorted layer
//   (gendata::kSiegeElements), which the field loader makes the field's
//   areas.
//
// A battle layer is a grid of diamond cells (96 x 32 pixels): the layer's
// rectangle (min x, min y, max x, max y) gives the field's size (100 pixels
// larger) and the grid's last line (field height div 16); a cell belongs to
// the field when its diamond lies inside it.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "datawriter/datawriter.h"
#include "datawriter/scenewriter.h"
#include "gendata/battle_fields.h"
#include "gendata/generator.h"
#include "platform/paths.h"

namespace {

using datawriter::Bytes;

uint32_t FieldHash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 2246822519u ^ seed * 3266489917u;
  h ^= h >> 15;
  h *= 668265263u;
  return h ^ (h >> 13);
}

// The battle layer of a field: every cell whose diamond lies in the field
// is usable; the start lines are the cells whose centre lies near x1 (camp 1)
// and x2 (camp 2) of the field in its middle band.
datawriter::SceneArea FieldLayer(const gendata::BattleFieldShape& s) {
  datawriter::SceneArea a;
  a.x = static_cast<int16_t>(s.minX);
  a.y = static_cast<int16_t>(s.minY);
  a.x2 = static_cast<int16_t>(s.maxX);
  a.y2 = static_cast<int16_t>(s.maxY);
  const int32_t width = s.maxX - s.minX + 100, height = s.maxY - s.minY + 100;
  const int32_t last = height / 16;
  a.size = static_cast<uint8_t>(last + 1);
  a.cells.assign(static_cast<size_t>(a.size) * a.size * 4, 0);
  for (int32_t r = 0; r <= last; ++r)
    for (int32_t c = 0; c <= last; ++c) {
      const int32_t cx = width / 2 - 96 + 48 * c - 48 * r + 48;
      const int32_t cy = -(height / 2) + 16 * c + 16 * r + 16;
      if (cx < 48 || cx > width - 48 || cy < 16 || cy > height - 16) continue;
      uint8_t* cell = &a.cells[(static_cast<size_t>(c) * a.size + r) * 4];  // column by column
      cell[0] = 1;  // usable
      cell[3] = 1;  // plain ground
      const bool band = cy > height / 3 && cy < height * 2 / 3;
      if (band && std::abs(cx - width * s.line1 / 100) < 40) cell[1] = 1, cell[2] = 1;
      if (band && std::abs(cx - width * s.line2 / 100) < 40) cell[1] = 2, cell[2] = 1;
    }
  return a;
}

// The arena's ground: packed sand, a raked ring, the two start lines marked.
std::vector<uint8_t> ArenaGround(int32_t w, int32_t h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t n = static_cast<int32_t>(FieldHash(x / 2, y / 2, 5) % 20) - 10;
      const double dx = (x - w / 2.0) / (w * 0.45), dy = (y - h / 2.0) / (h * 0.45);
      const double d = std::sqrt(dx * dx + dy * dy);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      if (d > 1.0) {  // the stands round the ring: grey stone
        const int32_t step = (static_cast<int32_t>(d * 40) % 4 == 0) ? -30 : 0;
        p[0] = static_cast<uint8_t>(104 + n + step);
        p[1] = static_cast<uint8_t>(104 + n + step);
        p[2] = static_cast<uint8_t>(112 + n + step);
      } else {
        const bool rake = static_cast<int32_t>(d * 60) % 6 == 0;
        p[0] = static_cast<uint8_t>(206 + n - (rake ? 18 : 0));
        p[1] = static_cast<uint8_t>(176 + n - (rake ? 16 : 0));
        p[2] = static_cast<uint8_t>(120 + n / 2 - (rake ? 10 : 0));
      }
    }
  return rgb;
}

// The meadow: grass with clover patches, a trodden path across it.
std::vector<uint8_t> MeadowGround(int32_t w, int32_t h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t n = static_cast<int32_t>(FieldHash(x / 3, y / 3, 11) % 26) - 13;
      const bool patch = FieldHash(x / 40, y / 40, 3) % 7 == 0;
      const int32_t pathY = h / 2 + static_cast<int32_t>(40 * std::sin(x / 90.0));
      const bool path = std::abs(y - pathY) < 22;
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      if (path) {
        p[0] = static_cast<uint8_t>(150 + n), p[1] = static_cast<uint8_t>(128 + n), p[2] = static_cast<uint8_t>(86 + n / 2);
      } else {
        p[0] = static_cast<uint8_t>(70 + n + (patch ? 20 : 0));
        p[1] = static_cast<uint8_t>(132 + n + (patch ? 14 : 0));
        p[2] = static_cast<uint8_t>(52 + n / 2);
      }
    }
  return rgb;
}

// The courtyard of the headquarters: square flagstones with dark joints.
std::vector<uint8_t> CourtyardGround(int32_t w, int32_t h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t n = static_cast<int32_t>(FieldHash(x / 2, y / 2, 17) % 16) - 8;
      const int32_t tone = static_cast<int32_t>(FieldHash(x / 48, y / 48, 23) % 24);
      const bool joint = x % 48 < 2 || y % 48 < 2;
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const int32_t v = joint ? 70 + n : 150 + tone + n;
      p[0] = static_cast<uint8_t>(v);
      p[1] = static_cast<uint8_t>(v - 6);
      p[2] = static_cast<uint8_t>(v - 14);
    }
  return rgb;
}

// The siege ground: trampled earth before a wall.
std::vector<uint8_t> SiegeGround(int32_t w, int32_t h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const int32_t n = static_cast<int32_t>(FieldHash(x / 3, y / 3, 29) % 30) - 15;
      const bool wall = y < h / 6;
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>((wall ? 120 : 128) + n);
      p[1] = static_cast<uint8_t>((wall ? 116 : 104) + n);
      p[2] = static_cast<uint8_t>((wall ? 112 : 74) + n / 2);
    }
  return rgb;
}

void WriteFieldFile(const std::string& path, const Bytes& bytes) {
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) platform::MakeDirectories(path.substr(0, slash));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

Bytes BattleScene(const std::string& ground, const gendata::BattleFieldShape& s) {
  datawriter::SceneWriter w(ground, static_cast<uint16_t>(s.sceneWidth), static_cast<uint16_t>(s.sceneHeight));
  w.AddArea(FieldLayer(s));
  return w.Build();
}

// The siege scene: the field and the siege's pieces in the sorted layer.
Bytes SiegeScene(const std::string& ground, const gendata::BattleFieldShape& s) {
  datawriter::SceneWriter w(ground, static_cast<uint16_t>(s.sceneWidth), static_cast<uint16_t>(s.sceneHeight));
  w.AddArea(FieldLayer(s));
  for (const gendata::SiegeElement& piece : gendata::kSiegeElements) {
    datawriter::SceneElement e;
    e.name = std::to_string(piece.number);
    e.x = piece.x;
    e.y = piece.y;
    e.width = piece.width;
    e.height = piece.height;
    e.depth = static_cast<int16_t>(piece.y + piece.height);
    w.Add(3, e);
  }
  return w.Build();
}

Bytes U16Bytes(std::initializer_list<uint16_t> words) {
  Bytes b;
  for (uint16_t v : words) datawriter::PutU16(b, v);
  return b;
}

void WriteBattleFields(const std::string& root) {
  // The random table: 256 rows of 256 bytes.
  Bytes table(256 * 256);
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(FieldHash(static_cast<int32_t>(i), 7, 1));
  WriteFieldFile(platform::ResolvePath(root, "FightDat\\RandomTab.Dat"), table);

  const gendata::BattleFieldShape& arena = gendata::kArenaField;
  const gendata::BattleFieldShape& meadow = gendata::kMeadowField;
  const gendata::BattleFieldShape& hq = gendata::kHqField;
  const gendata::BattleFieldShape& siege = gendata::kSiegeField;
  const std::string hqScene = std::to_string(gendata::kHqBattleMap);
  const std::string siegeScene = std::to_string(gendata::kSiegeBattleMap / 100);
  datawriter::MrgWriter scenes;
  scenes.Add("7700", BattleScene("7700", arena));
  scenes.Add("g5001", BattleScene("g5001", meadow));
  scenes.Add(hqScene, BattleScene(hqScene, hq));
  scenes.Add(siegeScene, SiegeScene(siegeScene, siege));
  scenes.WriteFile(platform::ResolvePath(root, "dat\\WSG2.dat"));

  datawriter::MrgWriter grounds;
  grounds.Add("7700", datawriter::JpegPicture(arena.sceneWidth, arena.sceneHeight,
                                              ArenaGround(arena.sceneWidth, arena.sceneHeight),
                                              datawriter::JpegColour::Rgb, 85));
  grounds.Add("g5001", datawriter::JpegPicture(meadow.sceneWidth, meadow.sceneHeight,
                                               MeadowGround(meadow.sceneWidth, meadow.sceneHeight),
                                               datawriter::JpegColour::Rgb, 85));
  grounds.Add(hqScene, datawriter::JpegPicture(hq.sceneWidth, hq.sceneHeight, CourtyardGround(hq.sceneWidth, hq.sceneHeight),
                                               datawriter::JpegColour::Rgb, 85));
  grounds.Add(siegeScene, datawriter::JpegPicture(siege.sceneWidth, siege.sceneHeight,
                                                  SiegeGround(siege.sceneWidth, siege.sceneHeight),
                                                  datawriter::JpegColour::Rgb, 85));
  grounds.WriteFile(platform::ResolvePath(root, "Pic\\SceneBG2.mrg"));

  // The default places of the command buttons (FightDat\BtDefine.dat): 35
  // records of (x, y) in two rows of icons above the control panel, far
  // enough apart for the hint under an icon of the first row (15 pixels
  // below it) to show above the second; the
  // commands of the ordinary battles first so that the rows have no gaps
  // (8, 11 and 21 are never offered; 27 only with a unique art, 28 and 29
  // only on the arena maps). Record 0 and the buttons that take their own
  // default places (22..26, 30..34) stay 0.
  Bytes layout;
  std::vector<std::pair<int32_t, int32_t>> places(35, {0, 0});
  const auto row = [&](std::initializer_list<int32_t> commands, int32_t y) {
    int32_t x = 16;
    for (int32_t n : commands) places[static_cast<size_t>(n)] = {x, y}, x += 52;
  };
  row({1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 8, 11}, 310);
  row({15, 16, 17, 18, 19, 20, 27, 28, 29, 21}, 376);
  for (const auto& [x, y] : places) {
    datawriter::PutI32(layout, x);
    datawriter::PutI32(layout, y);
  }
  WriteFieldFile(platform::ResolvePath(root, "FightDat\\BtDefine.dat"), layout);

  // The encounter field's script, entries named after the field id.
  const std::string id = std::to_string(gendata::kMeadowFieldId);
  Bytes sce = {5, 'g', '5', '0', '0', '1', 0, 0, 0, 0, 0, 0};  // "g5001", layer 0
  Bytes rol;
  for (const auto& [row, col] : gendata::kMeadowWolfCells) {
    rol.push_back(row);
    rol.push_back(col);
    datawriter::PutU16(rol, gendata::kMeadowWolfKind);
    rol.push_back(2);  // camp 2
    rol.insert(rol.end(), 3, 0);
  }
  rol.insert(rol.end(), 8, 0);  // the end record
  Bytes tlk = U16Bytes({0xFFFF});
  datawriter::PutI32(tlk, 50475);
  tlk.insert(tlk.end(), 2, 0);
  tlk.insert(tlk.end(), 8, 0);
  Bytes beh(2 * 32, 0);
  beh[0] = beh[32] = 1;
  Bytes lim(52, 0);
  struct Archive {
    const char* path;
    const Bytes* entry;
  };
  for (const Archive& a : {Archive{"rol\\Sce.mrg", &sce}, Archive{"rol\\Rol.mrg", &rol}, Archive{"rol\\Tlk.mrg", &tlk},
                           Archive{"rol\\Beh.mrg", &beh}, Archive{"rol\\Lim.mrg", &lim}}) {
    datawriter::MrgWriter m;
    m.Add(id, *a.entry);
    m.WriteFile(platform::ResolvePath(root, a.path));
  }
}

}  // namespace

gendata::RegisterFamily battleFields("scenes_battle", WriteBattleFields);
