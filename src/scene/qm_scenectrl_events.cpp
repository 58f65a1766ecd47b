// The scene controller's share of the map events: the effect runner at the
// head of the action queue (talks, scene changes, follow-up events, lines
// of the message log), the scene change effect, the server's answers about
// events, and the event objects offered every frame.
#include <cmath>
#include <cstdio>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace {

// The maps with 48-pixel cells in the scene change effect.
bool BigCellMap(int32_t m) {
  return m == 1000 || m == 2000 || m == 3000 || m == 4000 || m == 5000 || m == 6000 || m == 7000 || m == 8000 ||
         (m >= 9000 && m <= 9359) || (m >= 9364 && m <= 9999);
}

// The name shown over an event talk: the raising NPC's or object's.
std::string SourceName(const TObject* source) {
  if (const auto* npc = dynamic_cast<const Tqm_NPC*>(source)) return npc->Name;
  if (const auto* object = dynamic_cast<const TMib_Object*>(source)) return object->Name;
  return {};
}

}  // namespace

void Tqm_SceneCtrl::OnEventConfirm(bool yes) {
  TMib_EventPack* pack = Mib_Event;
  if (!pack) return;
  if (pack->FWaitResult) {
    pack->RunEvent(yes ? pack->WinEvent : pack->LoseEvent, pack->Source);
    pack->FWaitResult = 0;
  } else {
    pack->FWait = 0;
  }
}

void Tqm_SceneCtrl::QueueEventEffects(int32_t eventNumber) {
  TMib_EventPack* pack = Mib_Event;
  if (!pack) return;
  for (uint32_t f : pack->EffIds) {
    // Effect numbers the server names past the map's table are skipped.
    if (f >= static_cast<uint32_t>(pack->EffectTable.Count)) continue;
    AddAction(pack->Source)->AssignFrom(pack->EffectTable.Items[f], eventNumber);
  }
}

void Tqm_SceneCtrl::TalkClosed() {
  if (Mib_Event) Mib_Event->CloseFight = 0;
  NextAction();
}

void Tqm_SceneCtrl::ShowEventQuestion() {
  TMib_EventPack* pack = Mib_Event;
  if (!pack) return;
  pack->CloseFight = 1;
  // Without a queued action the question has no speaker.
  TObject* source = ActionIds.empty() ? nullptr : ActionIds.front();
  const TMib_Effect& scratch = pack->ScratchEffect;
  // Text 54186 keeps the question the window shows.
  const bool keep = scratch.Code == 54186;
  const std::string question = keep ? std::string() : pack->GetText(scratch.Code);
  std::vector<std::string> answers;
  QuestionEvents.clear();
  for (const TMib_Effect::Answer& a : scratch.Answers) {
    answers.push_back(pack->GetText(a.TextId));
    QuestionEvents.push_back(a.Event);
  }
  if (SceneHooks.AskQuestion)
    SceneHooks.AskQuestion(source, SourceName(source), keep, question, answers,
                           [this](int32_t index) { OnQuestionAnswer(index); });
}

void Tqm_SceneCtrl::OnQuestionAnswer(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= QuestionEvents.size() || !Mib_Event) return;
  TObject* source = ActionIds.empty() ? nullptr : ActionIds.front();
  Mib_Event->RunEvent(QuestionEvents[static_cast<size_t>(index)], source);
}

void Tqm_SceneCtrl::RunEffect() {
  if (ActionCount <= 0 || Actions.empty()) return;
  ActionBusy = 1;
  const TMib_Effect& e = *Actions.front();
  TObject* source = ActionIds.front();
  TMib_EventPack* pack = Mib_Event;
  switch (e.Kind) {
    case 1: {
      if (pack) pack->CloseFight = 1;
      std::vector<std::string> pages;
      for (int32_t id : e.Texts) pages.push_back(id == -1 || !pack ? std::string() : pack->GetText(id));
      // The talk window ends the action when it closes; without one the
      // pages were shown at once.
      if (SceneHooks.ShowTalk && SceneHooks.ShowTalk(source, SourceName(source), pages)) return;
      TalkClosed();
      return;
    }
    case 3: {
      const TMib_Effect copy = e;
      RunChangeScene(copy);
      NextAction();
      return;
    }
    case 11: {
      const int32_t event = e.Code2;
      NextAction();
      if (pack) pack->RunEvent(event, source);
      return;
    }
    case 14: {
      const std::string text = pack ? pack->GetText(e.Code) : std::string();
      NextAction();
      if (!text.empty()) Note(text, 0);
      return;
    }
    case 16: {
      const std::vector<int32_t> events = e.Events;
      NextAction();
      if (pack && !events.empty()) pack->RunEvent(events[static_cast<size_t>(platform::Random(static_cast<int32_t>(events.size())))], source);
      return;
    }
    case 19:
      if (SceneHooks.NpcService) {
        SceneHooks.NpcService(e.Code, source);
        return;
      }
      NextAction();
      return;
    default:
      // The kinds whose features are not built yet end at once, as the
      // kinds without a client effect do.
      NextAction();
      return;
  }
}

void Tqm_SceneCtrl::RunChangeScene(const TMib_Effect& e) {
  Tqm_Man* own = OwnMan();
  if (own && own->GroupFollower()) return;
  if (FightWait || SceneKind == 2) return;
  if (SceneHooks.CancelPendingMove) SceneHooks.CancelPendingMove();
  const auto t = static_cast<uint16_t>(e.TargetMap);
  const uint8_t d = e.TargetDir;
  if ((t >= 21000 && t <= 21009) || (t >= 22000 && t <= 22006) || (t >= 23001 && t <= 24500)) {
    if (own && own->Group != 0) {
      Note("组队中,无法进入玩家的家", 0);
      return;
    }
  }
  if ((t >= 10600 && t <= 10609) || (t >= 16001 && t <= 16100)) return;
  LastTargetMap = t;
  const int32_t x = BigCellMap(t) ? e.TargetCol * 48 + 24 : e.TargetCol * 20 + 10;
  const int32_t y = BigCellMap(t) ? e.TargetRow * 48 + 24 : e.TargetRow * 20 + 10;
  if (ChangePending) return;
  const uint16_t current = own ? own->MapNo : MapId;
  if (t == current) {
    if (SceneHooks.SendMsg12) SceneHooks.SendMsg12(3);
    if (SceneHooks.SendPosition) SceneHooks.SendPosition(static_cast<uint16_t>(x), static_cast<uint16_t>(y), d);
    if (own) own->PlaceAt(x, y, d);
    if (qm_MapCtrl) qm_MapCtrl->CenterOn(x, y);
    return;
  }
  if (SceneHooks.SendMsg2405) SceneHooks.SendMsg2405(2);
  ChangePending = 1;
  ChangeMap = t;
  ChangeX = static_cast<uint16_t>(x);
  ChangeY = static_cast<uint16_t>(y);
  ChangeDir = d;
  ChangeTime = qm_NowTime;
  if (own) own->StopHere();
  if (SameMapGroup(current, t)) {
    const std::string account = SceneHooks.AccountName ? SceneHooks.AccountName() : std::string();
    AddLog("Tqm_SceneCtrl.RunEffect(ChangeScene)! map=" + std::to_string(t) + ", account=" + account);
    if (SceneHooks.SendChangeSceneLogged) SceneHooks.SendChangeSceneLogged(t, ChangeX, ChangeY, d);
  } else {
    // (The horse's stable and the group's following join here with them.)
    if (SceneHooks.SendMsg0801) SceneHooks.SendMsg0801(t, ChangeX, ChangeY, d);
  }
}

void Tqm_SceneCtrl::OfferEventObjects(int32_t pointerX, int32_t pointerY) {
  TMib_EventPack* pack = Mib_Event;
  Tqm_Man* own = OwnMan();
  if (!pack || !MibObjects || !own) return;
  // The own role's walking distance (the encounter places roll after 800
  // pixels, 50 after a miss).
  if (qm_Role1 && WalkSeenMap == MapId) {
    const double step = std::hypot(own->GetX() - WalkSeenX, own->GetY() - WalkSeenY);
    qm_Role1->FWalkDistance += static_cast<float>(step > 1000 ? 1000 : step);
  }
  WalkSeenX = own->GetX(), WalkSeenY = own->GetY(), WalkSeenMap = MapId;
  // Objects are raised only while the own character stands.
  if (own->Action == 1) return;
  std::vector<int32_t> list;
  const int32_t pointing = pack->FindObjectsAt(own->GetX(), own->GetY(), pointerX, pointerY, list);
  if (qm_Cursor) {
    const bool widget = qm_MenuHandler && AsWidget(qm_MenuHandler->Hover) != nullptr;
    if (pointing == 1 && !widget && qm_Cursor->CurrentCursor == 0) qm_Cursor->ChangeCursor(4);
    else if (pointing != 1 && qm_Cursor->CurrentCursor == 4) qm_Cursor->ChangeCursor(0);
  }
  if (ActionBusy) return;
  for (int32_t i : list)
    if (pack->Happen(i, &MibObjects->Items[static_cast<size_t>(i)])) break;
}
