// The battle scene object around one battle: the per-battle pictures (the
// head marks of every battle, the pictures of battle mode 19) and the memory
// check before something loads a scene.
#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>

#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "graphics/mem8bit.h"
#include "graphics/mrgfile.h"
#include "graphics/wex_kfmanager.h"
#include "platform/sysinfo.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

std::unique_ptr<Tqm_Mem8bit> TQo::LoadArchivePicture(Tqm_MrgFile& archive, const std::string& entry) {
  const int32_t index = archive.FindEntry(entry);
  if (index < 0) return nullptr;
  auto pic = std::make_unique<Tqm_Mem8bit>();
  try {
    archive.SeekEntry(index, 0);
    if (!pic->LoadFromArchive(archive, index)) pic.reset();
  } catch (const EMrgError&) {
    pic.reset();
  }
  if (!pic) {
    LogWarning("battle picture " + entry + ": the archive entry is damaged");
    return nullptr;
  }
  pic->SetTransparent(true);
  return pic;
}

namespace {

// The pictures prefix + first .. prefix + (N - 1) of an archive that are not
// yet made; the names the archive lacks are reported on one warning line.
template <size_t N>
void LoadWar19ArchiveGroup(const char* archiveName, const char* what, const std::string& prefix, size_t first,
                           std::array<std::unique_ptr<Tqm_Mem8bit>, N>& pictures) {
  std::string missing;
  try {
    Tqm_MrgFile archive(archiveName);
    for (size_t i = first; i < N; ++i) {
      if (pictures[i]) continue;
      const std::string entry = prefix + std::to_string(i);
      if (archive.FindEntry(entry) < 0) missing += " " + entry;
      else pictures[i] = TQo::LoadArchivePicture(archive, entry);
    }
  } catch (const std::exception& e) {
    LogWarning(std::string(what) + " (" + archiveName + "): " + e.what());
    return;
  }
  if (!missing.empty()) LogWarning(std::string(what) + " (" + archiveName + "): missing" + missing);
}

}  // namespace

void TQo::LoadThirteenPictures() {
  // A picture left from an earlier battle is freed before its new one is made.
  for (auto& p : ThirteenPics) p.reset();
  try {
    Tqm_MrgFile archive("pic\\Thirteen.mrg");
    for (size_t i = 1; i <= 7; ++i) ThirteenPics[i] = LoadArchivePicture(archive, "Thirteen" + std::to_string(i) + "s");
  } catch (const std::exception& e) {
    LogWarning(std::string("battle head marks (pic\\Thirteen.mrg): ") + e.what());
  }
}

void TQo::LoadChargeEffectPicture() {
  ChargeEffectPic.reset();
  if (!KFManager) return;
  // pic\KongFu2, 7, 6, 5, 4, 3, then pic\KongFu.mrg.
  for (const int32_t i : {1, 6, 5, 4, 3, 2, 0}) {
    Tqm_MrgFile* archive = KFManager->PictureArchive(i);
    if (!archive || archive->FindEntry("014") < 0) continue;
    ChargeEffectPic = LoadArchivePicture(*archive, "014");
    return;
  }
}

void TQo::LoadWar19Pictures() {
  if (!QoFight) return;
  const TQo_Fight& f = *QoFight;
  if (f.BattleMode != 19 && f.BattleMap != 1736603 && f.BattleMap != 1739900) return;
  War19PicturesTried = true;
  LoadWar19ArchiveGroup("pic\\twelve.mrg", "war pictures of mode 19", "twelve", 31, TwelveWarPics);
  LoadWar19ArchiveGroup("pic\\twelve2.mrg", "battle pictures of mode 19", "twelve_", 1, TwelveNumPics);
  LoadWar19ArchiveGroup("pic\\Quellanor.mrg", "marks of mode 19", "Quellanor", 1, QuellanorPics);
}

void TQo::LoadWar19PicturesOnce() {
  if (!TwelveNumPics[5] && !War19PicturesTried) LoadWar19Pictures();
}

void TQo::LoadTwelvePictures() {
  if (!QoFight || QoFight->BattleMode != 19) return;
  LoadWar19ArchiveGroup("pic\\twelve.mrg", "war pictures of mode 19", "twelve", 31, TwelveWarPics);
}

bool TQo::IsDeveloperChar(int32_t id) {
  return IsTestCharacterId(id);
}

bool TQo::IsLowOnMemory(uint8_t notify) {
  if (QoFight) return false;
  const uint64_t available = platform::AvailablePhysicalMemoryBytes() + platform::AvailableAddressSpaceBytes();
  const bool low = available < 4000000;
  if (low && notify == 1) AddNote(" 所剩记忆体不足", 0);
  return low;
}
