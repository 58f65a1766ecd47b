#pragma once

// Martial and life skills: practice (also offline), study, teaching and masters, advanced life
// skills and the alchemy furnace, skill removal, wishing lights, map objects.
// Depends on: crafting, lottery, minigames, npctalk, sea, services

#include <cstddef>
#include <cstdint>

class Tqm_MemSur;
class Tqm_MsgSender;

// The feature's operations; its state (features/skills/skills_state.h) is
// its own. Built by the shell at start-up (BuildModules) in the listed order.
class SkillsModule {
 public:
  static SkillsModule& Get();
  SkillsModule();

  // ---- the game stage
  // The advanced-skill object that serves the game stage: made when the
  // stage starts (unless one is there), freed when it ends (only the one
  // made here).
  void MakeAdvancedSkills();
  void FreeAdvancedSkills();
  bool HasAdvancedSkills() const;
  // The frame's step of the furnace's running batch.
  void FurnaceTick();

  // ---- resuming after a reconnect
  // The advanced skill's practice by book or command repeats from `now`.
  void ResumePractice(uint32_t now, uint8_t mode);
  // The furnace's refining run: its window again and the next portion.
  void ResumeRefining(int32_t runCount, uint32_t productId);
  // The practice item's (isItem) or the work skill's (value) training with
  // its tier, from `now`.
  void ResumeTrainingPractice(uint32_t now, uint32_t value, bool isItem, uint8_t tier, uint8_t mode);
  // Asks for the work skill's practice at its tier (nothing without the
  // advanced-skill object).
  void RequestWorkSkillPractice(Tqm_MsgSender& sender) const;

  // ---- the porter and the owl
  // The porter is hired to carry to the bank (1) or the strong box (2).
  void HirePorter(uint8_t kind);
  void GivePorterItem(size_t slot, uint16_t itemId, uint16_t word, uint8_t itemByte);
  void StartPorter(uint32_t now);
  // The owl's errand chosen: 1..3 the resource it looks for, 4 called back.
  void ChooseOwlErrand(uint8_t kind);

  // ---- the battle
  // The own-art creation window closes (a battle other than mode 9 starts).
  void CloseMadeArtWindow();
  // The battle's moving picture starts at the field's point, or stops.
  void StartBattleMovingPic(int32_t x, int32_t y);
  void StopBattleMovingPic();
  void DrawBattleMovingPic(int32_t viewX, int32_t viewY, Tqm_MemSur& screen) const;
  // The martial-skill panel's skills of a category: how many it lists and
  // the skill at a slot (0 for none, or without the panel).
  size_t PanelSkillCount(int category) const;
  uint16_t PanelSkill(int category, size_t slot) const;
};
