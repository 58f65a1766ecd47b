// The battle field scene object's field work: the random table, the field
// scripts of battle mode 3, the field cut from the battle scene's layer, the
// preparation once per battle and the battle tick.
#include <algorithm>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_boatunit.h"
#include "battle/qo_chipunit.h"
#include "battle/qo_fight.h"
#include "battle/qo_zoneunit.h"
#include "graphics/mrgfile.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "scene/qo_diamondgrid.h"
#include "scene/wex_scenehandle.h"
#include "ui/qm_msgbox.h"

namespace {

// Turns a battle's mode and map number into the grid that TQo_Fight plays on. UpdateBattleScene
// drives it every tick: PrepareBattleField builds the field once when its two flags are set, the
// fight then runs its frame step, and FinishBattleSetUp does its one-time work after that step.
// Battle mode 3 reads the field from archive entries, while the other modes handled here derive a
// scene name from the map number in PlaceArenaField. Both ways meet in CutFieldFromScene, which
// reads the shared FieldLayer, so the layer must be chosen and the scene loaded before the cut.
constexpr size_t kRandomRow = 256;

bool FieldModeIn(int32_t mode, std::initializer_list<int> modes) {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// The number in an element's picture name: its first run of digits, mod
// 1000 (the kinds the areas read), 0 when the name has none.
int32_t ElementNameNumber(const std::string& name) {
  const auto first = std::find_if(name.begin(), name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  int32_t number = 0;
  // The remainder is taken at each digit, so the number stays below 1000 and a long run of digits
  // can't overflow. "a2107b9" goes 2, 21, 210, 107 and stops at the b, giving 107.
  for (auto it = first; it != name.end() && *it >= '0' && *it <= '9'; ++it) number = (number * 10 + (*it - '0')) % 1000;
  return number;
}

bool HqMap(int32_t m) { return m >= 9601 && m <= 9603; }

// The entry's bytes, or empty with false when the archive lacks it.
bool FieldEntryBytes(Tqm_MrgFile& archive, const std::string& name, std::vector<uint8_t>& bytes) {
  // A negative index means that the entry is absent; bytes is then left as the caller passed it.
  const int32_t index = archive.FindEntry(name);
  if (index < 0) return false;
  bytes = archive.ReadEntryBytes(index);
  return true;
}

// The view borrows the vector's memory, so the vector must outlive it and must not be resized
// while the view is in use.
std::string_view AsView(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string TQo::DataPath(const std::string& name) { return platform::ResolvePath(DataFolderPath(), name); }

// An empty path selects the default file. Every way out hands over a full table of 256 x 256
// bytes, with zeros wherever the file gave nothing.
void TQo::LoadRandomTab(const std::string& path) {
  const std::string file = path.empty() ? DataPath("FightDat\\RandomTab.Dat") : path;
  std::vector<uint8_t> table(kRandomRow * kRandomRow, 0);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Every pick of the battle rules then gives 0.
    LogWarning("RandomTab.Dat: " + file + " is missing; the battle's random picks are 0");
    SetRandomTable(std::move(table));
    return;
  }
  // The file read to its end in blocks; its whole rows fill the table.
  std::vector<char> bytes;
  char block[16384];
  while (in) {
    in.read(block, sizeof block);
    // The last, short read puts the stream into a failed state but still delivers bytes, so the
    // block is appended by gcount before the loop tests the stream again.
    bytes.insert(bytes.end(), block, block + in.gcount());
  }
  // Reaching the end of the file doesn't set bad(), so this branch is for a real read error.
  if (in.bad()) {
    // The rows read so far stay; the player is told once.
    LogWarning("RandomTab.Dat Error: " + file + " could not be read to its end");
    ShowMessage("RandomTab.Dat Error");
  }
  // A file of 1000 bytes gives 3 rows: 768 bytes are copied, the other 232 are dropped and rows 3
  // to 255 stay 0. Rows past the 256th are ignored.
  const size_t rows = std::min(bytes.size() / kRandomRow, kRandomRow);
  if (rows > 0) std::memcpy(table.data(), bytes.data(), rows * kRandomRow);
  SetRandomTable(std::move(table));
}

// Each record takes 8 bytes: row, column, a 16-bit role id, the role byte and three further bytes.
// The result tells whether the entry exists, not whether it held any roles.
bool TQo::LoadFieldRoles(TQo_Fight& f, Tqm_MrgFile& archive, const std::string& name) {
  std::vector<uint8_t> bytes;
  if (!FieldEntryBytes(archive, name, bytes)) return false;
  FieldReader r(AsView(bytes), "battle field roles (rol\\Rol.mrg)");
  const size_t n = std::min<size_t>(bytes.size() / 8, 250);
  for (size_t k = 0; k < n; ++k) {
    FieldRole& role = f.RoleList[static_cast<std::ptrdiff_t>(k)];
    role.Row = r.U8(8 * k, "row");
    role.Col = r.U8(8 * k + 1, "column");
    role.RoleId = r.U16(8 * k + 2, "role id");
    role.RoleByte = r.U8(8 * k + 4, "role byte");
    for (size_t j = 0; j < 3; ++j) role.Rest[j] = r.U8(8 * k + 5 + j, "role rest");
    // A role outside rows and columns 0..150 stays in RoleList but marks no cell.
    if (role.Row < 151 && role.Col < 151) {
      CellRecord& cell = f.CellAt(role.Row, role.Col);
      cell.CellMonsterKind = role.RoleId;
      cell.CellMonsterCamp = role.RoleByte;
    }
    // Role id 0 ends the list. The test comes after the store, so the ending record is itself
    // written to RoleList, and slots behind it keep their former contents.
    if (role.RoleId == 0) break;
  }
  return true;
}

// Records are 8 bytes apart but 6 are read: the speaker at offset 0 and the line id at offset 2.
// At most 64 are taken, and table entries past the last record aren't cleared.
bool TQo::LoadFieldTalk(TQo_Fight& f, Tqm_MrgFile& archive, const std::string& name) {
  std::vector<uint8_t> bytes;
  if (!FieldEntryBytes(archive, name, bytes)) return false;
  FieldReader r(AsView(bytes), "battle field talk (rol\\Tlk.mrg)");
  const size_t n = std::min<size_t>(bytes.size() / 8, 64);
  for (size_t k = 0; k < n; ++k) {
    TalkEntry& e = f.TalkTable[static_cast<std::ptrdiff_t>(k)];
    e.Speaker = r.U16(8 * k, "speaker");
    e.LineId = r.I32(8 * k + 2, "line id");
  }
  return true;
}

bool TQo::LoadFieldBehaviour(TQo_Fight& f, Tqm_MrgFile& archive, const std::string& name) {
  std::vector<uint8_t> bytes;
  if (!FieldEntryBytes(archive, name, bytes)) return false;
  // Whole 32-byte records are counted, so a trailing fragment is ignored, and the cap keeps the
  // index below kSideSlots.
  const size_t n = std::min<size_t>(bytes.size() / 32, TQo_Fight::kSideSlots);
  for (size_t k = 0; k < n; ++k)
    f.BehaviourRecs[static_cast<std::ptrdiff_t>(k)] = BehaviourRec::FromBytes(bytes.data() + 32 * k);
  return true;
}

bool TQo::LoadFieldLimits(TQo_Fight& f, Tqm_MrgFile& archive, const std::string& name) {
  std::vector<uint8_t> bytes;
  if (!FieldEntryBytes(archive, name, bytes)) return false;
  FieldReader r(AsView(bytes), "battle field limits (rol\\Lim.mrg)");
  // The entry holds two records of 26 bytes back to back. Byte 17 of the first one later becomes
  // FieldScriptFlag in LoadFieldScript.
  const std::string_view both = r.Span(0, 52, "limit records");
  std::memcpy(f.LimitRecords[0].data(), both.data(), 26);
  std::memcpy(f.LimitRecords[1].data(), both.data() + 26, 26);
  return true;
}

// Decodes a fixed layout: the name's length at byte 0, the name from byte 1, the layer at byte 11.
// The scene name is assigned only on success, but layer is written before the checks, so a caller
// must not use it after false.
bool TQo::ReadFieldSceneEntry(std::string_view bytes, std::string& scene, uint8_t& layer, std::string& error) {
  try {
    FieldReader r(bytes, "battle field scene (rol\\Sce.mrg)");
    // The name field has room for 10 characters before the layer byte, so a stored length of 12 is
    // read as 10.
    const uint8_t length = std::min<uint8_t>(r.U8(0, "scene name length"), 10);
    const std::string_view name = r.Span(1, length, "scene name");
    layer = r.U8(11, "layer");
    for (char ch : name) {
      // Dots and path separators are refused along with all else outside this set, so a name from
      // the entry can't carry a path into LoadScene.
      const bool ok = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
      if (!ok) {
        error = "battle field scene: the scene name holds a character other than a letter, digit or '_'";
        return false;
      }
    }
    if (name.empty()) {
      error = "battle field scene: the scene name is empty";
      return false;
    }
    if (layer > 9) {
      error = "battle field scene: layer " + std::to_string(layer) + " is not one of the scene's layers 0..9";
      return false;
    }
    scene.assign(name);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool TQo::LoadFieldScene(Tqm_MrgFile& archive, const std::string& name) {
  std::vector<uint8_t> bytes;
  if (!FieldEntryBytes(archive, name, bytes)) return false;
  std::string scene, error;
  uint8_t layer = 0;
  if (!ReadFieldSceneEntry(AsView(bytes), scene, layer, error)) {
    AddErrorLog(error + " (entry " + name + ")");
    return false;
  }
  // FieldLayer changes only after the entry has passed its checks; a refused entry leaves the
  // former layer and scene in place.
  FieldLayer = layer;
  if (SceneHandle) SceneHandle->LoadScene(scene);
  return CutFieldFromScene();
}

// Copies the layer's size, offset and cells into the fight. A false result means that the grid
// wasn't filled, though the sizes and shifts may already have been replaced when the cell data is
// too short.
bool TQo::CutFieldFromScene() {
  if (!QoFight) return false;
  TQo_Fight& f = *QoFight;
  if (!SceneHandle || FieldLayer > 9 || FieldLayer >= SceneHandle->BattleAreaCount) {
    AddErrorLog("battle field: the battle scene has no layer " + std::to_string(FieldLayer) + "; no field");
    return false;
  }
  const BattleArea& area = SceneHandle->BattleAreas[FieldLayer];
  // The field is 100 larger than the area's extent: X 200 and X2 1400 give a width of 1300 and a
  // SceneShiftX of -200.
  f.FieldWidth = area.X2 - area.X + 100;
  f.FieldHeight = area.Y2 - area.Y + 100;
  f.SceneShiftX = -area.X;
  f.SceneShiftY = -area.Y;
  // GridSize is the last line's index, not a count, which is why the loops run to it inclusively:
  // 90 means 91 lines. The clamp keeps those loops within the grid's last line.
  f.GridSize = static_cast<uint8_t>(std::clamp<int32_t>(area.Size, 0, DiamondGrid::kGridLastLine));
  const size_t needed = static_cast<size_t>(BattleArea::kMaxSize) * BattleArea::kMaxSize * 4;
  if (area.Cells.size() < needed) return false;
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      const uint8_t* cell = area.Cell(c, r);  // stored column by column
      f.Grid(r, c) = BattleGridCell{cell[0], cell[1], cell[2], cell[3]};
    }
  return true;
}

// An entry missing from one archive doesn't stop the others, but an exception skips all the steps
// after it, while what was loaded before stays.
void TQo::LoadFieldScript(int32_t fieldId) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  const std::string name = std::to_string(fieldId);
  try {
    Tqm_MrgFile roles("rol\\Rol.mrg");
    LoadFieldRoles(f, roles, name);
    Tqm_MrgFile talk("rol\\Tlk.mrg");
    LoadFieldTalk(f, talk, name);
    Tqm_MrgFile scene("rol\\Sce.mrg");
    LoadFieldScene(scene, name);
    Tqm_MrgFile behaviour("rol\\Beh.mrg");
    LoadFieldBehaviour(f, behaviour, name);
    Tqm_MrgFile limits("rol\\Lim.mrg");
    LoadFieldLimits(f, limits, name);
  } catch (const std::exception& e) {
    AddErrorLog("battle field script " + name + ": " + e.what());
  }
  // This stands outside the try block, so after a failure the flag comes from whatever the limit
  // records hold at that moment.
  f.FieldScriptFlag = f.LimitRecords[0][17];
}

// Works in three passes: it picks scene and layer from mode and map number, cuts the field, then
// adjusts cells by mode. Without a cut it returns before any cell is changed.
void TQo::PlaceArenaField(int32_t m) {
  if (!QoFight) return;
  TQo_Fight& f = *QoFight;
  const int32_t mode = f.BattleMode;
  std::string scene;
  bool cut = true;
  if (mode == 6 || mode == 9) PrepareTalkLines();
  if (mode == 4 || mode == 9) {
    FieldLayer = 0;
    // The map number's digits carry the settings. Map 10305 has axis 0 and pattern 3 and loads
    // "g11305"; map 11207 has axis 1 and pattern 2 and loads "g11007", as the pattern digit is
    // removed.
    f.FrontAxis = static_cast<uint8_t>((m / 1000) % 10);
    f.FieldPattern = (m / 100) % 10;
    int32_t g = m;
    if (f.FieldPattern == 3 && m / 1000 == 10) g = m % 100 + 11300;
    else if (f.FieldPattern == 2) g = (m / 1000) * 1000 + m % 100;
    scene = "g" + std::to_string(g);
  } else if (FieldModeIn(mode, {1, 6, 7, 8, 10, 12, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31, 32}) &&
             !HqMap(m)) {
    if (m % 100 > 9) {
      AddErrorLog("battle field: map " + std::to_string(m) + " names layer " + std::to_string(m % 100) +
                  " (a scene has layers 0..9); no field");
      return;
    }
    // The last two digits are the layer and the rest is the scene: 990203 gives scene "9902",
    // layer 3.
    FieldLayer = static_cast<uint8_t>(m % 100);
    scene = std::to_string(m / 100);
  } else if (mode == 5 || mode == 11 || mode == 12 || mode == 15) {
    scene = std::to_string(m);
  } else if (mode == 13) {
    if (HqMap(m)) {
      scene = std::to_string(m);
    } else {
      FieldLayer = 0;
      scene = std::to_string(m / 100);
    }
  }
  // A mode that chose no name above, such as 28, cuts its field from the scene that is already
  // loaded.
  if (!scene.empty() && SceneHandle) SceneHandle->LoadScene(scene);
  if (mode == 5) FieldLayer = 0;
  cut = CutFieldFromScene();
  if (!cut) return;
  if (mode == 14 && m == 819100) {
    f.FieldWidth += 30;
    f.FieldHeight += 30;
  }
  f.ViewOriginX = f.ViewOriginY = 0;
  f.ComputeCellPositions();
  const BattleArea& area = SceneHandle->BattleAreas[FieldLayer];
  const bool hqField = mode == 5 || mode == 11 || mode == 13 || mode == 15 || (mode == 12 && HqMap(m));
  auto startLine = [&](int32_t r, int32_t c) {
    return Qo_ChipUnit::IsEntryCell(f, static_cast<uint8_t>(r), static_cast<uint8_t>(c));
  };
  // Restores the cell as the scene stores it, which takes back any change that a mode rule made to
  // it.
  auto copyCell = [&](int32_t r, int32_t c) {
    const uint8_t* cell = area.Cell(c, r);
    f.Grid(r, c) = BattleGridCell{cell[0], cell[1], cell[2], cell[3]};
  };
  for (int32_t r = 0; r <= f.GridSize; ++r)
    for (int32_t c = 0; c <= f.GridSize; ++c) {
      copyCell(r, c);
      BattleGridCell& g = f.Grid(r, c);
      if (mode == 20) {
        // The scene's own cells of value 1 are cleared first, so that row 90, columns 74..81,
        // replaces them.
        if (g.EscapeCell == 1) g.EscapeCell = 0;
        if (r == 90 && c >= 74 && c <= 81) g.EscapeCell = 1;
      }
      if (hqField) {
        // 3 minus the zone swaps camps 1 and 2. Zone 0 is left out because it would turn into 3.
        if (startLine(r, c) && g.CampZone != 0) g.CampZone = static_cast<uint8_t>(3 - g.CampZone);
        if (r == 20) {
          // In row 20 the zones survive in columns 54..58 and 63..67, while the gap 59..62 loses
          // its zone yet still becomes an escape cell like its neighbours.
          if (c < 54 || c > 67 || (c >= 59 && c <= 62)) g.CampZone = 0;
          if (c >= 54 && c <= 67) g.EscapeCell = 1;
        } else if (r == 93) {
          // Row 93 has no gap: columns 54..74 keep their zone and become escape cells, and the
          // rest of the row loses its zone.
          if (c < 54 || c > 74) g.CampZone = 0;
          else g.EscapeCell = 1;
        }
      }
      if (mode == 7 && startLine(r, c) && g.CampZone != 0) g.CampZone = static_cast<uint8_t>(3 - g.CampZone);
      if (mode == 8 && m == 990300 && startLine(r, c)) {
        // These three lines build on each other for entry cells: row 26 and the left part below
        // row 42 are taken out, a strip of row 27 is put in, and one cell of that strip gets zone
        // 2.
        if (r == 26 || (r > 42 && c < 40)) g.Usable = 0;
        if (r == 27 && c >= 31 && c <= 43) g.Usable = 1;
        if (r == 27 && c == 34) g.CampZone = 2;
      }
      if (FieldModeIn(mode, {1, 4, 9, 12, 13, 14, 17, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31}) && !HqMap(m) &&
          startLine(r, c)) {
        if (f.FieldPattern == 2) {
          if (f.FrontAxis == 0 && r == 19 && c == 31) g.Usable = 0;
          if (f.FrontAxis == 1 && r == 31 && c == 19) g.Usable = 0;
        }
        // Side kind 2 scatters the ground areas of the start line; below
        // 2 the zone cells of modes 4 and 9 are open ground.
        const uint8_t seed = static_cast<uint8_t>((2 * c + r) & 0xFF);
        if (f.Setup.SideKind == 2) {
          if (mode == 4) {
            if (g.CampZone == 1 || g.CampZone == 2) {
              const uint8_t v = f.TableRandom(seed, 3);
              // A pick of 2 counts as 0, so of the picks 0, 1 and 2 just the 1 sets the cell.
              g.EscapeCell = v == 2 ? 0 : v;
            }
          } else if (FieldModeIn(mode, {1, 14, 17, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31}) && g.EscapeCell != 0) {
            // Here the draw is limited to cells that the scene already marks, so it can thin them
            // out but adds none.
            g.EscapeCell = f.TableRandom(seed, 2);
          }
        } else if (f.Setup.SideKind < 2 && (mode == 4 || mode == 9) && (g.CampZone == 1 || g.CampZone == 2)) {
          g.EscapeCell = 1;
        }
      }
    }
  // Too few open start cells: the start line is copied again, every zone cell open.
  if (FieldModeIn(mode, {1, 4, 12, 14, 17, 19}) || (mode == 13 && !HqMap(m))) {
    int32_t open = 0;
    for (int32_t r = 0; r <= f.GridSize; ++r)
      for (int32_t c = 0; c <= f.GridSize; ++c)
        if (startLine(r, c) && f.Grid(r, c).EscapeCell == 1) ++open;
    // Four open cells or fewer trigger the second copy; five leave the line as it was drawn. The
    // copy discards the earlier changes to each start cell before the zones are opened.
    if (open <= 4)
      for (int32_t r = 0; r <= f.GridSize; ++r)
        for (int32_t c = 0; c <= f.GridSize; ++c) {
          if (!startLine(r, c)) continue;
          copyCell(r, c);
          BattleGridCell& g = f.Grid(r, c);
          if (g.CampZone == 1 || g.CampZone == 2) g.EscapeCell = 1;
        }
  }
  // The siege's large pieces of the scene stand on the field as its areas;
  // its monsters are drawn from the sheets made now.
  if (mode == 8) {
    Qo_BoatUnit::SetupAreas(f, SceneAreaElements());
    LoadExtraBattlePictures();
  }
}

// The result is in slot order, so an element's index equals its slot in layer 3. PlaceArenaField
// calls this after zeroing the view origin, which the positions are taken against.
std::vector<Qo_BoatUnit::AreaElement> TQo::SceneAreaElements() const {
  std::vector<Qo_BoatUnit::AreaElement> elements;
  if (!SceneHandle || !QoFight) return elements;
  const TQo_Fight& f = *QoFight;
  const int32_t count = std::min<int32_t>(SceneHandle->ElementCount(3), Wex_SceneHandle::kLayerSlots);
  for (int32_t slot = 0; slot < count; ++slot) {
    Qo_BoatUnit::AreaElement e;
    std::string name;
    int32_t layerCount = 0;
    SceneHandle->GetElement(f.ViewOriginX, f.ViewOriginY, slot, e.X, e.Y, name, layerCount);
    const TElmHandle& element = SceneHandle->Element(3, slot);
    e.Number = ElementNameNumber(name);
    e.Width = element.Width;
    e.Height = element.Height;
    elements.push_back(e);
  }
  return elements;
}

// The outputs are zeroed first, so a false result still leaves defined values. The slot is checked
// against the layer's capacity, not against the number of elements present.
bool TQo::BattleElementInfo(int32_t slot, int32_t& dx, int32_t& dy, int32_t& number, int32_t& count) const {
  dx = dy = number = count = 0;
  if (!SceneHandle || !QoFight || slot < 0 || slot >= Wex_SceneHandle::kLayerSlots) return false;
  const TQo_Fight& f = *QoFight;
  std::string name;
  SceneHandle->GetElement(-f.ViewOriginX - f.SceneShiftX, -f.ViewOriginY - f.SceneShiftY, slot, dx, dy, name, count);
  number = ElementNameNumber(name);
  return true;
}

// Returns whether the element is shown. The effect is set before the visibility tests, so it can
// be nonzero for a hidden element; slot indexes FieldAreas directly and must be valid there.
bool TQo::SiegeElementLook(const TQo_Fight& f, int32_t slot, int32_t code, uint8_t& variant, uint8_t& effect) {
  variant = effect = 0;
  const FieldArea& a = f.FieldAreas[slot];
  // Marked for the hit area (8), aimed at by an attack (6).
  effect = a.AreaMarked ? 8 : a.AttackMarked ? 6 : 0;
  const bool areaCode = code >= 100 && code < 200;
  uint8_t state = 0;
  // Code 107 knows just two looks: states 0 and 1 give variant 6, and state 2 gives variant 7.
  // Other codes from 100 to 199 use the state plus 1, so state 2 gives variant 3.
  if (code == 107)
    state = a.State == 2 ? 1 : 0;
  else if (areaCode)
    state = a.State;
  // A taken area hides its other elements.
  if (a.State == 2 && code != 107 && !areaCode) return false;
  if (code < 100) {
    // The sea battle's stage: no message of this client sets it, so the
    // elements of a stage stay hidden.
    const int32_t stage = 0;
    const int32_t map = f.BattleMap;
    if ((code == 8 || code == 9) && f.KeyAreaDestroyed == 1) return false;
    if (code == 6 || code == 7 || code == 18 || code == 19) {
      const int32_t wanted = code == 6 ? 3 : code == 7 ? 4 : code == 18 ? 5 : 6;
      if (map != 990200 || stage != wanted) return false;
    }
    if (code == 25 && (map != 990200 || (stage != 5 && stage != 6))) return false;
    if ((code == 1 || code == 2) && (map != 990300 || stage != 2)) return false;
    return true;
  }
  if (code == 107)
    variant = static_cast<uint8_t>(state + 6);
  else if (areaCode)
    variant = static_cast<uint8_t>(state + 1);
  else if (code >= 300)
    return false;
  return true;
}

// Both flags must be set, and they are cleared before the work starts, so a field that fails to
// load isn't tried again on the next tick.
void TQo::PrepareBattleField() {
  if (!FieldReady || !FieldPending || !QoFight) return;
  FieldReady = FieldPending = 0;
  TQo_Fight& f = *QoFight;
  const int32_t mode = f.BattleMode;
  if (mode == 1 || (mode >= 4 && mode <= 15) || (mode >= 17 && mode <= 29) || mode >= 30) {
    PlaceArenaField(f.BattleMap);
  } else if (mode == 3) {
    if (EventFieldFlag == 1 && (f.BattleMap == 19002 || f.BattleMap == 19003)) {
      try {
        Tqm_MrgFile scene("rol\\Sce.mrg");
        LoadFieldScene(scene, std::to_string(f.BattleMap));
      } catch (const std::exception& e) {
        AddErrorLog(std::string("battle field scene: ") + e.what());
      }
      // On this path the roles, talk, behaviour and limits aren't loaded, so the flag is reset
      // instead of being taken from limit records of an earlier field.
      f.FieldScriptFlag = 0;
    } else {
      LoadFieldScript(f.BattleMap);
    }
  }
  if (mode == 4) Qo_ChipUnit::ScatterCellProps(f);
  else if (mode == 7) Qo_ChipUnit::PrepareMode7Field(f);
  Qo_ZoneUnit::SetUpFieldObjects(f);
  f.SetUpBattleSides();
  // The fixed blocked cells come last: they stay closed inside a building.
  if (mode == 13 || mode == 14 || mode == 20) Qo_ZoneUnit::BlockFixedCells(f);
  if (mode == 5 && (f.BattleMap == 9608 || f.BattleMap == 9612)) {
    for (const auto& [row, col] : {std::pair{88, 93}, std::pair{119, 93}})
      if (row <= f.GridSize && col <= f.GridSize) f.Grid(row, col).CellFlag = 99;
  }
  const uint8_t kind = f.ViewMode;
  // The choice goes by view mode, not battle mode. Kinds 5, 6 and 8 send 0xEE instead, whether or
  // not this client drives the NPCs; kinds 14 and 20 send neither group.
  if (f.DrivesNpcs && kind != 5 && kind != 6 && kind != 8 && kind != 14 && kind != 20) {
    SendBattleCommand(0xD9, 0, 0);
    SendBattleCommand(0xD2, 0, 0);
    SendBattleCommand(0xDA, 0, 0);
    SendBattleCommand(0xDB, 0, 0);
  }
  if (kind == 5 || kind == 6 || kind == 8) SendBattleCommand(0xEE, 0, 0);
  if (qm_Cursor) qm_Cursor->Reset();
  if (mode == 11 || mode == 13 || mode == 15 || mode == 29) SendBattleCommand(0xE3, 0, 0);
}

void TQo::FinishBattleSetUp() {
  if (!FinishPending || !QoFight) return;
  FinishPending = 0;
  TQo_Fight& f = *QoFight;
  if (f.BattleMode == 14 && f.BattleMap == 1739700) {
    // The pairs are column first, then row, in the order that EditEntryList is given them here.
    for (const auto& [col, row] : {std::pair{35, 32}, std::pair{52, 53}, std::pair{51, 37}, std::pair{38, 51}})
      f.EditEntryList(static_cast<uint8_t>(col), static_cast<uint8_t>(row), false, 1, 2);
  }
  if (f.BattleMode == 14 && f.BattleMap == 1739900) {
    // A block of 6 x 6 cells gets 36 entries, each with its own random draw.
    for (int32_t col = 40; col <= 45; ++col)
      for (int32_t row = 37; row <= 42; ++row)
        f.EditEntryList(static_cast<uint8_t>(col), static_cast<uint8_t>(row), false,
                        static_cast<uint16_t>(platform::Random(42)), 1);
    LoadWar19PicturesOnce();
  }
  // A battle of mode 19 starts with the mode's pictures made (the war
  // pictures, the numbers and the fighters' marks).
  if (f.BattleMode == 19) LoadWar19Pictures();
  if (f.BattleMode == 27 || f.BattleMode == 28 || f.BattleMode == 29 || f.BattleMode == 31)
    f.CenterViewOnOwnFighter();
}

// Returns true when the battle is over, and also when there is no fight object. The field is
// prepared before the step so that the first step already finds its grid, and the step's result is
// kept while the late set-up runs.
bool TQo::UpdateBattleScene() {
  PrepareBattleField();
  if (!QoFight) return true;
  const bool over = QoFight->BattleFrameStep();
  FinishBattleSetUp();
  return over;
}
