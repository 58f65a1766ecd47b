// The map events' readers over arbitrary archive entries. The first byte
// chooses the reader: 0 a packed event script (loaded as map 1, its NPC
// and hunter lists built, every event's first target read), 1 a packed
// object entry (loaded as map 1, every object hit-tested), 2 a text pool
// (every id of its index looked up and unscrambled).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "datawriter/datawriter.h"
#include "graphics/mrgfile.h"
#include "platform/dialog.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"

namespace {

std::unique_ptr<Tqm_MrgFile> OneEntry(const char* name, const uint8_t* data, size_t size) {
  datawriter::MrgWriter w;
  w.Add(name, datawriter::Bytes(data, data + size));
  return Tqm_MrgFile::FromBytes(w.Build());
}

// The pixel of a cell's corner, kept in range for positions far off a map.
int32_t CellPixel(int32_t cell) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{cell} * 48, INT32_MIN, INT32_MAX));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // A bad unpacked length shows a box: headless, and its record dropped.
  platform::SetDialogsHeadless(true);
  (void)platform::TakeShownDialogs();
  const uint8_t choice = data[0] % 3;
  ++data, --size;
  if (choice == 2) {
    TMib_EventPack pack(nullptr, nullptr, OneEntry("Text", data, size), nullptr);
    // An id that one record alone holds gives that record's text, no longer
    // than its stated length (another record may hold the id with its top
    // bit clear, or the same id again).
    for (const auto& rec : pack.TextPool.Index) {
      if (rec.Id > 0x7FFFFFFF) continue;
      const auto same = std::count_if(pack.TextPool.Index.begin(), pack.TextPool.Index.end(),
                                      [&rec](const auto& other) { return other.Id == rec.Id; });
      if (same == 1 && pack.GetText(static_cast<int32_t>(rec.Id)).size() > rec.Length) __builtin_trap();
    }
    return 0;
  }
  TMib_EventPack pack(nullptr, choice == 0 ? OneEntry("0001", data, size) : nullptr, nullptr, nullptr);
  TMib_objArray objects(nullptr, choice == 1 ? OneEntry("0001", data, size) : nullptr);
  TMib_EventPack* savedPack = Mib_Event;
  TMib_objArray* savedObjects = MibObjects;
  Mib_Event = &pack;
  MibObjects = &objects;
  try {
    objects.LoadMap(1);
  } catch (const std::exception&) {
  }
  if (choice == 0) {
    try {
      pack.LoadScript("0001");
    } catch (const std::exception&) {
    }
  }
  if (pack.EventTable.Count > TMib_EventPack::kEventCapacity || pack.NpcCount >= TMib_EventPack::kNpcListCapacity)
    __builtin_trap();
  for (int32_t e = 0; e < pack.EventTable.Count; ++e) (void)pack.FirstTargetMap(e);
  for (const TMib_Object& o : objects.Items)
    if (o.NpcKind != -1) (void)o.HitTest(CellPixel(o.X), CellPixel(o.Y));
  Mib_Event = savedPack;
  MibObjects = savedObjects;
  return 0;
}
