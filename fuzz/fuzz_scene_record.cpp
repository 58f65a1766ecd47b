// The element scene record reader over arbitrary entries, and a load of the
// record into the scene handle with a frame drawn from it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "scene/wex_scenehandle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SceneRecord record;
  std::string error;
  ReadSceneRecord(std::string_view(reinterpret_cast<const char*>(data), size), record, error);

  static Wex_SceneHandle* scene = new Wex_SceneHandle(false);
  static Tqm_PlainPic screen(800, 600);
  // An archive of one entry "0001" holding the bytes.
  std::vector<uint8_t> archive;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) archive.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put32(1);
  put32(5);
  put32(static_cast<uint32_t>(size));
  put32(0);
  put32(0);
  archive.push_back(0);
  for (char c : std::string("0001\n")) archive.push_back(static_cast<uint8_t>(c));
  archive.insert(archive.end(), data, data + size);
  try {
    scene->SetSceneArchive(11, Tqm_MrgFile::FromBytes(std::move(archive)));
  } catch (const EMrgError&) {
    return 0;
  }
  scene->CurrentName.clear();
  scene->LoadScene("1");
  int32_t count = 0;
  std::vector<Wex_SceneHandle::SortedItem> list;
  scene->DrawBase(0, 0, count, list, screen);
  for (const auto& item : list) scene->DrawElement(0, 0, item.Slot, 7, 3, screen);
  scene->DrawTopLayers(0, 0, screen);
  int32_t x = 5000, y = 5000;
  scene->FindFreePoint(x, y);
  scene->NearestBattleArea(x, y);
  return 0;
}
