// The scene change finished (0x31): the cursor and the option report, the
// travelling groups of the new map, the walking distance and the scene's
// ready report; after an automatic reconnect the interrupted activity is
// taken up again.
#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/skills/skills_module.h"
#include "graphics/widgets/qm_cursor.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "handlers/reconnect_resume.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/home.h"
#include "protocol/requests/move.h"
#include "protocol/requests/prompt_answers.h"
#include "protocol/requests/skillobj.h"
#include "protocol/requests/stall.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The walking distance a new map keeps at most.
constexpr float kSceneWalkDistanceCap = 750.0f;

// What the resumed activities show and need.
constexpr int32_t kResumedWorkCursor = 22;
constexpr uint32_t kTrainingItemFirst = 63182, kTrainingItemLast = 63511;
// The role's work step of a resumed activity: it works, so the commands
// that wait for an idle role refuse.
constexpr uint8_t kResumedWorkStep = 2;

// The resumed work's cursor (22): loaded and made current as the work's own
// start shows it, without the custom mode that keeps every press but the
// panel's to itself (the map's presses go on reaching the work, the windows
// theirs).
void ShowResumedWorkCursor(const char* file) {
  if (!qm_Cursor) return;
  Tqm_Cursor::LoadNumbered(kResumedWorkCursor, file);
  qm_Cursor->ChangeCursor(kResumedWorkCursor);
}

// Puts the first bag slot holding the item (id, word and byte) that is on no
// bar onto the quick bar; false when there is none or the bar is full.
bool PlaceSavedItemOnBar(const Tqm_ReconnectRecord::SavedItem& item) {
  Tqm_Role* role = qm_Role1;
  const int container = Tqm_Role::ContainerOfItem(item.ItemId);
  if (!role || container < 1 || container > 4) return false;
  for (int slot = 0; slot < role->UsedOf(container); ++slot) {
    const RoleItemRec& s = role->Slot(container, slot);
    if (s.ItemId == item.ItemId && s.Word == item.Word && s.ItemByte == item.ItemByte && (s.State & 0x7F) == 0)
      return role->PlaceOnShortcutBar(container, slot);
  }
  return false;
}

// After the new login the quick bar is built again from the saved pages:
// each saved item that the new bag holds, not yet on the bar, in page order.
void RestoreShortcutBar(const Tqm_ReconnectRecord& rec) {
  if (qm_Role1) qm_Role1->Shortcuts = {};
  if (qm_GameSet) {
    for (auto& page : qm_GameSet->ShortcutPages)
      for (ShortcutEntry& e : page) {
        const uint8_t bound = e.Bound;
        e = ShortcutEntry{};
        e.Bound = bound;
      }
    qm_GameSet->ShortcutPage = 1;
  }
  for (const auto& page : rec.BarPages)
    for (const Tqm_ReconnectRecord::SavedItem& item : page)
      if (item.ItemId != 0) PlaceSavedItemOnBar(item);
}

// The role's automatic work is put back as it was, and the role works.
void RestoreWorkState(const Tqm_ReconnectRecord& rec) {
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  const Tqm_ReconnectRecord::SavedWork& w = rec.Work;
  role->AutoKind = w.AutoKind;
  role->AutoTargetX = w.TargetX;
  role->AutoTargetY = w.TargetY;
  role->AutoFarmItem = w.FarmItem;
  role->AutoTool = w.Tool;
  role->FAutoWorkZone = w.Zone;
  role->FActivityMode = w.ActivityMode;
  role->AutoWork = w.AutoWork;
  role->FWorkToolId = w.InHand.ItemId;
  role->FWorkToolWord = w.InHand.Word;
  role->FWorkToolByte = w.InHand.ItemByte;
  role->FWorkSelect = kResumedWorkStep;
}

}  // namespace

void OnSceneChanged(HandlerContext& ctx, const std::string& /*payload: not read*/) {
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  if (!scene || !scene->SceneWait) return;
  scene->SceneWait = 0;
  if (qm_Cursor && qm_Cursor->CurrentCursor == 11) qm_Cursor->ChangeCursor(0);
  if (ctx.Sender()) SendOption5(*ctx.Sender(), 1);
  // The travelling groups of the new map from the party table.
  if (ctx.Stage.GroupsDirty) {
    ctx.Stage.GroupsDirty = 0;
    if (qm_GroupManager) qm_GroupManager->RebuildFromParties();
  }
  if (qm_Role1) {
    // The walking distance towards the next encounter roll starts the new
    // map with at most 750 (a roll every 800), or anew after a miss.
    if (qm_Role1->FEventFlag == 0 && qm_Role1->FWalkDistance > kSceneWalkDistanceCap)
      qm_Role1->FWalkDistance = kSceneWalkDistanceCap;
    else if (qm_Role1->FEventFlag == 1)
      qm_Role1->FWalkDistance = 0;
    qm_Role1->ApplySceneEquipmentRules();
  }
  if (ctx.Sender()) {
    ctx.Sender()->ResetReportedPosition();
    SendSceneReady(*ctx.Sender());
  }
  const Tqm_Man* own = OwnMan();
  if (own && own->GroupFollower() && ctx.Sender()) {
    SendSceneLoaded(*ctx.Sender(), 3);
    SendPosition(*ctx.Sender(), static_cast<uint16_t>(own->GetX()), static_cast<uint16_t>(own->GetY()), own->Dir);
  }
  ResumeAfterReconnect(ctx);
}

void ResumeAfterReconnect(HandlerContext& ctx) {
  Tqm_ReconnectRecord& rec = ctx.Stage.Reconnect;
  if (!rec.Resuming() || rec.SceneDone) return;
  SkillsModule& skills = SkillsModule::Get();
  Tqm_Role* role = qm_Role1;
  Tqm_MsgSender* sender = ctx.Sender();
  const uint32_t now = qm_NowTime == 0 ? 1 : qm_NowTime;
  // A training item asked for again is all the resumed work needs: the
  // porter and the owl are not sent out with it.
  bool itemTraining = false;
  if (rec.Kind != Tqm_ReconnectRecord::kNone) {
    RestoreShortcutBar(rec);
    switch (rec.Kind) {
      case 2:
      case 3:
      case 4: {
        // Gathering: the work goes on at the same spot with the same tool.
        RestoreWorkState(rec);
        const char* file = rec.Kind == 2   ? "cursor\\cur08_03.ani"
                           : rec.Kind == 3 ? "cursor\\cur01_03.ani"
                           : (rec.Target == 45002 || rec.Target == 45405 || rec.Target == 45425)
                               ? "cursor\\cur14_02.ani"
                               : "cursor\\cur43_01.ani";
        if (!(rec.Kind == 4 && rec.OwnTarget)) {
          if (role) role->RepeatWork(2);
          ShowResumedWorkCursor(file);
        }
        break;
      }
      case Tqm_ReconnectRecord::kCursorWork:
        RestoreWorkState(rec);
        if (rec.Value2 != 0) {
          // The repeated use of the tool in hand, armed again; the scene's
          // timed work runs from now, so that its rounds go on by themselves.
          if (qm_SceneCtrl) {
            qm_SceneCtrl->Working = 1;
            qm_SceneCtrl->WorkStart = qm_NowTime;
          }
          ShowResumedWorkCursor("cursor\\cur12_02.ani");
          if (qm_Cursor) {
            qm_Cursor->UseItemId = rec.Arg2;
            qm_Cursor->UseItemByte = rec.Arg1;
            qm_Cursor->RepeatUse = static_cast<uint8_t>(rec.Value2);
            qm_Cursor->WorkState = 1;
            qm_Cursor->RepeatToolUse(true);
          }
        } else {
          if (role) role->RepeatWork(1);
          ShowResumedWorkCursor("cursor\\cur12_02.ani");
        }
        break;
      case Tqm_ReconnectRecord::kStudy:
        // The advanced skill's practice by book or command repeats from now.
        skills.ResumePractice(now, rec.Arg1);
        if (qm_CommandForm) qm_CommandForm->UseItemId = rec.Target;
        if (rec.Flags & Tqm_ReconnectRecord::kServantBits) skills.RehireStudyServant(sender);
        break;
      case Tqm_ReconnectRecord::kRepairTool:
        // The furnace's refining run: its window again and the next portion.
        if ((rec.Flags & Tqm_ReconnectRecord::kToolRequest) && sender) SendHireServant(*sender);
        skills.ResumeRefining(static_cast<int32_t>(rec.Value2), rec.Value1);
        if (qm_Cursor) qm_Cursor->SetCustomActive(true);
        break;
      case Tqm_ReconnectRecord::kTrainingTool: {
        // The practice item's training: the item, or the work skill it
        // trains with its tier, asked for again.
        const bool item = rec.Value1 >= kTrainingItemFirst && rec.Value1 <= kTrainingItemLast;
        skills.ResumeTrainingPractice(now, rec.Value1, item, static_cast<uint8_t>(std::min<uint32_t>(rec.Value2, 0xFF)),
                                      rec.Arg1);
        itemTraining = item;
        if (sender && item)
          SendSkillItemPractice(*sender, static_cast<uint16_t>(rec.Value1));
        else if (sender)
          skills.RequestWorkSkillPractice(*sender);
        if (rec.Flags & Tqm_ReconnectRecord::kServantBits) skills.RehireStudyServant(sender);
        break;
      }
      default:
        break;
    }
  }
  if (!itemTraining && (rec.Flags & (Tqm_ReconnectRecord::kSupplyMode1 | Tqm_ReconnectRecord::kSupplyMode2))) {
    // The porter brings the work's supplies again.
    if (skills.HasAdvancedSkills()) {
      skills.HirePorter((rec.Flags & Tqm_ReconnectRecord::kSupplyMode2) ? 2 : 1);
      for (size_t i = 0; i < rec.SupplySlots.size(); ++i)
        if (rec.SupplySlots[i].ItemId != 0)
          skills.GivePorterItem(i, rec.SupplySlots[i].ItemId, rec.SupplySlots[i].Word, rec.SupplySlots[i].ItemByte);
      skills.StartPorter(now);
    }
    if (sender) SendHirePorter(*sender);
  }
  if (!itemTraining && (rec.Flags & Tqm_ReconnectRecord::kOwlErrand) && rec.SkillByte != 0 && rec.SkillByte != 4) {
    skills.ChooseOwlErrand(rec.SkillByte);
    if (sender) SendOwlErrand(*sender, rec.SkillByte);
    AddNote("枭出去罗", 0);
  }
  // The practice is taken up with the first page of the art list, fishing
  // from the own ship when the ship sets out again (ship sub-code 25); every
  // other activity is done with.
  if (rec.Kind == Tqm_ReconnectRecord::kPractice || (rec.Kind == 4 && rec.OwnTarget))
    rec.SceneDone = 1;
  else
    ctx.Stage.ClearPendingAction();
}
