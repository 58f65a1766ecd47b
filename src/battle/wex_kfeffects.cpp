/*
 * Plays skill effects in one of two ways: with KFManager present its own players draw and rewind,
 * otherwise a picture strip from an archive is stepped here frame by frame. A caller gets a player
 * from FindOrCreatePlayer, then calls PlayFrame until it returns true. Players are kept by owner
 * key and pictures by effect id; pictures_ owns the pictures and the players only point into it,
 * so whatever empties it must also drop those pointers.
 */
#include "battle/wex_kfeffects.h"

#include <exception>

#include "base/qm_filelog.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/wex_kfmanager.h"

// Defaulted here because the unique_ptr members need the complete Tqm_MrgFile to destroy it, and
// the header only declares that class.
Wex_KFBattleEffects::Wex_KFBattleEffects() = default;
Wex_KFBattleEffects::Wex_KFBattleEffects(Wex_KFBattleEffects&&) noexcept = default;
Wex_KFBattleEffects& Wex_KFBattleEffects::operator=(Wex_KFBattleEffects&&) noexcept = default;
Wex_KFBattleEffects::~Wex_KFBattleEffects() = default;

void Wex_KFBattleEffects::SetArchivePath(std::function<std::string(const std::string&)> path) {
  path_ = std::move(path);
  kongFu_.reset();
  kongFu3_.reset();
  opened_ = false;
  pictures_.clear();
  // The pictures were freed just above, so no player may keep its pointer.
  for (auto& [key, p] : players_) p.Picture = nullptr;
}

// With the skill data manager, its players are the battle's: they are
// freed with the battle's (a new battle starts with none).
void Wex_KFBattleEffects::Clear() {
  // References handed out by FindOrCreatePlayer are dead after this.
  players_.clear();
  pictures_.clear();
  EffectShapes.clear();
  CurrentActor = RepeatCounter = 0;
  if (KFManager) KFManager->ClearEffects();
}

const Tqm_Mem8bit* Wex_KFBattleEffects::PictureOf(int32_t effectId) {
  // A stored null counts as found too, so a missing or damaged picture is searched for and logged
  // once.
  if (auto it = pictures_.find(effectId); it != pictures_.end()) return it->second.get();
  if (!opened_) {
    // Set before the attempt, so an archive that fails to open is not tried again until
    // SetArchivePath resets the flag.
    opened_ = true;
    auto open = [&](const char* name) -> std::unique_ptr<Tqm_MrgFile> {
      try {
        return std::make_unique<Tqm_MrgFile>(path_ ? path_(name) : std::string(name));
      } catch (const std::exception& e) {
        LogWarning(std::string("skill effects: ") + name + ": " + e.what());
        return nullptr;
      }
    };
    kongFu_ = open("pic\\KongFu.mrg");
    kongFu3_ = open("pic\\KongFu3.mrg");
  }
  std::unique_ptr<Tqm_Mem8bit> pic;
  const std::string name = std::to_string(effectId);
  for (Tqm_MrgFile* a : {kongFu_.get(), kongFu3_.get()}) {
    const int32_t entry = a ? a->FindEntry(name) : -1;
    if (entry < 0) continue;
    auto loaded = std::make_unique<Tqm_Mem8bit>();
    bool ok = false;
    try {
      a->SeekEntry(entry, 0);
      ok = loaded->LoadFromArchive(*a, entry);
    } catch (const EMrgError&) {
      ok = false;
    }
    // Width above 0 and Height of at least Width guarantee a valid division and one frame or more
    // later: 64 by 640 makes 10 frames.
    if (ok && loaded->Width > 0 && loaded->Height >= loaded->Width) pic = std::move(loaded);
    else LogWarning("skill effect " + name + ": the picture is damaged or not a column of square frames");
    // The first archive that has the entry decides, even when its picture was rejected.
    break;
  }
  const Tqm_Mem8bit* result = pic.get();
  pictures_[effectId] = std::move(pic);
  return result;
}

Wex_KFBattleEffects::EffectPlayer& Wex_KFBattleEffects::FindOrCreatePlayer(int32_t effectId, int32_t ownerKey) {
  EffectPlayer& p = players_[ownerKey];
  // A count of 0 marks a player that operator[] has just inserted, or one whose effect gave no
  // frames; the same effect with frames keeps its place in the run.
  if (p.EffectId != effectId || p.FrameCount == 0) {
    p = EffectPlayer{};
    p.EffectId = effectId;
    if (KFManager) {
      // The manager's player of the effect, keyed with the owner as its
      // variant; its kind is the effect's shape code.
      int32_t kind = 0;
      const Wex_KFHandle* h = KFManager->Player(KFManager->NewEffect(effectId, kind, ownerKey, 0));
      p.FrameCount = h ? h->LastFrame() + 1 : 0;
      EffectShapes.try_emplace(effectId, kind);
    } else {
      p.Picture = PictureOf(effectId);
      p.FrameCount = p.Picture ? p.Picture->Height / p.Picture->Width : kDefaultFrames;
    }
  }
  return p;
}

bool Wex_KFBattleEffects::PlayFrame(EffectPlayer& player, int32_t sourceX, int32_t sourceY, int32_t targetX,
                              int32_t targetY, Tqm_MemSur* dest) {
  if (KFManager) {
    // The manager plays the effect of the player's owner (its key holds
    // the owner as the variant); Frame counts the drawings of the run.
    int32_t kind = 0;
    const int32_t index = KFManager->NewEffect(player.EffectId, kind, OwnerKeyOf(player), 0);
    ++player.Frame;
    const bool ended = KFManager->PlayEffect(sourceX, sourceY, targetX, targetY, index, dest);
    if (ended) player.Frame = 0;
    return ended;
  }
  if (player.FrameCount <= 0) return true;
  const int32_t k = player.Frame;
  if (dest && dest->Pixels && player.Picture && player.Picture->Pixels) {
    const int32_t size = player.Picture->Width;
    // Dividing by the last frame index puts the final frame on the target: from x 100 to 280 in 10
    // frames, frame 4 is at 100 + 180 * 4 / 9 = 180. A single frame divides by 1 instead of 0.
    const int32_t last = player.FrameCount > 1 ? player.FrameCount - 1 : 1;
    const int32_t x = sourceX + (targetX - sourceX) * k / last, y = sourceY + (targetY - sourceY) * k / last;
    dest->DrawAdditiveRect(x - size / 2, y - size / 2, *player.Picture, TRect{0, k * size, size, (k + 1) * size}, true);
  }
  // Counted even when nothing was drawn, so an effect without a picture still ends.
  if (++player.Frame < player.FrameCount) return false;
  player.Frame = 0;
  return true;
}

int32_t Wex_KFBattleEffects::OwnerKeyOf(const EffectPlayer& player) const {
  // Compares addresses, so a copy of a player is not found and gives 0.
  for (const auto& [key, p] : players_)
    if (&p == &player) return key;
  return 0;
}

void Wex_KFBattleEffects::ResetPlayer(EffectPlayer& player) {
  player.Frame = 0;
  if (!KFManager || player.EffectId == 0) return;
  int32_t kind = 0;
  // Uses the same effect id and owner key as PlayFrame, so that the run rewound is the one it
  // draws.
  if (Wex_KFHandle* h = KFManager->Player(KFManager->NewEffect(player.EffectId, kind, OwnerKeyOf(player), 0)))
    h->Rewind();
}
