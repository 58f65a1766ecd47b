/*
 * Builds the pages on which a master manages disciples and a player seeks or learns from a master,
 * and sends the matching requests. All pages reuse one shared text window: a helper sets its
 * frame, rows and callback are added, then it is shown. Actions aimed at a person arm the cursor,
 * and the pick function checks the object under the mouse before sending. What must survive
 * between a choice and its answer, such as the list mode or the learning target, is kept in
 * qm_CommandForm. The greeting at the end runs without a menu, from the distance to the master.
 */
#include "features/skills/master_menus.h"

#include <initializer_list>
#include <vector>

#include "base/qm_bytes.h"
#include "battle/qo_fight.h"
#include "features/npctalk/npctalk_module.h"
#include "features/skills/pelk_learnrestriction.h"
#include "features/skills/pelk_wugontrain.h"
#include "features/skills/skills_state.h"
#include "features/skills/wex_teachlists.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/travel.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

constexpr int32_t kPickCursor = 6;
constexpr uint8_t kGreetEmote = 27;
// The client option (1-based) that admits master and apprentice relations.
constexpr size_t kMasterOption = 20;
constexpr uint32_t kExpelFame = 2000;

void Note(const std::string& text) { AddNote(text, 0); }

// Brought to the signed type of Tqm_Man::Id, so the comparisons below do not mix signs.
int32_t OwnId() { return static_cast<int32_t>(OwnManOrRoleId()); }

// The sect of a character's player record (0 none, or no record).
int32_t SectOf(const Tqm_Man& man) {
  const Tqm_Player* p = PlayerOfMan(man);
  return p ? p->Sect : 0;
}

// The picked object when it is a map character other than the own one.
const Tqm_Man* OtherMan(const TObject* picked) {
  // The cast gives null for a null pointer and for objects that are not characters, so a click on
  // empty ground ends in the callers' early return.
  const auto* man = dynamic_cast<const Tqm_Man*>(picked);
  if (!man || man->Id == OwnId()) return nullptr;
  return man;
}

// Cursor 6 and a pick on the object under the mouse.
void ArmManPick(void (*answer)(const TObject*)) {
  if (!qm_Cursor) return;
  qm_Cursor->ChangeCursor(kPickCursor);
  // The hovered object is read when the pick happens, not when it is armed. The answer is a plain
  // function pointer, so the handler keeps no window or character alive.
  qm_Cursor->SetPickHandler([answer](int, uint32_t, int, int) { answer(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr); });
}

// The master asked for is also looked up: his teaching list and
// introduction, which arrive with the view flag set, open the master's
// information window without answer buttons.
void AskMasterOf(int32_t id) {
  if (qm_CommandForm) {
    // The candidate and the flag are stored before the two requests go out, so the answers find
    // them set.
    qm_CommandForm->MasterCandidateId = id;
    qm_CommandForm->PartnerChoiceFlag = 1;
  }
  if (!qm_MsgSender) return;
  SendTeachListPayload(*qm_MsgSender, PackLong(static_cast<uint32_t>(id)));
  SendMasterInfoRequest(*qm_MsgSender, PackLong(static_cast<uint32_t>(id)));
}

// The shared window made ready for one of these pages.
TDrel_Form& MasterPage(int32_t left, int32_t top, int32_t width, int32_t height, const char* picture,
                       const std::string& title) {
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  // The window is shared with other features, so the page it still shows is closed before this one
  // is set up.
  f.Close();
  f.SetBounds(left, top, width, height);
  f.SetBackPicture(picture);
  f.SetTitle(title);
  f.SetTextColor(0x001F);
  return f;
}

// The wide list of the disciples and of the teaching conditions.
TDrel_Form& MasterListPage(const std::string& title) {
  TDrel_Form& f = MasterPage(280, 140, 295, 326, "cwugon2", title);
  f.SetTitleColor(0x0841);
  f.SetTitleTop(42);
  return f;
}

void ShowMasterList(TDrel_Form& f) {
  // In both show helpers the row height and text top come after ShowMode, once the callback and
  // lines are in place. Keep that order in new pages.
  f.ShowMode(TDrel_Form::kChoiceList);
  f.SetRowHeight(20);
  f.SetTextTop(58);
}

// The small menu page with a big title.
TDrel_Form& MasterMenuPage(int32_t width, int32_t height, const char* picture, const std::string& title,
                           std::initializer_list<const char*> rows) {
  TDrel_Form& f = MasterPage(300, 200, width, height, picture, title);
  f.SetBigTitle(true);
  f.SetTitleColor(0x0575);
  f.SetTitleTop(22);
  for (const char* row : rows) f.AddLine(row);
  return f;
}

void ShowMenuPage(TDrel_Form& f) {
  f.ShowMode(TDrel_Form::kTextPage);
  f.SetRowHeight(26);
  f.SetTextTop(66);
}

void ShowTeachConditions() {
  TDrel_Form& f = MasterListPage("传 授 武 功 学 习 条 件 设 定");
  f.SetOnSelect([&f](int32_t row) { TeachConditionSelect(f, row); });
  for (int slot = 0; slot < TPelk_WuGonTrain::kSentSlots; ++slot) {
    const std::string& name = SkillsState::Of(SkillsModule::Get()).KFTeachLists.Teachable[static_cast<size_t>(slot)].Work.Name;
    // The list ends at the first empty name instead of skipping it. Row n therefore stands for
    // slot n - 1, which TeachConditionSelect relies on.
    if (name.empty()) break;
    f.AddLine(name);
  }
  ShowMasterList(f);
}

bool MasterOptionOn() { return qm_GameSet && qm_GameSet->Options[kMasterOption - 1] != 0; }

// Without a role the count is 0, so the callers refuse with the same line as for a master without
// disciples.
uint16_t DiscipleCount() { return qm_Role1 ? qm_Role1->CountDisciples() : 0; }

// Rows 4 and 5: warning letters need a sect and a disciple.
void WarnDisciples(uint8_t mode) {
  // DiscipleListSelect reads this mode when a name is chosen: 2 sends a warning, 3 cancels one.
  if (qm_CommandForm) qm_CommandForm->DiscipleListMode = mode;
  if (cmdrule::OwnSect() == 0) return Note("你没有门派 无法使用此指令");
  if (DiscipleCount() == 0) return Note("你没有徒弟 无法使用此指令");
  ShowDiscipleList(true);
}

void ExpelDisciples() {
  if (qm_CommandForm) qm_CommandForm->DiscipleListMode = 1;
  if (DiscipleCount() == 0) return Note("你没有徒弟 无法使用此指令");
  // A master without a sect may expel at any fame. With a sect, 1999 is refused and 2000 opens the
  // list.
  if (cmdrule::OwnSect() == 0 || (qm_Role1 && qm_Role1->FFame >= kExpelFame)) return ShowDiscipleList(true);
  Note("名声低于2000不能开除徒弟");
}

// The map numbers of homes and town interiors, where a master teaches.
bool TeachingPlace(int32_t map) {
  // A single map is written as a range with equal ends, like 2804.
  return cmdrule::InRanges(map, {{1309, 1321},
                                 {2804, 2804},
                                 {2822, 2833},
                                 {3309, 3317},
                                 {3320, 3321},
                                 {8107, 8118},
                                 {8120, 8124},
                                 {8126, 8131},
                                 {23000, 24999}});
}

}  // namespace

// ---- the master's menu ------------------------------------------------------------

void ShowMasterMenu() {
  TDrel_Form& f = MasterMenuPage(254, 300, "add007", "为人师表",
                                 {"武功传授", "武功条件", "收徒", "寄警告函", "取消警告", "开除徒弟", "徒弟查询"});
  f.SetOnSelect([&f](int32_t row) { MasterMenuSelect(f, row); });
  ShowMenuPage(f);
}

void MasterMenuSelect(TDrel_Form&, int32_t row) {
  switch (row) {
    case 1:
      OpenWuGonTrain();  // asks for the teaching list first
      return;
    case 2:
      if (qm_MsgSender) SendTeachListPayload(*qm_MsgSender, PackLong(static_cast<uint32_t>(OwnId())));
      // The page is built at once from the names already held; it does not wait for the answer to
      // the request above.
      return ShowTeachConditions();
    case 3:
      // Taking a disciple needs a teaching list that has arrived and the relation option switched
      // on. Both are tested before the cursor changes, so a refusal leaves no pick armed.
      if (SkillsState::Of(SkillsModule::Get()).KFTeachLists.ListArrived == 0) return Note("你已经达到师父的条件 但你还没有设定武功传授");
      if (!MasterOptionOn()) return Note("请先打开师徒关系开关");
      return ArmManPick(TakeDisciplePick);
    case 4: return WarnDisciples(2);
    case 5: return WarnDisciples(3);
    case 6: return ExpelDisciples();
    case 7: return ShowDiscipleList(false);
    default: return;
  }
}

void ShowDiscipleList(bool choosing) {
  TDrel_Form& f = MasterListPage("徒弟名单");
  if (choosing) f.SetOnSelect([&f](int32_t row) { DiscipleListSelect(f, row); });
  else f.SetHoverHighlight(false);
  if (qm_Role1) {
    // Stopping at the first free record keeps row n equal to record n - 1, the index
    // DiscipleListSelect uses.
    for (size_t i = 0; i < qm_Role1->FDisciples.size() && qm_Role1->FDisciples[i] != 0; ++i)
      f.AddLine(qm_Role1->FDiscipleNames[i]);
  }
  ShowMasterList(f);
}

void DiscipleListSelect(TDrel_Form&, int32_t row) {
  // Rows count from 1, so row 3 reads record 2. The upper bound protects the array access.
  if (!qm_Role1 || !qm_MsgSender || !qm_CommandForm || row < 1 || row > Tqm_Role::kDiscipleCount) return;
  const auto at = static_cast<size_t>(row - 1);
  // The record is read again at the choice, since the list may have changed while the page was
  // open; a freed one sends nothing.
  const uint32_t id = qm_Role1->FDisciples[at];
  if (id == 0) return;
  const std::string& name = qm_Role1->FDiscipleNames[at];
  switch (qm_CommandForm->DiscipleListMode) {
    // Expelling names the disciple by id, the two warning requests by name.
    case 1: return SendExpelDisciple(*qm_MsgSender, PackLong(id));
    case 2: return SendWarnDisciple(*qm_MsgSender, name);
    case 3: return SendCancelDiscipleWarning(*qm_MsgSender, name);
    default: return;
  }
}

void TeachConditionSelect(TDrel_Form&, int32_t row) {
  if (row < 1 || row > TPelk_WuGonTrain::kSentSlots) return;
  OpenLearnRestriction(row - 1);
}

// ---- seeking a master -------------------------------------------------------------

void ShowSeekMasterMenu() {
  TDrel_Form& f = MasterMenuPage(194, 133, "add009", "请选择", {"直接点选玩家", "输入玩家名字"});
  f.SetOnSelect([&f](int32_t row) { SeekMasterMenuSelect(f, row); });
  ShowMenuPage(f);
}

void SeekMasterMenuSelect(TDrel_Form&, int32_t row) {
  // Both ways end in AskMasterOf, one through the hovered character and one through the name of an
  // online player.
  if (row == 1) return ArmManPick(SeekMasterPick);
  if (row == 2) AskTextPlain("请输入师父玩家的名字", SeekMasterByNameAnswer);
}

void SeekMasterByNameAnswer(bool confirmed, const std::string& name) {
  if (!confirmed) return;
  const Tqm_Player* p = OnlinePlayer(name);
  if (!p) return Note("此人目前不在线上");
  if (p->Id == OwnId()) return Note("不能查询自己");
  AskMasterOf(p->Id);
}

// ---- the picks ---------------------------------------------------------------------

void TakeDisciplePick(const TObject* picked) {
  const Tqm_Man* man = OtherMan(picked);
  if (!man) return;
  if (qm_Role1) {
    for (uint32_t id : qm_Role1->FDisciples)
      if (id != 0 && id == static_cast<uint32_t>(man->Id)) return Note("他已经是你的徒弟了");
  }
  const Tqm_Player* p = PlayerOfMan(*man);
  // The merchant test needs a player record; without one the request is sent untested.
  if (p && cmdrule::IsMerchantFace(p->Figure)) return Note("商人无法拜师");
  if (qm_MsgSender) SendTakeDisciple(*qm_MsgSender, PackLong(static_cast<uint32_t>(man->Id)));
}

void SeekMasterPick(const TObject* picked) {
  if (const Tqm_Man* man = OtherMan(picked)) AskMasterOf(man->Id);
}

void EnterBecomeDisciplePick() { ArmManPick(BecomeDisciplePick); }

void BecomeDisciplePick(const TObject* picked) {
  const Tqm_Man* man = OtherMan(picked);
  if (!man) return;
  const int32_t own = cmdrule::OwnSect();
  // A player without a sect may ask anyone. With a sect, a character without a player record
  // counts as sect 0 and is refused.
  if (own != 0 && SectOf(*man) != own) return Note("只能拜同门派的人为师");
  if (qm_MsgSender) SendBecomeDisciple(*qm_MsgSender, PackLong(static_cast<uint32_t>(man->Id)));
}

void EnterLearnFromMasterPick() { ArmManPick(LearnFromMasterPick); }

void LearnFromMasterPick(const TObject* picked) {
  // Cleared first, so a pick that hits no character leaves no earlier target behind.
  if (qm_CommandForm) qm_CommandForm->LearnTargetId = 0;
  const auto* man = dynamic_cast<const Tqm_Man*>(picked);
  if (!man) return;
  // Stored before the checks below, so a refused pick still leaves the character's id here.
  if (qm_CommandForm) qm_CommandForm->LearnTargetId = man->Id;
  if (man->Id == OwnId()) return;
  if (SectOf(*man) != cmdrule::OwnSect()) return Note("只能跟同门派的人学武消点");
  const bool trainee = FactionManager && FactionManager->ApprenticeFlag == 1;
  // An apprentice may learn from his own master alone, and a missing role counts as a mismatch.
  if (trainee && (!qm_Role1 || static_cast<uint32_t>(man->Id) != qm_Role1->MasterId))
    return Note("你是见习生只能跟师父学武消点");
  if (!TeachingPlace(cmdrule::SceneMap())) return Note("必须在家里面或各城镇内景才能向师父学武消点");
  if (Tqm_Man* own = OwnMan()) own->StopHere();
  if (qm_Role1 && qm_Role1->FaintCount() != 0) return Note("昏迷中......");
  // In a fight or a team the pick ends without a line in the log.
  if (QoFight || cmdrule::InTeam()) return;
  // The master's list that answers goes to the study window.
  if (qm_CommandForm) {
    // Both flags are set before the requests, so that the answering list is already meant for the
    // study window.
    qm_CommandForm->LearnPending = 1;
    qm_CommandForm->StudyFlag = 1;
  }
  if (!qm_MsgSender) return;
  SendTeachListPayload(*qm_MsgSender, PackLong(static_cast<uint32_t>(man->Id)));
  SendMasterInfoRequest(*qm_MsgSender, PackLong(static_cast<uint32_t>(man->Id)));
}

// ---- the greeting ----------------------------------------------------------------------

void GreetMaster() {
  if (!qm_Role1 || !qm_CommandForm) return;
  const uint32_t master = qm_Role1->MasterId;
  std::vector<uint32_t> ids;
  if (ManManager) ids = ManManager->GetNearbyManIds(256);
  if (Tqm_Man* own = OwnMan()) own->ShowEmote(kGreetEmote, master);
  if (qm_MsgSender) SendTargetAction(*qm_MsgSender, master, kGreetEmote, static_cast<int32_t>(ids.size()), ids);
  // Set after the greeting; GreetMasterWhenNear returns at once while it is not 0, so the emote is
  // not repeated at every step.
  qm_CommandForm->MasterGreeted = 1;
}

void GreetMasterWhenNear() {
  if (!qm_Role1 || !qm_CommandForm || !ManManager || qm_CommandForm->MasterGreeted != 0) return;
  const Tqm_Man* own = OwnMan();
  const Tqm_Man* master = qm_Role1->MasterId != 0 ? ManManager->FindMan(qm_Role1->MasterId) : nullptr;
  // Nothing is marked as greeted here, so a master who is hidden or on another map is simply
  // tested again at the next call.
  if (!own || !master || master == own || master->MapNo != own->MapNo || !master->Shown) return;
  const uint8_t kind = cmdrule::SceneState();
  int32_t across = 0, upDown = 0;
  if (kind == 1 || kind == 6 || kind == 8) {
    across = 100;
    upDown = 75;
  } else if (kind == 0) {
    across = 130;
    upDown = 115;
  } else {
    return;
  }
  // The edges belong to the rectangle. In scene kind 0 with the own character at X 500, a master
  // at 370 or 630 is greeted and one at 631 is not.
  if (master->X < own->X - across || master->X > own->X + across || master->Y < own->Y - upDown ||
      master->Y > own->Y + upDown)
    return;
  GreetMaster();
}
