/*
 * Lets the player mark skills by line, packs the marks into a request and later applies the
 * server's reply to the role. Marks are kept by line number, so a line must keep pointing at the
 * same role record until DeleteClick has read it; the fill methods therefore clear the marks of
 * the lines they build. DeleteClick passes the request to the confirmation window and hides this
 * one, and the end of that dialogue frees it. ApplySkillsRemoved changes the role first and then
 * refreshes the window, if there is one.
 */
#include "features/services/wex_delskillform.h"

#include "base/qm_fieldreader.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

Wex_DelSKillForm* WexDelSkillForm = nullptr;

namespace {

// The order is that of the role's FWorkSkills: the line number serves as the index there and goes
// into the request as the skill's number.
constexpr const char* kDelSkillBasicNames[Wex_DelSKillForm::kBasicLines] = {
    "伐木技能", "工匠技能", "织布技能", "裁缝技能", "猎人技能", "采矿技能",
    "打铁技能", "铸剑技能", "农夫技能", "捕鱼技能", "厨师技能"};
constexpr const char* kDelSkillShortNames[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                 "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
constexpr const char* kDelSkillGroups[4] = {"", "(日)", "(月)", "(星)"};

// Appends the value low byte first: 300 becomes the bytes 44 and 1.
void DelSkillWord(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

// Kinds count from 1 and groups from 0, where group 0 has no prefix: group 2, kind 3 gives
// "(月)织布".
std::string AdvancedSkillName(uint8_t group, uint8_t kind) {
  if (kind < 1 || kind > 11 || group > 3) return "";
  return std::string(kDelSkillGroups[group]) + kDelSkillShortNames[kind - 1];
}

Wex_DelSKillForm::Wex_DelSKillForm() {
  SetBounds(150, 50, 200, 200);
  FillLifeTab();
  Tab = 1;
}

void Wex_DelSKillForm::FillLifeTab() {
  Lines.clear();
  LifeNames.assign(std::begin(kDelSkillBasicNames), std::end(kDelSkillBasicNames));
  AdvancedMap.clear();
  if (!qm_Role1) return;
  for (int e = 0; e < Tqm_Role::kAdvancedSkillCount; ++e) {
    const AdvancedSkillRec& a = qm_Role1->FAdvancedSkills[static_cast<size_t>(e)];
    if (a.Kind == 0) continue;
    LifeNames.push_back(AdvancedSkillName(a.Group, a.Kind));
    AdvancedMap.push_back(e);
  }
  // The cap at kMaxLines keeps k inside Marks, and makes the check against Lines.size() in
  // MarkLine and UnmarkLine enough for both arrays.
  for (size_t k = 0; k < LifeNames.size() && k < static_cast<size_t>(kMaxLines); ++k) {
    const int level = k < static_cast<size_t>(kBasicLines)
                          ? qm_Role1->FWorkSkills[k].Level
                          : qm_Role1->FAdvancedSkills[static_cast<size_t>(AdvancedMap[k - kBasicLines])].Points;
    Lines.push_back(LifeNames[k] + std::string(25, ' ') + std::to_string(level));
    Marks[k] = 0;
  }
}

void Wex_DelSKillForm::LifeTabClick() {
  AdvancedPicks.clear();
  Tab = 1;
  FillLifeTab();
}

// Line k shows FSkills[k], the same index DeleteClick uses to fetch the id. This needs the records
// in use at the front without gaps, which PackMartialSkills provides.
void Wex_DelSKillForm::MartialTabClick() {
  Tab = 2;
  Lines.clear();
  MartialNames.clear();
  if (!qm_Role1) return;
  for (int k = 0; k < qm_Role1->SkillsInUse(); ++k) {
    const RoleSkillRec& rec = qm_Role1->FSkills[static_cast<size_t>(k)];
    MartialNames.push_back(KFManager ? KFManager->GetSkillName(rec.SkillId, 0) : std::to_string(rec.SkillId));
  }
  for (size_t k = 0; k < MartialNames.size() && k < static_cast<size_t>(kMaxLines); ++k) {
    std::string line = MartialNames[k];
    // Levels start at byte 31 whatever the name's length: a name of 8 bytes gets 23 blanks. A name
    // of 31 bytes or more gets none.
    if (line.size() <= 30) line.append(31 - line.size(), ' ');
    Lines.push_back(line + std::to_string(qm_Role1->FSkills[k].Level));
    Marks[k] = 0;
  }
}

void Wex_DelSKillForm::MarkLine(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(Lines.size())) return;
  Marks[static_cast<size_t>(n)] = 1;
  EditedLine = n;
  // Tab 3 holds while the picker is open; PickLevels brings it back to 1. Advanced and martial
  // lines need no number of levels, so their mark is complete at once.
  if (n < kBasicLines && Tab == 1) {
    Tab = 3;
    PickerOpen = true;
  }
}

void Wex_DelSKillForm::UnmarkLine(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(Lines.size())) return;
  Marks[static_cast<size_t>(n)] = 0;
}

void Wex_DelSKillForm::PickLevels(int choice) {
  if (!PickerOpen) return;
  if (choice >= 0 && choice <= 9 && EditedLine >= 0) {
    // Choice 2 stores 30 levels for the line marked last. The mark was already set by MarkLine,
    // which is why closing without a choice has to take it away again.
    Levels[static_cast<size_t>(EditedLine)] = static_cast<uint8_t>(10 * (choice + 1));
  } else if (EditedLine >= 0) {
    Marks[static_cast<size_t>(EditedLine)] = 0;  // closed without a choice
  }
  PickerOpen = false;
  Tab = 1;
}

void Wex_DelSKillForm::DeleteClick() {
  Request.clear();
  if (Tab == 1) {
    // The tab's number is also the mode handed to the confirmation: 3 for life skills, 2 for
    // martial ones, the same numbers the reply uses.
    Tab = 3;
    for (int k = 0; k < kBasicLines && k < static_cast<int>(Lines.size()); ++k) {
      if (!Marks[static_cast<size_t>(k)]) continue;
      DelSkillWord(Request, static_cast<uint16_t>(k));
      Request.push_back(static_cast<char>(Levels[static_cast<size_t>(k)]));
    }
    for (size_t j = 0; j < AdvancedMap.size(); ++j) {
      if (!Marks[kBasicLines + j] || !qm_Role1) continue;
      const AdvancedSkillRec& a = qm_Role1->FAdvancedSkills[static_cast<size_t>(AdvancedMap[j])];
      AdvancedPicks.push_back(std::string{static_cast<char>(a.Group), static_cast<char>(a.Kind)});
    }
  } else if (Tab == 2 && qm_Role1) {
    for (size_t k = 0; k < Lines.size(); ++k)
      if (Marks[k]) DelSkillWord(Request, qm_Role1->FSkills[k].SkillId);
  }
  Tqm_DeleteRoleForm& confirm = EnsureDeleteRoleForm();
  confirm.PendingSkills = {Request, static_cast<uint8_t>(Tab), AdvancedPicks};
  // Sent or cancelled, the removal window goes: a cancelled question would
  // otherwise leave it hidden and held, and the service could not open it.
  confirm.OnSkillDeletionEnd = [] { CloseDelSkillForm(); };
  // This window gives up its modal state and its place in the handler before the confirmation
  // becomes modal, so that the two do not compete for input.
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->RemoveForm(this);
  }
  SetVisible(false);
  confirm.ShowMode(3);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, &confirm);
}

void Wex_DelSKillForm::Refresh() {
  PackMartialSkills();
  if (Tab == 1) FillLifeTab();
  else MartialTabClick();
}

void Wex_DelSKillForm::PackMartialSkills() {
  if (!qm_Role1) return;
  auto& skills = qm_Role1->FSkills;
  size_t to = 0;
  // Moves the records forward in place and keeps their order: ids 5, 0, 7 become 5, 7, 0. The
  // write position is never ahead of the read position, so no record is overwritten before it is
  // moved, and the tail is emptied to leave no doubles.
  for (size_t from = 0; from < skills.size(); ++from)
    if (skills[from].SkillId != 0) skills[to++] = skills[from];
  for (; to < skills.size(); ++to) skills[to] = RoleSkillRec{};
}

void OpenDelSkillForm() {
  // A window that already exists is shown again with its lists and marks as they were; a new one
  // starts on the life tab.
  if (!WexDelSkillForm) {
    WexDelSkillForm = new Wex_DelSKillForm();
    if (qm_MenuHandler) qm_MenuHandler->AddForm(WexDelSkillForm);
  }
  WexDelSkillForm->SetVisible(true);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, WexDelSkillForm);
}

void CloseDelSkillForm() {
  if (!WexDelSkillForm) return;
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, WexDelSkillForm);
  FreeManagedForm(WexDelSkillForm);
}

void ApplySkillsRemoved(std::string_view payload) {
  FieldReader r(payload, "skills removed (0x7A)");
  const uint8_t mode = r.NextU8("mode");
  while (r.Remaining() > 0) {
    if (mode == 3) {
      const uint16_t index = r.NextU16("life skill");
      const uint8_t level = r.NextU8("new level");
      if (qm_Role1 && index < Tqm_Role::kWorkSkillCount) qm_Role1->FWorkSkills[index] = {level, 0};
    } else if (mode == 2) {
      const uint16_t id = r.NextU16("skill id");
      // Id 0 stands for an empty record. Looked up, it would match one and lower the skill count
      // for nothing.
      if (!qm_Role1 || id == 0) continue;
      for (RoleSkillRec& s : qm_Role1->FSkills) {
        if (s.SkillId != id) continue;
        s = RoleSkillRec{};
        if (qm_Role1->FSkillCount > 0) --qm_Role1->FSkillCount;
        break;
      }
      // Closes the gap after each removal, so that the records in use are again the first ones
      // before the next id or the refresh.
      Wex_DelSKillForm::PackMartialSkills();
    } else {
      // With another mode nothing more would be read and Remaining() would not fall, so the loop
      // has to be left here.
      break;
    }
  }
  if (WexDelSkillForm) {
    WexDelSkillForm->Tab = 1;
    WexDelSkillForm->Refresh();
  }
  AddNote("删除成功", 0);
}
