// The martial-skill effects the battle screen plays: one effect player per
// owner key (a side-1 slot, 1000 + a side-2 slot, 2000 + a field item),
// kept and reused. An effect's picture is the entry named by its id in the
// skill-effect archives (pic\KongFu.mrg, then pic\KongFu3.mrg): square
// frames stacked top to bottom, played once from the source point to the
// target point, one frame per call. An effect without a picture plays
// kDefaultFrames frames and draws nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "graphics/mem8bit.h"

class Tqm_MemSur;
class Tqm_MrgFile;

class Wex_KFBattleEffects {
 public:
  static constexpr int32_t kDefaultFrames = 10;

  struct EffectPlayer {
    int32_t EffectId = 0;
    int32_t Frame = 0;       // frames played so far
    int32_t FrameCount = 0;  // frames of the effect
    const Tqm_Mem8bit* Picture = nullptr;
  };

  Wex_KFBattleEffects();
  Wex_KFBattleEffects(Wex_KFBattleEffects&&) noexcept;
  Wex_KFBattleEffects& operator=(Wex_KFBattleEffects&&) noexcept;
  ~Wex_KFBattleEffects();
  // The archives the pictures are read from (name -> path under the data
  // folder); they are opened on first use.
  void SetArchivePath(std::function<std::string(const std::string&)> path);
  // The player of the owner key, made for the effect (a player of another
  // effect starts anew).
  EffectPlayer& FindOrCreatePlayer(int32_t effectId, int32_t ownerKey);
  // Draws the next frame between the two points (additively, centred);
  // true on the frame that ends the effect, which also rewinds the player.
  bool PlayFrame(EffectPlayer& player, int32_t sourceX, int32_t sourceY, int32_t targetX, int32_t targetY,
                 Tqm_MemSur* dest);
  // Back to the start of a run (with the skill data manager, its player of
  // the owner too, so that the next run does not go on from the middle).
  void ResetPlayer(EffectPlayer& player);
  // The fighter the next effects belong to, and the repeat counter of the
  // full-pace skills.
  int32_t CurrentActor = 0;
  int32_t RepeatCounter = 0;
  void SetActor(int32_t fighterId) { CurrentActor = fighterId; }
  void ResetRepeat() { RepeatCounter = 0; }
  // Every player and picture forgotten (a new battle).
  void Clear();
  // The shape code (effect kind) of the effect ids the skill data names;
  // EffectKindOf gives 0 for any other id.
  std::unordered_map<int32_t, int32_t> EffectShapes;
  int32_t EffectKindOf(int32_t effectId) const {
    const auto it = EffectShapes.find(effectId);
    return it == EffectShapes.end() ? 0 : it->second;
  }

 private:
  const Tqm_Mem8bit* PictureOf(int32_t effectId);
  // The owner key of a player of players_ (0 when it is none of them).
  int32_t OwnerKeyOf(const EffectPlayer& player) const;
  std::function<std::string(const std::string&)> path_;
  std::unique_ptr<Tqm_MrgFile> kongFu_, kongFu3_;
  bool opened_ = false;
  std::unordered_map<int32_t, EffectPlayer> players_;
  std::unordered_map<int32_t, std::unique_ptr<Tqm_Mem8bit>> pictures_;
};
