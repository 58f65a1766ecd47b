// The map view's ground over an arbitrary archive: every entry loaded as a
// map, the kind files and the coast, mountain and decoration pictures taken
// from it, and a ground pass with the decoration passes drawn over what was
// loaded. The raw bytes also go to the map data reader and the kind reader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "scene/mib_draw.h"

namespace {

std::unique_ptr<Tqm_MrgFile> Open(const uint8_t* data, size_t size) {
  try {
    return Tqm_MrgFile::FromBytes(std::vector<uint8_t>(data, data + size));
  } catch (const EMrgError&) {
    return nullptr;
  }
}

std::string Entry(Tqm_MrgFile& f, const char* name) {
  const int32_t i = f.FindEntry(name);
  if (i < 0 || f.EntrySize(i) > (1 << 20)) return {};
  try {
    const auto bytes = f.ReadEntryBytes(i);
    return std::string(bytes.begin(), bytes.end());
  } catch (const EMrgError&) {
    return {};
  }
}

void Pass(TMib_Draw& draw, Tqm_PlainPic& screen, int32_t x, int32_t y) {
  TMib_ComArray standing;
  draw.DrawGround(x, y, screen, standing);
  for (size_t i = 0; i < standing.size(); ++i)
    draw.DrawStandingDecoration(x, y, standing[i], static_cast<int32_t>(i), screen);
  draw.DrawOverlayDecorations(screen);
  draw.DrawTopDecorations(screen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  static TMib_Draw* draw = [] {
    auto* d = new TMib_Draw();
    d->SetPictureBudget(1 << 20);
    return d;
  }();
  static Tqm_PlainPic screen(800, 600);
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  try {
    draw->ReadMapData(raw);
  } catch (const EMapLoadError&) {
  }
  draw->LoadDecorationKinds(raw.substr(0, size / 2), raw.substr(size / 2));
  Pass(*draw, screen, 5, 7);

  std::unique_ptr<Tqm_MrgFile> archive = Open(data, size);
  if (!archive) return 0;
  const std::string positions = Entry(*archive, "Comt2.Pos"), kinds = Entry(*archive, "S02.pak");
  draw->LoadDecorationKinds(positions, kinds);
  std::vector<std::string> names(archive->Names.begin(), archive->Names.end());
  // Each archive role gets the same bytes (the sheets and pictures by name).
  for (int32_t n : {1, 4, 5, 12}) draw->SetDecorationArchive(n, Open(data, size));
  draw->SetMapArchive(5, Open(data, size));
  draw->SetTextureArchive(5, Open(data, size));
  draw->LoadWorkPictures();
  for (size_t n = 0; n < names.size() && n < 4; ++n) {
    if (!draw->TryLoadMap(names[n])) continue;
    Pass(*draw, screen, 0, 0);
    Pass(*draw, screen, -50, 30);
    Pass(*draw, screen, 200, 100);
    draw->ComputeBattleField(100, 100, 1);
  }
  draw->SetMapArchive(5, nullptr);
  draw->SetTextureArchive(5, nullptr);
  return 0;
}
