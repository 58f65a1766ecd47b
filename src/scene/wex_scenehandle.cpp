/*
 * Loads an element scene by name, draws it in parts and answers questions about its grid and
 * battle areas. LoadScene turns the name into an archive entry, has ReadSceneRecord parse all of
 * it, and only then lets Commit and AdjustElements change the live scene, so a refused entry
 * leaves the old one standing. Drawing is split into DrawBase, which also lists the sorted
 * elements near the view, DrawElement for one slot, and DrawTopLayers. Elements and cell buffers
 * are made once and refilled by each load, with the counts telling how much is in use.
 */
#include "scene/wex_scenehandle.h"

#include <charconv>
#include <cstdlib>
#include <exception>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

Wex_SceneHandle* SceneHandle = nullptr;
uint8_t GmGroundSwitch = 0;
TSceneHandleHooks SceneHandleHooks;

namespace {

// Reads a length byte and 50 bytes of text; a length above 50 is refused.
std::string ReadShortName(FieldReader& r, const char* field) {
  // Taken before the read, so that a refused length is reported at its own position.
  const size_t at = r.Position();
  const uint8_t length = r.NextU8(field);
  if (length > Wex_SceneHandle::kMaxNameLength) r.BadValue(at, length, field);
  // The field takes its full width whatever the length says: a length of 6 keeps the first 6
  // bytes, and the reader still moves past the padding to the next field.
  const std::string_view text = r.NextBytes(Wex_SceneHandle::kMaxNameLength, field);
  return std::string(text.substr(0, length));
}

// Reads a 16-bit value and refuses it above limit; the limit itself passes. Commit depends on
// this, since it uses the element counts as slot indexes.
uint16_t ReadLimited(FieldReader& r, uint32_t limit, const char* field) {
  const size_t at = r.Position();
  const uint16_t v = r.NextU16(field);
  if (v > limit) r.BadValue(at, v, field);
  return v;
}

// An unset hook counts as false.
bool Call(const std::function<bool()>& hook) { return hook && hook(); }

}  // namespace

// Reads the fields in the order the entry stores them, so the reads cannot be reordered. On a
// reader error it returns false with the reason in error and an empty record, not a half-filled
// one.
bool ReadSceneRecord(std::string_view bytes, SceneRecord& record, std::string& error) {
  record = SceneRecord{};
  try {
    FieldReader r(bytes, "scene record");
    record.GroundName = ReadShortName(r, "ground name");
    record.PixelWidth = r.NextU16("scene width");
    record.PixelHeight = r.NextU16("scene height");
    record.RowCount = ReadLimited(r, Wex_SceneHandle::kMaxRows, "row count");
    record.ColCount = ReadLimited(r, Wex_SceneHandle::kMaxCols, "column count");
    // One byte more than the full groups of eight: 100 columns take 13 bytes, and so do 96. Commit
    // must use the same width.
    const size_t rowBytes = record.ColCount / 8 + 1;
    record.BlockedBits = r.NextBytes(rowBytes * record.RowCount, "blocked bits");
    std::array<uint16_t, 4> counts{};
    static const char* const kCountFields[4] = {"layer 2 count", "layer 3 count", "layer 4 count", "layer 5 count"};
    // The four counts stand together ahead of the first element, so they are all read before a
    // layer is filled.
    for (size_t l = 0; l < 4; ++l) counts[l] = ReadLimited(r, Wex_SceneHandle::kLayerSlots, kCountFields[l]);
    for (size_t l = 0; l < 4; ++l) {
      record.Layers[l].resize(counts[l]);
      for (SceneRecord::Element& e : record.Layers[l]) {
        e.FrameDelay = r.NextU16("frame delay");
        e.Name = ReadShortName(r, "element name");
        e.Width = r.NextU16("element width");
        e.Height = r.NextU16("element height");
        e.X = r.NextU16("element x");
        e.Y = r.NextU16("element y");
        e.Reserved = r.NextU16("element reserved");
        // Stored as 16 bits and taken as signed: 0xFFF6 becomes -10.
        e.Depth = static_cast<int16_t>(r.NextU16("element depth"));
        e.Kind = r.NextU8("element kind");
        e.FrameCount = r.NextU8("frame count");
        e.ExtraCols = r.NextU8("extra columns");
        e.ExtraRows = r.NextU8("extra rows");
        // The block holds one byte per extra cell, so 3 columns by 2 rows skip 6 bytes. Its
        // content is not kept, but without the skip the next element would be read from the middle
        // of it.
        r.Skip(static_cast<size_t>(e.ExtraCols) * e.ExtraRows, "extra block");
      }
    }
    r.Skip(1, "separator");
    const size_t areaAt = r.Position();
    const uint8_t areas = r.NextU8("battle area count");
    // Commit copies area i into BattleAreas[i], so the count must stay within that fixed set.
    if (areas > Wex_SceneHandle::kMaxAreas) r.BadValue(areaAt, areas, "battle area count");
    record.Areas.resize(areas);
    for (SceneRecord::Area& a : record.Areas) {
      a.X = static_cast<int16_t>(r.NextU16("area x"));
      a.Y = static_cast<int16_t>(r.NextU16("area y"));
      a.X2 = static_cast<int16_t>(r.NextU16("area x2"));
      a.Y2 = static_cast<int16_t>(r.NextU16("area y2"));
      const size_t sizeAt = r.Position();
      a.Size = r.NextU8("area size");
      // The constructor gives each area room for kMaxSize by kMaxSize cells, and a larger square
      // would not fit.
      if (a.Size > BattleArea::kMaxSize) r.BadValue(sizeAt, a.Size, "area size");
      // Four bytes for each cell of the square: size 3 takes 36 bytes.
      a.Cells = r.NextBytes(static_cast<size_t>(a.Size) * a.Size * 4, "area cells");
    }
    return true;
  } catch (const TFieldError& e) {
    error = e.what();
    record = SceneRecord{};
    return false;
  }
}

// ---- construction ---------------------------------------------------------------

Wex_SceneHandle::Wex_SceneHandle(bool openFiles)
    : Ground(openFiles), Blocked(static_cast<size_t>(kGrid) * kGrid, 0), BlockedBits(static_cast<size_t>(kGrid) * kBitBytes, 0) {
  // With openFiles false no archive is opened here, and scene archives can be put in through
  // SetSceneArchive.
  if (openFiles) {
    ScenePictureArchives.OpenBase();
    ScenePictureArchives.OpenNumbered();
    // The order is the search order: LoadScene takes the first file that holds the entry, so a
    // scene in WSG99.dat hides one of the same name in WSG.dat.
    static const char* const kFiles[kSceneArchiveCount] = {"dat\\WSG99.dat", "dat\\WSG11.dat", "dat\\WSG10.dat",
                                                           "dat\\WSG9.dat",  "dat\\WSG8.dat",  "dat\\WSG7.dat",
                                                           "dat\\WSG6.dat",  "dat\\WSG5.dat",  "dat\\WSG4.dat",
                                                           "dat\\WSG3.dat",  "dat\\WSG2.dat",  "dat\\WSG.dat"};
    for (int32_t rank = 0; rank < kSceneArchiveCount; ++rank) sceneArchives_[rank] = OpenOptionalArchive(kFiles[rank]);
  }
  // Sized once for the largest area, so Commit can fill any accepted size without allocating.
  for (auto& area : BattleAreas) area.Cells.assign(static_cast<size_t>(BattleArea::kMaxSize) * BattleArea::kMaxSize * 4, 0);
  // Each slot gets its element here and keeps it. Loads only refill the objects, which is why the
  // other methods use slots without a null check.
  for (auto& layer : elements_)
    for (auto& slot : layer) slot = std::make_unique<TElmHandle>();
}

Wex_SceneHandle::~Wex_SceneHandle() { ScenePictureArchives.CloseNumbered(); }

void Wex_SceneHandle::SetSceneArchive(int32_t rank, std::unique_ptr<Tqm_MrgFile> archive) {
  if (rank < 0 || rank >= kSceneArchiveCount) throw std::out_of_range("invalid index");
  sceneArchives_[rank] = std::move(archive);
}

// Callers number the layers 2 to 5, while storage starts at 0: layer 3, the sorted one, is
// elements_[1] in the rest of the code. A bad layer or slot throws.
TElmHandle& Wex_SceneHandle::Element(int32_t layer, int32_t slot) {
  if (layer < 2 || layer > 5 || slot < 0 || slot >= kLayerSlots) throw std::out_of_range("invalid index");
  return *elements_[layer - 2][slot];
}

const TElmHandle& Wex_SceneHandle::Element(int32_t layer, int32_t slot) const {
  if (layer < 2 || layer > 5 || slot < 0 || slot >= kLayerSlots) throw std::out_of_range("invalid index");
  return *elements_[layer - 2][slot];
}

// Gives 0 while there is no own character, a number outside the map ranges that LoadScene and
// DrawElement test.
int32_t Wex_SceneHandle::OwnMapNumber() {
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}

// ---- loading ----------------------------------------------------------------------

std::string Wex_SceneHandle::EntryNameFor(const std::string& name) const {
  std::string n;
  if (!name.empty() && name[0] == 'g') {
    n = name;
    // These two grounds trade places unless a battle is running and asks to keep the name. The
    // second hook is asked only during a battle.
    if (!(Call(SceneHandleHooks.BattleRunning) && Call(SceneHandleHooks.BattleKeepsGroundName))) {
      if (n == "g11314") n = "g11311";
      else if (n == "g11311") n = "g11314";
    }
  } else {
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole name must be a number that fits 32 bits. An empty name, "12a" or an overflowing
    // number gives an empty result, which LoadScene reports.
    if (ec != std::errc() || end != name.data() + name.size()) return std::string();
    MapToBaseScene(id);
    n = std::to_string(id);
  }
  // Pads to four characters, so an id of 850 is looked up as 0850.
  if (n.size() < 4) n.insert(0, 4 - n.size(), '0');
  return n;
}

void Wex_SceneHandle::LoadScene(const std::string& name) {
  const std::string n = EntryNameFor(name);
  // Weather and plot flags are handled before the name is checked, so this happens even when the
  // scene is already loaded or the load fails.
  if (!Call(SceneHandleHooks.BattleRunning) && SceneHandleHooks.SceneWeather) {
    const int32_t m = OwnMapNumber();
    const bool rainItem = m >= 10804 && m <= 10852 && qm_Role1 && qm_Role1->CompareItemCount(60547, 0, 1);
    SceneHandleHooks.SceneWeather(m, rainItem);
  }
  if (SceneHandleHooks.ClearPlotFlags) SceneHandleHooks.ClearPlotFlags();
  if (n.empty()) {
    LastLoadError = "scene name " + name + " is neither a map id nor a battle ground";
    LogWarning(LastLoadError);
    return;
  }
  // Compared after mapping, so going between two ids that share a base scene reloads nothing, and
  // changes made to its elements since the load stay.
  if (n == CurrentName) return;

  Tqm_MrgFile* archive = nullptr;
  int32_t entry = -1;
  for (auto& a : sceneArchives_) {
    if (!a) continue;
    entry = a->FindEntry(n);
    if (entry >= 0) {
      archive = a.get();
      break;
    }
  }
  if (!archive) {
    // The scene stays as it was: a later load of its name still finds it loaded.
    LastLoadError = "scene " + n + " is in no scene archive";
    LogWarning(LastLoadError);
    return;
  }
  std::vector<uint8_t> bytes;
  try {
    bytes = archive->ReadEntryBytes(entry);
  } catch (const std::exception& e) {
    LastLoadError = "scene " + n + " not read: " + e.what();
    LogWarning(LastLoadError);
    return;
  }
  SceneRecord record;
  std::string error;
  if (!ReadSceneRecord(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), record, error)) {
    LastLoadError = "scene " + n + " refused: " + error;
    LogWarning(LastLoadError);
    return;
  }
  LastLoadError.clear();
  Commit(record, n);
  AdjustElements();
}

// Expects a record that ReadSceneRecord accepted, since the limits checked there keep these copies
// inside the fixed arrays. The old elements are reset first because the new scene may use fewer
// slots.
void Wex_SceneHandle::Commit(const SceneRecord& record, const std::string& entryName) {
  ResetElements();
  CurrentName = entryName;
  GroundName = record.GroundName;
  PixelWidth = record.PixelWidth;
  PixelHeight = record.PixelHeight;
  RowCount = record.RowCount;
  ColCount = record.ColCount;
  // The record packs its rows at this width, while BlockedBits and Blocked keep fixed row strides
  // of kBitBytes and kGrid; hence the two different offsets below.
  const size_t rowBytes = ColCount / 8 + 1;
  for (size_t r = 0; r < RowCount; ++r) {
    uint8_t* bits = &BlockedBits[r * kBitBytes];
    for (size_t b = 0; b < rowBytes; ++b) bits[b] = static_cast<uint8_t>(record.BlockedBits[r * rowBytes + b]);
    uint8_t* cells = &Blocked[r * kGrid];
    // The lowest bit comes first: column 10 is bit 2 of byte 1. Each cell becomes 0 or 1.
    for (size_t c = 0; c < ColCount; ++c) cells[c] = (bits[c / 8] >> (c % 8)) & 1;
  }
  for (size_t l = 0; l < 4; ++l) {
    ElementCounts[l] = static_cast<uint16_t>(record.Layers[l].size());
    for (size_t i = 0; i < record.Layers[l].size(); ++i) {
      const SceneRecord::Element& from = record.Layers[l][i];
      TElmHandle& e = *elements_[l][i];
      e.Loaded = true;
      e.FrameDelay = from.FrameDelay;
      e.Name = from.Name;
      e.Width = from.Width;
      e.Height = from.Height;
      e.X = from.X;
      e.Y = from.Y;
      e.Reserved = from.Reserved;
      e.Depth = from.Depth;
      e.Kind = from.Kind;
      e.FrameCount = from.FrameCount;
      e.ExtraCols = from.ExtraCols;
      e.ExtraRows = from.ExtraRows;
      e.LoadPicture(e.Name);
    }
  }
  // Must run before the new sizes are stored, because it clears each area by the size of the
  // previous load.
  ResetBattleAreas();
  BattleAreaCount = static_cast<int32_t>(record.Areas.size());
  for (size_t i = 0; i < record.Areas.size(); ++i) {
    const SceneRecord::Area& from = record.Areas[i];
    BattleArea& area = BattleAreas[i];
    area.X = from.X;
    area.Y = from.Y;
    area.X2 = from.X2;
    area.Y2 = from.Y2;
    area.Size = from.Size;
    for (int32_t g = 0; g < area.Size; ++g)
      for (int32_t c = 0; c < area.Size; ++c) {
        // Source cells are packed by the area's own size: in an area of size 5, cell (1, 2) starts
        // at (1 * 5 + 2) * 4 = 28.
        const size_t at = (static_cast<size_t>(g) * area.Size + c) * 4;
        for (size_t k = 0; k < 4; ++k) area.Cell(g, c)[k] = static_cast<uint8_t>(from.Cells[at + k]);
      }
  }
  // A read error is only logged, as the grid, elements and areas are already in place by now.
  try {
    Ground.Load(GroundName);
  } catch (const std::exception& e) {
    LogWarning("ground " + GroundName + " of scene " + entryName + " not read: " + e.what());
  }
  // Set whether or not a picture was found, because DrawBase tests it before drawing layer 2 as
  // well as the ground.
  GroundLoaded = true;
}

// Corrects the positions and heights Commit has just copied. The shifts are relative, so a second
// run on the same load would move the elements again.
void Wex_SceneHandle::AdjustElements() {
  if (!GroundName.empty() && GroundName[0] == 'g') return;
  int64_t g = 0;
  if (!ParseDecimalName(GroundName, g)) return;
  if (g >= 9900 && g <= 9904) {
    for (size_t l = 0; l < 4; ++l)
      for (size_t i = 0; i < ElementCounts[l]; ++i) {
        TElmHandle& e = *elements_[l][i];
        if (g == 9900 && e.Name == "990009") e.Y = static_cast<uint16_t>(e.Y - 20);
        // Starts from the full height; only names beginning with 9901 are cut. A height of 200
        // gives 50, or 100 for 990107.
        e.StripHeight = e.Height;
        if (e.Name.compare(0, 4, "9901") == 0 && e.Name.size() >= 4)
          e.StripHeight = static_cast<uint16_t>(e.StripHeight / (e.Name == "990107" ? 2 : 4));
      }
  } else if ((g >= 21000 && g <= 21009) || (g >= 22000 && g <= 22006)) {
    // Walked over the four layers' counts, moving the sorted layer's element
    // of the same slot each time (the scenes are laid out for that).
    for (size_t l = 0; l < 4; ++l)
      for (size_t i = 0; i < ElementCounts[l]; ++i) {
        // The shift adds up: "2100008" in slot 3 moves once for each layer with more than 3
        // elements, so three such layers take it 180 left and 60 down.
        TElmHandle& e = *elements_[1][i];
        if (e.Name == "2100008") {
          e.X = static_cast<uint16_t>(e.X - 60);
          e.Y = static_cast<uint16_t>(e.Y + 20);
        } else if (e.Name == "2100602") {
          e.X = static_cast<uint16_t>(e.X + 7);
          e.Y = static_cast<uint16_t>(e.Y + 2);
        }
      }
  }
}

// Walks all slots and not just the counted ones, as SetSortedLayerItems can fill slots beyond the
// layer's count.
void Wex_SceneHandle::ResetElements() {
  for (auto& layer : elements_)
    for (auto& e : layer) {
      e->State = 0;
      e->ClearPicture();
    }
}

void Wex_SceneHandle::Clear() {
  ResetElements();
  ElementCounts.fill(0);
  ResetBattleAreas();
  // With the name empty, the next LoadScene of the same scene loads it again instead of returning
  // early.
  CurrentName.clear();
  GroundName.clear();
  GroundLoaded = false;
  RowCount = ColCount = 0;
  PixelWidth = PixelHeight = 0;
}

void Wex_SceneHandle::ResetBattleAreas() {
  BattleAreaCount = 0;
  for (BattleArea& area : BattleAreas) {
    area.X = area.Y = area.X2 = area.Y2 = 0;
    for (int32_t g = 0; g < area.Size; ++g)
      for (int32_t c = 0; c < area.Size; ++c) {
        uint8_t* cell = area.Cell(g, c);
        cell[0] = 0, cell[1] = 0, cell[2] = 0, cell[3] = 1;
      }
  }
}

// A position applies only when both slot and id match, such as id 2200607 in slot 17, which goes
// to (108, 460). Slots at or beyond n never match, so no element past the list is touched.
void Wex_SceneHandle::ApplyFixedPlacements(const std::vector<int32_t>& ids, size_t n) {
  auto is = [&](size_t i, int32_t v) { return i < n && ids[i] == v; };
  auto place = [&](size_t slot, uint16_t x, uint16_t y) {
    elements_[1][slot]->X = x;
    elements_[1][slot]->Y = y;
  };
  if (is(55, 2100608)) place(55, 250, 1192);
  if (is(45, 2100008)) place(45, 320, 880);
  if (is(48, 2100608)) place(48, 683, 1072);
  if (is(17, 2200606)) place(17, 126, 461);
  if (is(17, 2200607)) place(17, 108, 460);
  if (is(17, 2200608)) place(17, 118, 462);
  if (is(17, 2200609)) place(17, 108, 460);
  if (is(52, 2200008)) place(52, 1260, 990);
  if (is(54, 2200608)) place(54, 1638, 1328);
}

// Gives slot i of the sorted layer the item ids[i]; numbers beyond the layer's slots are ignored.
// ElementCounts[1] is not changed, so DrawBase still lists only as many slots as the scene record
// had.
void Wex_SceneHandle::SetSortedLayerItems(const std::vector<int32_t>& ids) {
  const size_t n = std::min(ids.size(), static_cast<size_t>(kLayerSlots));
  for (size_t i = 0; i < n; ++i) {
    const int32_t v = ids[i];
    TElmHandle& e = *elements_[1][i];
    // Both bounds are exclusive: 21002 to 2200806 pass.
    if (v > 21001 && v < 2200807) {
      // Places the whole list each time an id qualifies. The positions are absolute, so repeating
      // it changes nothing.
      ApplyFixedPlacements(ids, n);
      e.Name = std::to_string(v);
      e.State = 1;
      e.LoadPicture(e.Name);
    } else if (v == 2) {
      // The number 2 keeps the element's present name and position and only loads its picture
      // again.
      e.State = 1;
      e.LoadPicture(e.Name);
    } else {
      e.State = 5;
      e.ClearPicture();
    }
  }
}

// ---- drawing ---------------------------------------------------------------------

void Wex_SceneHandle::DrawBase(int32_t x, int32_t y, int32_t& count, std::vector<SortedItem>& list,
                               Tqm_MemSur& screen) {
  // Layer 2 is drawn straight after the ground so that it lies on top of it, and neither is drawn
  // before a scene is loaded.
  if (GroundLoaded) {
    Ground.Draw(x, y, screen);
    const int32_t map = OwnMapNumber();
    for (int32_t i = 0; i < ElementCounts[0]; ++i) {
      StripMode = 0;
      Tint = 0;
      TElmHandle& e = *elements_[0][i];
      e.Draw(screen, e.X - x, e.Y - y, 0, 0, map);
    }
  }
  list.clear();
  if (ListSorted) {
    for (int32_t i = 0; i < ElementCounts[1]; ++i) {
      const TElmHandle& e = *elements_[1][i];
      // The margin is wider to the left and above because an element is drawn from its X and Y
      // rightwards and down. For a view at (2000, 1500), X may be 1000 to 2810 and Y 500 to 2110.
      if (x - 1000 <= e.X && e.X <= x + 810 && y - 1000 <= e.Y && e.Y <= y + 610)
        list.push_back({i, 20 * e.Depth + 20});
    }
  }
  count = static_cast<int32_t>(list.size());
}

void Wex_SceneHandle::DrawElement(int32_t x, int32_t y, int32_t slot, uint8_t stripMode, uint8_t tint,
                                  Tqm_MemSur& screen) {
  StripMode = stripMode;
  Tint = tint;
  if (slot < 0 || slot >= kLayerSlots) return;
  const int32_t map = OwnMapNumber();
  // On plot maps a hidden plot's element is skipped. The check can also move the element, so the
  // position is read only after it; a depth it changes counts from the next list DrawBase builds.
  if ((map >= 17152 && map <= 17158) || (map >= 17176 && map <= 17315)) {
    int64_t v = 0;
    if (ParseDecimalName(elements_[1][slot]->Name, v) && v <= INT32_MAX &&
        !IsPlotElementShown(slot, static_cast<int32_t>(v)))
      return;
  }
  TElmHandle& e = *elements_[1][slot];
  e.Draw(screen, e.X - x, e.Y - y, StripMode, Tint, map);
}

void Wex_SceneHandle::DrawTopLayers(int32_t x, int32_t y, Tqm_MemSur& screen) {
  // The upper layers are drawn whole and untinted, as layer 2 is: the strip
  // mode a sorted element was drawn with would otherwise cut them away.
  StripMode = 0;
  Tint = 0;
  const int32_t map = OwnMapNumber();
  // Indexes 2 and 3 are layers 4 and 5. With ListSorted off, layer 4 is left out, just as DrawBase
  // then lists no sorted elements.
  for (int32_t layer = ListSorted ? 2 : 3; layer <= 3; ++layer)
    for (int32_t i = 0; i < ElementCounts[layer]; ++i) {
      TElmHandle& e = *elements_[layer][i];
      e.Draw(screen, e.X - x, e.Y - y, StripMode, Tint, map);
    }
}

void Wex_SceneHandle::GetElement(int32_t x, int32_t y, int32_t slot, int32_t& dx, int32_t& dy, std::string& name,
                                 int32_t& count) const {
  // A slot out of range throws here, before any output is written.
  const TElmHandle& e = Element(3, slot);
  dx = e.X - x;
  dy = e.Y - y;
  count = ElementCounts[1];
  name = e.Name.empty() ? "0" : e.Name;
}

// ---- queries ---------------------------------------------------------------------

void Wex_SceneHandle::FindFreePoint(int32_t& xInOut, int32_t& yInOut) const {
  int32_t x = xInOut, y = yInOut;
  // A coordinate outside the picture, or on its last pixel, is replaced by 200 before the search.
  if (x >= PixelWidth - 1 || x < 0) x = 200;
  if (y >= PixelHeight - 1 || y < 0) y = 200;
  if (!IsBlocked(y / kCell, x / kCell)) {
    xInOut = x;
    yInOut = y;
    return;
  }
  // Eight probes a ring, the rings growing by a cell; at most as many probes
  // as the scene has cells, then the point stays as given.
  const int64_t bound = static_cast<int64_t>(RowCount) * ColCount;
  int64_t px = x, py = y, r = -1;
  for (int64_t k = 0; k < bound; ++k) {
    // Most steps change one coordinate and keep the other from the probe before, so their order
    // matters. From (200, 200) the first ring tries (180, 200), (180, 180), (220, 180), (240,
    // 180), (240, 220), (240, 240), (180, 240) and (160, 240).
    switch (k % 8) {
      case 0: px = x - 20; ++r; break;
      case 1: py = y - (2 * r + 1) * 20; break;
      case 2: px = x + (2 * r + 1) * 20; break;
      case 3: px = x + (2 * r + 2) * 20; break;
      case 4: py = y + (2 * r + 1) * 20; break;
      case 5: py = y + (2 * r + 2) * 20; break;
      case 6: px = x - (2 * r + 1) * 20; break;
      case 7: px = x - (2 * r + 2) * 20; break;
    }
    if (!IsBlocked(static_cast<int32_t>(py / kCell), static_cast<int32_t>(px / kCell))) {
      xInOut = static_cast<int32_t>(px);
      yInOut = static_cast<int32_t>(py);
      return;
    }
  }
}

// Measures the distance as the x and y differences added together. On a tie the later area wins:
// for areas at (100, 100) and (300, 100), the point (200, 100) gives 1. The result is also 0 when
// there are no areas, so check BattleAreaCount first.
int32_t Wex_SceneHandle::NearestBattleArea(int32_t x, int32_t y) const {
  int64_t best = 100000;
  int32_t result = 0;
  for (int32_t i = 0; i < BattleAreaCount && i < kMaxAreas; ++i) {
    const int64_t d = std::llabs(static_cast<int64_t>(x) - BattleAreas[i].X) + std::llabs(static_cast<int64_t>(y) - BattleAreas[i].Y);
    if (d <= best) {
      best = d;
      result = i;
    }
  }
  return result;
}

// Marks the cells under an object with id 41378 to 41390 as blocked; other ids do nothing. Only
// Blocked is changed, and BlockedBits keeps what the scene record gave.
void Wex_SceneHandle::BlockObjectFootprint(uint16_t id, uint16_t x, uint16_t y) {
  if (id < 41378 || id > 41390) return;
  // First and last column offset for each of eight rows, going down from the object's own row: the
  // first covers 12 cells, the fifth 16 and the last 2.
  static constexpr int32_t kLo[8] = {-6, -6, -7, -7, -8, -6, -4, -1};
  static constexpr int32_t kHi[8] = {5, 5, 5, 6, 7, 5, 3, 0};
  const int32_t r0 = y / kCell, c0 = x / kCell;
  for (int32_t k = 0; k < 8; ++k) {
    const int32_t row = r0 + k;
    // Cells beyond the grid are skipped one by one, so an object at the edge still blocks the part
    // that lies inside.
    if (row < 0 || row >= kGrid) continue;
    for (int32_t c = kLo[k]; c <= kHi[k]; ++c) {
      const int32_t col = c0 + c;
      if (col < 0 || col >= kGrid) continue;
      Blocked[static_cast<size_t>(row) * kGrid + col] = 1;
    }
  }
}
