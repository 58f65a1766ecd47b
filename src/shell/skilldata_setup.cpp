#include "shell/skilldata_setup.h"

#include "battle/qo_fight_tick.h"
#include "features/competitions/competitions_module.h"
#include "features/items/items_module.h"
#include "graphics/sound_manager.h"
#include "graphics/wex_cachepictures.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/zor_cooperatelight.h"
#include "protocol/qm_gameset.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "world/qm_role.h"

namespace {

// The made skills of owner 1..200: the cross-server lobby's page of that
// owner, as the made-skill records the lookups read (kept until the next
// request); null when the page is unknown.
const std::vector<gamedata::MadeSkillRec>* OwnerMadeSkillsOf(int32_t owner) {
  static std::vector<gamedata::MadeSkillRec> records;
  const std::map<int, CrossServerSkill>* page = CompetitionsModule::Get().CrossServerSkillPage(owner);
  if (!page) return nullptr;
  records.clear();
  for (const auto& [id, skill] : *page) {
    gamedata::MadeSkillRec r;
    r.Id = skill.Id;
    r.Base = skill.Values[0];
    r.Byte3 = skill.Values[1];
    for (size_t i = 0; i < r.Pictures.size(); ++i) r.Pictures[i] = skill.Values[2 + i];
    r.Byte8 = skill.Values[6];
    r.Name = skill.Name;
    records.push_back(std::move(r));
  }
  return &records;
}

// The own role's values the learning check and the effect grades read; a
// learn-from-master request under way is the command panel's; the
// school-skill level is attribute 73.
bool FillOwnLearner(gamedata::KFLearnerView& v) {
  const Tqm_Role* r = qm_Role1;
  if (!r) return false;
  v.LearnPending = qm_CommandForm && qm_CommandForm->LearnPending != 0;
  v.School = r->GetOwnSchool();
  v.SexCode = r->FSex;
  v.Castrated = r->FGelded != 0;
  v.SchoolSkillLevel = r->FRankByte;
  for (size_t i = 0; i < v.Skills.size() && i < r->FSkills.size(); ++i)
    v.Skills[i] = {r->FSkills[i].SkillId, r->FSkills[i].Level};
  v.ReadingLevel = r->FLiteracyLevel;
  v.TradingLevel = r->FTradeLevel;
  for (size_t i = 0; i < v.ArtLevels.size() && i < r->FSecondSkills.size(); ++i)
    v.ArtLevels[i] = r->FSecondSkills[i].Level;
  v.Attributes[30] = r->FArmStrength;
  v.Attributes[31] = r->FCourage;
  v.Attributes[32] = r->FComprehension;
  v.Attributes[33] = r->FFortune;
  v.Attributes[34] = r->FComposure;
  v.Attributes[35] = r->FAlertness;
  v.Attributes[36] = r->FConstitution;
  v.Attributes[41] = r->FAttr41;
  v.Attributes[42] = r->FAttr42;
  v.Attributes[43] = r->FCombatExp;
  v.Attributes[55] = r->FShaQi;
  v.Attributes[56] = r->FPkValue;
  v.Attributes[61] = r->FFame;
  v.Attributes[68] = r->FWorldExp;
  v.Attributes[80] = r->FAttr80;
  v.GoodEvil = r->FGoodEvil;
  for (const RoleItemRec& item : r->Bags[2])
    if (item.ItemId != 0) v.ThirdContainer.push_back(item.ItemId);
  return true;
}

}  // namespace

void CreateSkillData(int memoryClass) {
  if (!KFManager) {
    KFManager = new Wex_KFManager();
    KFManager->OwnLearner = FillOwnLearner;
    KFManager->OwnerMadeSkills = OwnerMadeSkillsOf;
    KFManager->PlaySound = [](const std::string& name) {
      if (SoundManager) SoundManager->PlayWave(name);
    };
    KFManager->ShowsAllEffects = [] { return !qm_GameSet || qm_GameSet->ShowAllSkillEffects(); };
    KFManager->TestSpeedOpen = KongFuTestOpen != 0;
    KFManager->TestSpeedGrade = KongFuTestLevel;
  }
  // The names of the martial skills (owner 0: the skill table and the
  // manager's own player-made skills) for the lists, notes and banners.
  RoleHooks.SkillName = [](uint16_t id) { return KFManager ? KFManager->GetSkillName(id, 0) : std::string(); };
  BattleRuleHooks.SkillName = [](int32_t id) { return KFManager ? KFManager->GetSkillName(id, 0) : std::string(); };
  // The weight of an own player-made skill: the manager's made-skill list.
  BattleRuleHooks.OwnMadeSkillWeight = [](int32_t id) {
    if (!KFManager) return 0;
    return ItemsModule::Get().MadeSkillWeight(id, KFManager->MadeSkills);
  };
  if (!CachePictures) {
    CachePictures = new Tqm_CachePictures();
    CachePictures->SetBudget(Tqm_CachePictures::BudgetForLevel(memoryClass));
  }
}

void FreeSkillData() {
  delete CooperateLight;
  CooperateLight = nullptr;
  delete KFManager;
  KFManager = nullptr;
  delete CachePictures;
  CachePictures = nullptr;
}
