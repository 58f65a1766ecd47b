// The scene controller's share of the map events: the effect runner at the
// head of the action queue (talks, scene changes, follow-up events, lines
// of the message log), the scene change effect, the server's answers about
// events, and the event objects offered every frame.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "gamedata/const_texts.h"
#include "gamedata/npc_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_weather.h"
#include "world/qm_factionmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_orgmanager.h"
#include "world/qm_parkedhorse.h"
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

namespace {

// The text ids of questions a merchant is not asked.
bool MerchantQuestion(int32_t id) {
  static constexpr int32_t kIds[] = {10053, 10235, 11001, 12021, 15004, 15112, 19004, 19098, 23001, 23115, 25001,
                                     25028, 26001, 32040, 33005, 33012, 36007, 36152, 45383, 54225, 54267, 54274};
  return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

bool OwnIsMerchant() {
  const Tqm_Man* own = OwnMan();
  if (!own) return false;
  const uint8_t f = own->GetFigure();
  return (f >= 11 && f <= 18) || (f >= 138 && f <= 145);
}

bool OwnIdReserved() {
  const Tqm_Man* own = OwnMan();
  return own && own->Id >= 71 && own->Id <= 400;
}

// The id of an NPC or an event object raising an effect (0 for none).
int32_t SourceNumber(const TObject* source) {
  if (const auto* npc = dynamic_cast<const Tqm_NPC*>(source)) return npc->Number;
  if (const auto* object = dynamic_cast<const TMib_Object*>(source)) return object->ObjID;
  return 0;
}

}  // namespace

void Tqm_SceneCtrl::RunEffect() {
  ActionBusy = 1;
  if (ActionCount <= 0 || Actions.empty()) {
    NextAction();
    return;
  }
  const TMib_Effect& e = *Actions.front();
  TObject* source = ActionIds.front();
  TMib_EventPack* pack = Mib_Event;
  // The kinds that a reserved id (71..400) and a merchant do not run.
  const uint8_t kind = e.Kind;
  if (OwnIdReserved() && (kind == 2 || kind == 10 || kind == 15 || kind == 18 || kind == 25 || kind == 26)) {
    NextAction();
    return;
  }
  if (OwnIsMerchant() && (kind == 2 || kind == 15 || (kind == 9 && MerchantQuestion(e.Code)))) {
    NextAction();
    return;
  }
  switch (kind) {
    case 1: {
      if (pack) pack->CloseFight = 1;
      std::vector<std::string> pages;
      for (int32_t id : e.Texts) pages.push_back(id == -1 || !pack ? std::string() : pack->GetText(id));
      // The talk window ends the action when it closes; without one the
      // pages were shown at once.
      if (SceneHooks.ShowSceneTalk && SceneHooks.ShowSceneTalk(source, SourceName(source), pages)) return;
      TalkClosed();
      return;
    }
    case 2:
      RunFightEffect(e, source);
      return;
    case 3: {
      const TMib_Effect copy = e;
      RunChangeScene(copy);
      NextAction();
      return;
    }
    case 9:
      RunQuestion(e, source);
      return;
    case 10:
      if (SceneHooks.OpenShop && SceneHooks.OpenShop(e.Code)) return;
      NextAction();
      return;
    case 11: {
      // The follow-up event's effects queue behind this one; ending it last
      // clears the pack's wait flag also when the event asks the server.
      const int32_t event = e.Code2;
      if (pack) pack->RunEvent(event, source);
      NextAction();
      return;
    }
    case 14: {
      // A text id without text adds an empty line.
      const std::string text = pack ? pack->GetText(e.Code) : std::string();
      const bool logged = SceneHooks.NoteLogged && SceneHooks.NoteLogged(text);
      if (!logged) Note(text, 0);
      NextAction();
      return;
    }
    case 15:
      RunStudySkills(source);
      NextAction();
      return;
    case 16: {
      const std::vector<int32_t> events = e.Events;
      if (pack && !events.empty()) pack->RunEvent(events[static_cast<size_t>(platform::Random(static_cast<int32_t>(events.size())))], source);
      NextAction();
      return;
    }
    case 18:
    case 26:
      if (SceneHooks.RunMiniGame && SceneHooks.RunMiniGame(e, source)) return;
      NextAction();
      return;
    case 19:
      // The service ends the action itself or keeps it while it waits.
      if (SceneHooks.RunNpcServiceCode) {
        SceneHooks.RunNpcServiceCode(e.Code, source);
        return;
      }
      NextAction();
      return;
    case 27:
      if (SceneHooks.RunNpcServiceEffect && SceneHooks.RunNpcServiceEffect(e, source)) return;
      NextAction();
      return;
    case 20:
      if (qm_Cursor) {
        qm_Cursor->LoadKindCursor(e.Code);
        qm_Cursor->ChangeCursor(15);
        qm_Cursor->SetCustomActive(true);
      }
      WorkStart = qm_NowTime;
      Working = 1;
      Note("修练中........", 0);
      // The scene tick ends the training.
      return;
    case 22: {
      const auto event = static_cast<uint16_t>(e.EventId), index = static_cast<uint16_t>(e.Index);
      NextAction();
      if (SceneHooks.SendEventFight) SceneHooks.SendEventFight(event, index);
      return;
    }
    case 25:
      // The dice answer ends the action.
      if (SceneHooks.SendDiceRequest) SceneHooks.SendDiceRequest(1);
      return;
    case 28:
      RunChoiceList(e, source);
      return;
    case 32: {
      if (!pack) {
        NextAction();
        return;
      }
      pack->ScratchEffect.Reset();
      pack->ScratchEffect.Code = e.Code;
      // The events may queue more actions: the list is copied first.
      const std::vector<int32_t> events = e.Events;
      for (int32_t id : events) pack->RunEvent(id, source);
      return;
    }
    case 34:
      if (pack) pack->ScratchEffect.AddAnswer(e.Code, e.Code2);
      else NextAction();
      return;
    case 35:
      if (e.Code2 == 680) {
        if (Tqm_Man* own = OwnMan()) {
          own->LoadKongfuPictures();
          own->KongfuEffect = 1;
        }
      }
      NextAction();
      return;
    default:
      // Kinds without a client effect, and kinds past 35, end at once.
      NextAction();
      return;
  }
}

void Tqm_SceneCtrl::RunFightEffect(const TMib_Effect& e, TObject* source) {
  Tqm_Man* own = OwnMan();
  if (own && own->Id == 1066) {
    NextAction();
    return;
  }
  const int32_t fightId = e.War.FightId;
  const int32_t school = qm_Role1 ? qm_Role1->GetOwnSchool() : 0;
  if (IsOwnSchoolNpc(fightId) || IsSchoolContestNpc(school, SourceName(source))) {
    Note("目前非报名时间", 0);
    NextAction();
    return;
  }
  if (own && own->Group != 0 && own->GroupLeader && fightId == 46099) {
    Note("请解散队伍", 0);
    NextAction();
    return;
  }
  if (own && own->GroupFollower()) {
    NextAction();
    return;
  }
  if (SceneHooks.SendEventFight) SceneHooks.SendEventFight(static_cast<uint16_t>(e.EventId), static_cast<uint16_t>(e.Index));
  if (own) own->StopHere();
  FightWait = 1;
  FightWaitTime = qm_NowTime;
  // The raising object's number goes with the request only while the event
  // pack hunts.
  const bool hunting = Mib_Event && Mib_Event->FHunter;
  const auto objectIndex = static_cast<uint16_t>(hunting ? SourceNumber(source) : 0);
  RequestEventFight(static_cast<uint16_t>(e.Index), own ? static_cast<uint16_t>(own->GetX()) : 0,
                    own ? static_cast<uint16_t>(own->GetY()) : 0, own ? own->Dir : 0, objectIndex);
  if (qm_Role1) {
    qm_Role1->AutoKind = 0;
    qm_Role1->AutoWork = 0;
  }
  // The battle start ends the action.
}

void Tqm_SceneCtrl::RunStudySkills(TObject* source) {
  Tqm_Man* own = OwnMan();
  if (own) own->StopHere();
  if (qm_Role1 && qm_Role1->FaintCount() != 0) {
    Note("昏迷中......", 0);
    return;
  }
  if ((SceneHooks.StudyWindowOpen && SceneHooks.StudyWindowOpen()) || (own && own->Group != 0) || !source) return;
  const auto npcId = static_cast<uint16_t>(SourceNumber(source));
  std::vector<TSceneHooks::StudyLine> lines;
  if (npcId == 39032) lines.push_back({"读书识字", 55555, 100});
  else if (SceneHooks.NpcStudyLines) lines = SceneHooks.NpcStudyLines(source);
  std::string master;
  if (qm_Role1 && qm_Role1->FMaster > 0 && qm_Role1->FMaster <= 65535) {
    const int16_t at = gamedata::FindNpcRecord(static_cast<uint16_t>(qm_Role1->FMaster));
    if (at > 0) master = gamedata::NpcTable[static_cast<size_t>(at)].Name();
  }
  if (SceneHooks.MasterOffersStudy) SceneHooks.MasterOffersStudy(npcId, master, lines);
  if (SceneHooks.SendStateFlag) SceneHooks.SendStateFlag(5, 2);
}

void Tqm_SceneCtrl::RunQuestion(const TMib_Effect& e, TObject* source) {
  if (MapId == 9804 && SourceNumber(source) == 39025 && !(SceneHooks.ShipAtSea && SceneHooks.ShipAtSea())) {
    Note("要先领船出海喔!", 0);
    NextAction();
    return;
  }
  TMib_EventPack* pack = Mib_Event;
  if (pack) pack->CloseFight = 1;
  const bool keep = e.Code == 54186;
  const std::string question = keep || !pack ? std::string() : pack->GetText(e.Code);
  std::vector<std::string> answers;
  QuestionEvents.clear();
  for (const TMib_Effect::Answer& a : e.Answers) {
    answers.push_back(pack ? pack->GetText(a.TextId) : std::string());
    QuestionEvents.push_back(a.Event);
  }
  if (SceneHooks.AskQuestion &&
      SceneHooks.AskQuestion(source, SourceName(source), keep, question, answers,
                             [this](int32_t index) { OnQuestionAnswer(index); }))
    return;
  TalkClosed();
}

void Tqm_SceneCtrl::RunChoiceList(const TMib_Effect& e, TObject* source) {
  TMib_EventPack* pack = Mib_Event;
  if (pack) pack->CloseFight = 1;
  std::vector<std::string> texts;
  std::vector<uint16_t> values;
  for (const TMib_Effect::Pair& p : e.PairList) {
    const bool empty = p.TextId == -1;
    texts.push_back(empty || !pack ? std::string() : pack->GetText(p.TextId));
    values.push_back(empty ? 0 : p.Value);
  }
  if (SceneHooks.ShowChoices && SceneHooks.ShowChoices(source, SourceName(source), texts, values)) return;
  TalkClosed();
}

bool Tqm_SceneCtrl::IsSchoolContestNpc(int32_t school, const std::string& name) {
  if (FactionManager && FactionManager->HomeCheckOff) return false;
  if (school == 21) return name == "门派比武";
  // The sign-up of the contest of school 22 names the school.
  if (school == 22) return name == std::string(gamedata::SchoolNames[22 - 10]) + "比武报名";
  return false;
}

namespace {

// The maps where a porter cannot be kept.
bool PorterFreeMap(int32_t t) {
  return (t >= 9116 && t <= 9124) || t == 9134 || t == 9141 || (t >= 9801 && t <= 9825) ||
         (t >= 10100 && t <= 10109) || (t >= 10200 && t <= 10201) || (t >= 10300 && t <= 10311) ||
         (t >= 10400 && t <= 10404);
}

// Inside a house the stairs name the floor below or above the current one.
int32_t HouseFloorTarget(int32_t t, int32_t current) {
  switch (t) {
    case 23001: case 23004: case 23006: case 23037: case 24001: case 24003: case 24007: case 24025:
      return current - 1;
    case 23002: case 23038: case 24002: case 24026:
      return current + 1;
    default:
      return t;
  }
}

}  // namespace

void Tqm_SceneCtrl::RunChangeScene(const TMib_Effect& e) {
  Tqm_Man* own = OwnMan();
  if (own && own->GroupFollower()) return;
  if (FightWait || SceneKind == 2) return;
  if (SceneHooks.ForgetInterruptedActivity) SceneHooks.ForgetInterruptedActivity();
  if (SceneHooks.CancelPendingMove) SceneHooks.CancelPendingMove();
  const uint16_t current = own ? own->MapNo : MapId;
  int32_t t = static_cast<uint16_t>(e.TargetMap);
  const uint8_t d = e.TargetDir;
  if (PorterFreeMap(t) && SceneHooks.LetPorterGo && SceneHooks.LetPorterGo())
    Note("此地不能雇用脚夫 脚夫功能已被取消", 0);
  if (InHouse) t = HouseFloorTarget(t, current);
  if ((t >= 21000 && t <= 21009) || (t >= 22000 && t <= 22006) || (t >= 23001 && t <= 24500)) {
    if (qm_GroupManager && qm_GroupManager->OwnGroup()) {
      Note("组队中,无法进入玩家的家", 0);
      return;
    }
  }
  if ((t >= 10600 && t <= 10609) || (t >= 16001 && t <= 16100)) return;
  // The ship's gangway takes the player alone.
  if (MapId == 66 && t == 2885) {
    const char* refusal = nullptr;
    if (qm_Role1 && qm_Role1->FPetIndex != 0) refusal = "宠物不能带上船";
    else if (qm_Role1 && qm_Role1->FMercenaryIndex != 0) refusal = "佣兵不能带上船";
    else if (qm_Role1 && qm_Role1->IsEscorting()) refusal = "运镖不能上船";
    else if (own && own->Horse) refusal = "带马不能上船";
    if (refusal) {
      Note(refusal, 0);
      return;
    }
  }
  if (t / 100 == 96 || t / 100 == 97) {
    int32_t k = t % 100;
    if (k > 5) k -= 5;
    if (k < 1 || k > 8) return;
    // During its war a headquarters is entered through its guard only.
    if (SceneHooks.HqWarOn && SceneHooks.HqWarOn(k)) {
      static const std::string kWarLine = "开战期间,请找总坛看守员";
      const bool held = (SceneHooks.NoticeQueued && SceneHooks.NoticeQueued(kWarLine)) ||
                        (SceneHooks.NoteLogged && SceneHooks.NoteLogged(kWarLine));
      if (!held) Note(kWarLine, 0);
      return;
    }
    if (own && own->Group != 0) {
      Note("组队不能进入", 0);
      return;
    }
    const uint16_t holder = qm_OrgManager ? qm_OrgManager->HqHolders[static_cast<size_t>(k - 1)] : 0;
    if (holder == 0 || !qm_Role1 || holder != qm_Role1->GetOwnOrgId()) return;
  }
  // The weather follows the target scene at once, a forced one too.
  if (SceneWeatherHooks.SceneChanged) SceneWeatherHooks.SceneChanged(static_cast<uint16_t>(t), false);
  if ((t & 1) && t >= 23000 && t <= 25000 && !(SceneHooks.HomeOpen && SceneHooks.HomeOpen(t))) return;
  const int32_t x = BigCellMap(t) ? e.TargetCol * 48 + 24 : e.TargetCol * 20 + 10;
  const int32_t y = BigCellMap(t) ? e.TargetRow * 48 + 24 : e.TargetRow * 20 + 10;
  if (ChangePending) return;
  const auto map = static_cast<uint16_t>(t);
  if (t == current) {
    if (SceneHooks.SendSceneLoaded) SceneHooks.SendSceneLoaded(3);
    if (SceneHooks.SendPosition) SceneHooks.SendPosition(static_cast<uint16_t>(x), static_cast<uint16_t>(y), d);
    if (own) own->PlaceAt(x, y, d);
    if (qm_MapCtrl) qm_MapCtrl->CenterOn(x, y);
    if (ManManager) ManManager->ActiveIndex = -1;  // the selection is dropped
    if (Tqm_Group* group = OwnLedGroup()) group->SendStop(x, y, d);
    return;
  }
  const bool sameGroup = SameMapGroup(current, t);
  if (!sameGroup && qm_Role1 && own && own->Horse && qm_Role1->HorseAllowedOnMap(map)) {
    // The horse stays at the stable of the new map.
    if (own->Riding && SceneHooks.SendRideHorse) SceneHooks.SendRideHorse(2);
    Note("马匹寄放至马厩", 0);
    if (SceneHooks.SendStableHorse) SceneHooks.SendStableHorse();
  } else if (!sameGroup && own && own->Horse) {
    // No stable takes it there: the horse goes along to the new map.
    ParkOwnHorse(*own, qm_Role1 ? qm_Role1->FMountKind : 0);
  }
  if (SceneHooks.SendOption5) SceneHooks.SendOption5(2);
  ChangePending = 1;
  ChangeMap = map;
  ChangeX = static_cast<uint16_t>(x);
  ChangeY = static_cast<uint16_t>(y);
  ChangeDir = d;
  ChangeTime = qm_NowTime;
  if (own) own->StopHere();
  // A group leader's members follow him to the new place.
  Tqm_Group* group = OwnLedGroup();
  if (sameGroup) {
    AddLog("Tqm_SceneCtrl.RunEffect(ChangeScene)! map=" + std::to_string(t) + ", account=" + SceneAccount());
    if (SceneHooks.SendChangeSceneLogged) SceneHooks.SendChangeSceneLogged(map, ChangeX, ChangeY, d);
    if (group) group->SendSceneChange2(map, ChangeX, d, ChangeY);
  } else {
    if (SceneHooks.SendGroupSceneChange) SceneHooks.SendGroupSceneChange(map, ChangeX, ChangeY, d);
    if (group) group->SendSceneChange(map, ChangeX, d, ChangeY);
    // Boarding the sea headquarters its own organisation holds, the player
    // asks for the state of its beast.
    if (MapId == 66 && t == 2885 && qm_OrgManager && qm_Role1 &&
        qm_OrgManager->HoldsSeaHeadquarters(qm_Role1->GetOwnOrgId()) && SceneHooks.AskSeaBeastState)
      SceneHooks.AskSeaBeastState();
  }
}

void Tqm_SceneCtrl::OfferEventObjects(int32_t pointerX, int32_t pointerY) {
  TMib_EventPack* pack = Mib_Event;
  Tqm_Man* own = OwnMan();
  if (!pack || !MibObjects || !own) return;
  // Objects are raised only while the own character stands.
  if (own->Action == 1) return;
  std::vector<int32_t> list;
  const int32_t pointing = pack->FindObjectsAt(own->GetX(), own->GetY(), pointerX, pointerY, list);
  if (qm_Cursor) {
    // (Whether a widget is under the mouse is asked only when it decides.)
    // A window over the object gives the plain cursor back.
    const auto widget = [] { return qm_MenuHandler && AsWidget(qm_MenuHandler->Hover) != nullptr; };
    const int32_t cursor = qm_Cursor->CurrentCursor;
    if (cursor == 0 || cursor == 4) {
      const bool offered = pointing == 1 && !widget() && !(qm_Role1 && qm_Role1->TalkLock != 0);
      if (offered && cursor == 0) qm_Cursor->ChangeCursor(4);
      else if (!offered && cursor == 4) qm_Cursor->ChangeCursor(0);
    }
  }
  // Nothing is raised while an action runs or while the cursor is taken by
  // one (reading a book, training, resting).
  if (ActionBusy || (qm_Role1 && qm_Role1->EventLock != 0) || (qm_Cursor && qm_Cursor->CustomActive)) return;
  for (int32_t i : list)
    if (pack->Happen(i, &MibObjects->Items[static_cast<size_t>(i)])) break;
}
