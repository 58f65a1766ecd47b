// A picture of an archive read into memory with its key colour 0 drawn
// through: the fire, smoke, fog and arrow animations the windows and the
// map play from their archives.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/mem8bit.h"
#include "graphics/mrgfile.h"

// Null when the entry is missing or cannot be read.
inline std::unique_ptr<Tqm_Mem8bit> LoadKeyedPicture(Tqm_MrgFile& archive, const std::string& name) {
  const int32_t entry = archive.FindEntry(name);
  if (entry < 0) return nullptr;
  auto picture = std::make_unique<Tqm_Mem8bit>();
  if (!picture->LoadFromArchive(archive, entry)) return nullptr;
  picture->SetKeyColor(0);
  picture->SetTransparent(true);
  return picture;
}
