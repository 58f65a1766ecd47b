#include "features/skills/skills_module.h"

#include "base/game_events.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_learnrestriction.h"
#include "features/skills/pelk_movingpics.h"
#include "features/skills/pelk_permitworkerform.h"
#include "features/skills/pelk_radar.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/pelk_wugontrain.h"
#include "features/skills/pelk_wugontraininfo.h"
#include "features/skills/qm_wugonform.h"
#include "features/skills/skills_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/skillobj.h"

namespace {

// The stall street's map: entering it ends the furnace's work.
constexpr uint16_t kSkillsStallStreetMap = 66;

template <class T>
void DeleteSkillsObject(T*& global) {
  T* object = global;
  global = nullptr;
  delete object;
}

// The game's end: the feature's windows and objects go, in the order the
// shell freed them.
void LeaveSkillsGame() {
  SkillsState& s = SkillsState::Get();
  FreeManagedForm(s.EditWishMsg);
  DeleteSkillsObject(s.WhishLightHandler);
  CloseHighLevelSkillRepair();
  FreeManagedForm(s.PelkRadar);
  FreeManagedForm(s.PermitWorkerForm);
  DeleteSkillsObject(s.ItemNpcManager);
  FreeManagedForm(s.WuGonTrain);
  FreeManagedForm(s.WuGonTrainInfo);
  FreeManagedForm(s.ExplainForm);
  FreeManagedForm(s.ReadWishMsg);
  FreeManagedForm(s.LearnRestriction);
}

}  // namespace

SkillsModule& SkillsModule::Get() {
  static SkillsModule module;
  return module;
}

SkillsModule::SkillsModule() { SkillsState::Get(); }

SkillsState& SkillsState::Get() {
  static SkillsState state;
  return state;
}

SkillsState::SkillsState() {
  // The work timer of the advanced skills stops.
  GameEvent<MapChanged>::Subscribe(kMapChangedAdvancedSkillWork, [](const MapChanged&) {
    if (TPelk_HighLevelSkill* skill = SkillsState::Get().HighLevelSkill; skill && skill->TrainingTarget != 0) {
      skill->TrainingTarget = 0;
      skill->TrainingState = 0;
    }
  });
  // Every map starts without map objects (fires, castles, zones, stalls).
  GameEvent<MapChanged>::Subscribe(kMapChangedMapObjects, [](const MapChanged&) {
    if (qm_MenuHandler && dynamic_cast<TDrel_ItemNpc*>(qm_MenuHandler->Hover)) qm_MenuHandler->Hover = nullptr;
    delete SkillsState::Get().ItemNpcManager;
    SkillsState::Get().ItemNpcManager = nullptr;
    FreeMapMovingPics();
  });
  // Entering the stall street ends the furnace.
  GameEvent<MapEntered>::Subscribe(kMapEnteredStallStreetFurnace, [](const MapEntered& e) {
    if (e.To != kSkillsStallStreetMap || !SkillsState::Get().GoldStoveForm) return;
    FreeManagedForm(SkillsState::Get().GoldStoveForm);
    if (qm_Cursor) {
      qm_Cursor->ChangeCursor(0);
      qm_Cursor->SetCustomActive(false);
    }
  });
  // The skill panel's rows carry their battle hot keys from the battle's start.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedSkillPanel, [](const BattleStarted&) {
    if (SkillsState::Get().WugonForm) SkillsState::Get().WugonForm->Refresh();
  });
  GameEvent<BattleEnded>::Subscribe(kBattleEndedMovingPic, [](const BattleEnded&) {
    delete SkillsState::Get().MovingPic;
    SkillsState::Get().MovingPic = nullptr;
  });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingSkills, [](const GameLeaving&) { LeaveSkillsGame(); });
}

// ---- the game stage

void SkillsModule::MakeAdvancedSkills() {
  SkillsState& s = SkillsState::Get();
  if (!s.HighLevelSkill) s.HighLevelSkill = s.MadeHighLevelSkill = new TPelk_HighLevelSkill();
}

void SkillsModule::FreeAdvancedSkills() {
  SkillsState& s = SkillsState::Get();
  if (s.HighLevelSkill == s.MadeHighLevelSkill) s.HighLevelSkill = nullptr;
  delete s.MadeHighLevelSkill;
  s.MadeHighLevelSkill = nullptr;
}

bool SkillsModule::HasAdvancedSkills() const { return SkillsState::Get().HighLevelSkill != nullptr; }

void SkillsModule::FurnaceTick() {
  if (SkillsState::Get().GoldStoveForm) SkillsState::Get().GoldStoveForm->Tick();
}

// ---- resuming after a reconnect

void SkillsModule::ResumePractice(uint32_t now, uint8_t mode) {
  if (TPelk_HighLevelSkill* skill = SkillsState::Get().HighLevelSkill) {
    skill->PracticeAt = now;
    skill->PracticeMode = mode;
  }
}

void SkillsModule::ResumeRefining(int32_t runCount, uint32_t productId) {
  OpenGoldStoveForm();
  if (TPelk_HighLevelSkill* skill = SkillsState::Get().HighLevelSkill) {
    skill->CraftRunCount = runCount;
    skill->RefineProductId = productId;
  }
  if (SkillsState::Get().GoldStoveForm) SkillsState::Get().GoldStoveForm->PendingItem = productId;
  StartRefiningPortion();
}

void SkillsModule::ResumeTrainingPractice(uint32_t now, uint32_t value, bool isItem, uint8_t tier, uint8_t mode) {
  TPelk_HighLevelSkill* skill = SkillsState::Get().HighLevelSkill;
  if (!skill) return;
  skill->PracticeAt = now;
  if (isItem) {
    skill->PracticeItem = static_cast<uint16_t>(value);
  } else if (value <= 0xFF) {
    skill->WorkSkillIndex = static_cast<uint8_t>(value);
    skill->PracticeItem = 0;
  }
  skill->PracticeTier = tier;
  skill->PracticeMode = mode;
}

void SkillsModule::RequestWorkSkillPractice(Tqm_MsgSender& sender) const {
  if (const TPelk_HighLevelSkill* skill = SkillsState::Get().HighLevelSkill)
    SendWorkSkillPractice(sender, skill->WorkSkillIndex, skill->PracticeTier);
}

// ---- the porter and the owl

void SkillsModule::HirePorter(uint8_t kind) {
  if (TPelk_HighLevelSkill* skill = SkillsState::Get().HighLevelSkill) skill->PorterKind = kind;
}

void SkillsModule::GivePorterItem(size_t slot, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  TPelk_HighLevelSkill* skill = SkillsState::Get().HighLevelSkill;
  if (skill && slot < skill->PorterItems.size()) skill->PorterItems[slot] = {itemId, word, itemByte};
}

void SkillsModule::StartPorter(uint32_t now) {
  if (TPelk_HighLevelSkill* skill = SkillsState::Get().HighLevelSkill) skill->PorterStartTime = now;
}

void SkillsModule::ChooseOwlErrand(uint8_t kind) {
  if (TPelk_HighLevelSkill* skill = SkillsState::Get().HighLevelSkill) skill->OwlKind = kind;
}

// ---- the battle

void SkillsModule::CloseMadeArtWindow() {
  if (SkillsState::Get().MainWugon) SkillsState::Get().MainWugon->Close();
}

void SkillsModule::StartBattleMovingPic(int32_t x, int32_t y) {
  StopBattleMovingPic();
  SkillsState::Get().MovingPic = new TPelk_MovingPic(x, y);
}

void SkillsModule::StopBattleMovingPic() {
  delete SkillsState::Get().MovingPic;
  SkillsState::Get().MovingPic = nullptr;
}

void SkillsModule::DrawBattleMovingPic(int32_t viewX, int32_t viewY, Tqm_MemSur& screen) const {
  if (SkillsState::Get().MovingPic) SkillsState::Get().MovingPic->Draw(viewX, viewY, screen);
}

size_t SkillsModule::PanelSkillCount(int category) const {
  const Tqm_WugonForm* panel = SkillsState::Get().WugonForm;
  if (!panel || category < 0 || static_cast<size_t>(category) >= panel->RowCounts.size()) return 0;
  return panel->RowCounts[static_cast<size_t>(category)];
}

uint16_t SkillsModule::PanelSkill(int category, size_t slot) const {
  if (slot >= PanelSkillCount(category)) return 0;
  return SkillsState::Get().WugonForm->Rows[static_cast<size_t>(category)][slot];
}
