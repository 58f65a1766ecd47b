// The owner of the martial-skill data: the skill tables (names, attributes,
// learning rules), the player-made skills the server sends, the ten effect
// archives (dat\KKF.dat, dat\KKF2.dat .. dat\KKF10.dat) and the nine effect
// picture archives (pic\KongFu.mrg, pic\KongFu2.mrg .. pic\KongFu9.mrg), the
// effect players and their key table. Lookups take a skill id of any class
// (gamedata/wex_kfdata.h). The own role's values come through the
// OwnLearner hook that the role's owner installs.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/wex_kfdata.h"
#include "graphics/wex_kfhandle.h"

class Tqm_MemSur;
class Tqm_MrgFile;

class Wex_KFManager {
 public:
  static constexpr int32_t kKeyCount = 2000;

  struct EffectKey {
    int32_t Id = -1, Variant = 0, Kind = -1, Owner = 0;
  };

  // Reads the tables and opens the archives of the data folder (ShareFolder).
  // A missing dat\KFAtr.dat is an empty table and an error-log line; a
  // missing dat\KFName.dat empty names; a missing dat\KFLearn.dat empty rules
  // (reported through the Notice hook); a missing archive finds no entries.
  Wex_KFManager();
  ~Wex_KFManager();
  Wex_KFManager(const Wex_KFManager&) = delete;
  Wex_KFManager& operator=(const Wex_KFManager&) = delete;

  // ---- hooks (set by the layers that own the values) -----------------------
  // Fills the own role's values; false when there is no role.
  std::function<bool(gamedata::KFLearnerView&)> OwnLearner;
  // The made skills of owner 1..200 (null when unknown).
  std::function<const std::vector<gamedata::MadeSkillRec>*(int32_t owner)> OwnerMadeSkills;
  // Plays a sound by name.
  std::function<void(const std::string&)> PlaySound;
  // The game settings' show-all-skill-effects option, read when a player's
  // pictures are resolved and at every drawn frame.
  std::function<bool()> ShowsAllEffects;

  // ---- settings -------------------------------------------------------------
  // Off: only the frames whose first layer shows picture "160" (and the fixed
  // entries) are resolved and drawn. On without the hook.
  bool ShowAllEffects() const { return !ShowsAllEffects || ShowsAllEffects(); }
  bool TestSpeedOpen = false;  // setting\Setting.ini [KongFuTest] Playing_KongFuF_Open
  int32_t TestSpeedGrade = 0;  // Test_KongFuFSPLV

  // ---- tables ------------------------------------------------------------------
  std::vector<gamedata::SkillNameRec> Names;
  std::vector<gamedata::SkillAttr> Attributes;
  std::vector<gamedata::LearnRule> LearnRules;
  std::vector<gamedata::MadeSkillRec> MadeSkills;
  // Skills of other characters as the server reports them (at most 255);
  // a fighter's level of skill 3004 sets its effects' speed grade.
  struct PeerSkill {
    uint32_t CharId = 0;
    uint16_t SkillId = 0;
    uint16_t Level = 0;
  };
  std::vector<PeerSkill> PeerSkills;
  int32_t CurrentFighter = 0;
  int32_t SpeedGrade = 10;
  // Two values of the battle object that some effects follow while a battle
  // runs: a 16-bit value (skills 1915 and 3314 above 49, skill 5507 above
  // 199 change their effect's kind) and the current move id (552300..552699:
  // the fanned path effects get no path points). No message or step of the
  // battle gives them, so they stay 0.
  uint16_t BattleKindValue = 0;
  int32_t BattleMoveId = 0;

  // ---- lookups -------------------------------------------------------------------
  int32_t IndexOfSkill(int32_t id) const;
  std::string GetSkillName(int32_t id, int32_t owner) const;
  uint8_t GetTeachClass(int32_t id) const;
  uint8_t GetAttributeFlag(int32_t id) const;
  uint8_t GetSkillKind(int32_t id) const;
  double AttributeCurve(int32_t id, int32_t level) const;
  uint8_t GetMadeSkillBase(int32_t id) const;
  // The four picture names of a made skill ("1" and the picture in three digits).
  std::array<std::string, 4> GetMadeSkillPictures(int32_t madeId, int32_t owner) const;
  bool SkillNameExists(const std::string& name) const;
  uint16_t GetOwnSkillLevel(int32_t id) const;
  int32_t GetEffectGrade(int32_t id) const;
  static int32_t GetEffectGradeForLevel(int32_t id, int32_t level);
  static std::string GetMoveName(int32_t id);
  // The first unmet requirement of the skill's learning rule, or empty.
  std::string CheckLearn(int32_t skillId) const;

  // ---- effects -------------------------------------------------------------------
  // The player of the effect (made and loaded on the first request of its
  // key); kind receives the kind the callers move by.
  int32_t NewEffect(int32_t effectId, int32_t& kind, int32_t variant, int32_t owner);
  // One step of player index (true when a run ended).
  bool PlayEffect(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t index, Tqm_MemSur* dest);
  bool PlayEffectSolid(int32_t x, int32_t y, int32_t targetX, int32_t targetY, int32_t index, int32_t flag,
                       Tqm_MemSur* dest);
  void ClearEffects();
  void SetSpeedGrade(int32_t fighterId);
  static bool IsNearScreen(int32_t x, int32_t y) { return x >= -200 && x <= 800 && y >= -200 && y <= 600; }
  static int32_t MapEffectId(int32_t id);
  int32_t AdjustEffectKind(int32_t id, int32_t kind) const;
  // The battle's change of a reported kind (the key's own kind is keyKind).
  int32_t BattleEffectKind(int32_t id, int32_t keyKind, int32_t kind) const;

  Wex_KFHandle* Player(int32_t index);
  int32_t PlayerCount() const { return static_cast<int32_t>(players_.size()); }
  int32_t KeyCount() const { return keyCount_; }
  const EffectKey& Key(int32_t k) const { return keys_[k]; }
  // The picture archive i (0 = pic\KongFu.mrg, 1 = KongFu2 .. 8 = KongFu9).
  Tqm_MrgFile* PictureArchive(int32_t i) const { return pics_[i].get(); }
  // The effect archive i (0 = dat\KKF.dat, 1 = KKF2 .. 9 = KKF10).
  Tqm_MrgFile* EffectArchive(int32_t i) const { return kkf_[i].get(); }

 private:
  const gamedata::SkillAttr* AttrOf(int32_t id) const;
  const gamedata::MadeSkillRec* MadeOf(int32_t madeId, int32_t owner) const;
  void LoadEffect(Wex_KFHandle& h, Tqm_MrgFile* archive, int32_t entry, const std::string& name, int32_t id);
  void BuildMadeEffect(Wex_KFHandle& h, int32_t id, int32_t owner);
  void ResolvePictures(Wex_KFHandle& h);
  int32_t OwnLevelOf(int32_t id) const;

  std::array<std::unique_ptr<Tqm_MrgFile>, 10> kkf_;
  std::array<std::unique_ptr<Tqm_MrgFile>, 9> pics_;
  std::array<EffectKey, kKeyCount + 1> keys_{};
  int32_t keyCount_ = 0;   // keys stored (at most kKeyCount)
  int32_t keyCursor_ = 0;  // where the next key goes
  std::vector<std::unique_ptr<Wex_KFHandle>> players_;  // player k belongs to key k
};

// The skill data manager; made at start-up, null before.
extern Wex_KFManager* KFManager;
