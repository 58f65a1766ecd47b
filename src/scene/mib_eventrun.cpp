// Running map events: Happen1 and RunEvent with their local, server and
// report paths, the objects' event lists, the server's answer (received
// code 125), the follow-up events of mini games and the debug command.
#include <cstdio>
#include <cstdlib>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace {

// The format must take the number first and the account name second, since the arguments are
// passed in that order. A line longer than 255 characters is cut.
void RunLog(const char* format, int32_t value) {
  char line[256];
  std::snprintf(line, sizeof line, format, value, SceneAccount().c_str());
  AddLog(line);
}

void LogAccount(const char* format) {
  char line[256];
  std::snprintf(line, sizeof line, format, SceneAccount().c_str());
  AddLog(line);
}

// RunPaths sends 2 as it begins to wait for the server. The value 1 follows when the request is
// dropped for lack of memory or the answer has been handled.
void SendState(uint8_t value) {
  if (SceneHooks.SendOption5) SceneHooks.SendOption5(value);
}

bool MemoryNotEnough() { return SceneHooks.MemoryNotEnough && SceneHooks.MemoryNotEnough(); }

bool OwnHasMerchantFigure() {
  const Tqm_Man* own = OwnMan();
  if (!own) return false;
  const uint8_t f = own->GetFigure();
  return (f >= 11 && f <= 18) || (f >= 138 && f <= 145);
}

}  // namespace

// A null source keeps the earlier Source and SourceId. A source that is neither an NPC nor a map
// object replaces Source but leaves SourceId as it was.
void TMib_EventPack::SetSource(TObject* source) {
  if (!source) return;
  Source = source;
  if (const auto* npc = dynamic_cast<const Tqm_NPC*>(source)) SourceId = npc->MapId;
  else if (const auto* object = dynamic_cast<const TMib_Object*>(source)) SourceId = static_cast<uint16_t>(object->X);
}

// Each step multiplies by 31 before adding, so the order of the fields counts: Kind 2 and Code 5
// give 2 * 31 + 5 = 67 before the next field. The sum is unsigned so that it may wrap. A number
// outside the table adds 0.
int32_t TMib_EventPack::EffectChecksum(int32_t effect) const {
  if (effect < 0 || effect >= EffectTable.Count) return 0;
  const TMib_Effect& f = EffectTable.Items[static_cast<size_t>(effect)];
  uint32_t v = f.Kind;
  for (int32_t x : {f.Code, f.Code2, f.TargetMap, f.TargetCol, f.TargetRow, f.Value1, f.Value2, f.War.FightId})
    v = v * 31u + static_cast<uint32_t>(x);
  v += static_cast<uint32_t>(f.Texts.size() + f.Events.size() + f.Answers.size() + f.ItemList.size());
  return static_cast<int32_t>(v);
}

// Only -1 and a switched-off event are logged; other numbers outside the table fail silently. FAsk
// is cleared before the conditions are checked, because RunPaths reads it afterwards and a value
// left by an earlier event would send this one to the server.
bool TMib_EventPack::Happen1(int32_t e, TObject* source) {
  if (e == -1) {
    RunLog("TMib_EventPack.Happen1(EventID=%d)! account=%s", e);
    return false;
  }
  if (e < 0 || e >= EventTable.Count) return false;
  if (EventTable.Items[static_cast<size_t>(e)].Status == 0) {
    RunLog("TMib_EventPack.Happen1(Mib_Event.EventTable.Items[%d].Status=关)! account=%s", e);
    return false;
  }
  FAsk = 0;
  if (!CheckConditions(e)) return false;
  return RunPaths(e, source, true, false);
}

// Unlike Happen1 this does not test Status and does not set FRan, and it turns on the merchant
// test of the local path.
bool TMib_EventPack::RunEvent(int32_t e, TObject* source) {
  if (e < 0 || e >= EventTable.Count) return false;
  if (!CheckConditions(e)) return false;
  return RunPaths(e, source, false, true);
}

// FAsk is tested first, then FWaitResult, and the local queue is used when neither is set. Callers
// must have checked that e lies in the table.
bool TMib_EventPack::RunPaths(int32_t e, TObject* source, bool fromHappen1, bool merchantGate) {
  const TMib_Event& event = EventTable.Items[static_cast<size_t>(e)];
  // An effect number outside the table stops the event before anything is
  // queued or sent.
  for (uint32_t f : event.Effects)
    if (f >= static_cast<uint32_t>(EffectTable.Count)) return false;
  EffIds.clear();
  SetSource(source);
  const auto effect = [this](uint32_t f) -> const TMib_Effect& { return EffectTable.Items[f]; };
  if (FAsk) {
    // The server path: the server confirms the event and names the effects.
    EffIds = event.Effects;
    // The wait and the click lock are set before the memory test, so a failure in the loop below
    // has to take both back before it returns.
    FWait = 1;
    FClickLock = 1;
    LockTime = qm_NowTime;
    SendState(2);
    for (uint32_t f : EffIds) {
      if (effect(f).Kind == 2 && MemoryNotEnough()) {
        FWait = 0;
        FClickLock = 0;
        LockTime = qm_NowTime;
        SendState(1);
        return false;
      }
    }
    // The order of the conditions changes the sum, that of the effects does not: conditions 3 and
    // 5 give 3 * 17 + 5 = 56, then the effect checksums are added.
    uint32_t v = 0;
    for (uint32_t c : CondIds) v = v * 17u + c;
    for (uint32_t f : EffIds) v += static_cast<uint32_t>(EffectChecksum(static_cast<int32_t>(f)));
    std::vector<int32_t> conditions(CondIds.begin(), CondIds.end()), effects(EffIds.begin(), EffIds.end());
    if (SceneHooks.SendEventRequest)
      SceneHooks.SendEventRequest(static_cast<uint16_t>(e), conditions, effects, static_cast<int32_t>(v));
    if (fromHappen1) FRan = 1;
    return true;
  }
  if (FWaitResult) {
    // The report path: a fight raised by an event is pending.
    EffIds = event.Effects;
    for (uint32_t f : EffIds) {
      if (effect(f).Kind == 2 && MemoryNotEnough()) {
        if (fromHappen1) LogAccount("TMib_EventPack.Happen1(FWaitResult: Qo.MemoryNotEnough())!\u3000account=%s");
        return false;
      }
      if (SceneHooks.SendEventFight) SceneHooks.SendEventFight(static_cast<uint16_t>(e), static_cast<uint16_t>(f));
    }
    if (fromHappen1) FRan = 1;
    return true;
  }
  // The local path: the effects go into the scene controller's queue.
  WorkEffect.Reset();
  for (uint32_t f : event.Effects) {
    const TMib_Effect& fx = effect(f);
    if (fx.Kind == 2 && MemoryNotEnough()) {
      if (fromHappen1) LogAccount("TMib_EventPack.Happen1(Qo.MemoryNotEnough())!\u3000account=%s");
      return false;
    }
    if (merchantGate && fx.Kind == 27 && fx.Code == 35 && !OwnHasMerchantFigure()) {
      if (SceneHooks.AddNote) SceneHooks.AddNote("你不是商人", 0);
      return false;
    }
    if (qm_SceneCtrl) qm_SceneCtrl->AddAction(source)->AssignFrom(fx, e);
  }
  if (fromHappen1) FRan = 1;
  return true;
}

// The list and the position are kept in members because the server may refuse an event later;
// AnswerEvent then goes on behind ObjEventPos. The first event that runs ends the loop. A raising
// object that is not a TMib_Object has no list here and gives false.
bool TMib_EventPack::RunObjectEvents(TObject* object, TObject* source) {
  const auto* o = dynamic_cast<const TMib_Object*>(object);
  if (!o) return false;
  ObjEvents = o->Events;
  for (size_t i = 0; i < ObjEvents.size(); ++i) {
    ObjEventPos = static_cast<int32_t>(i);
    if (Happen1(ObjEvents[i], source) || FRan) return true;
  }
  return false;
}

void TMib_EventPack::SetAllowedEffects(int32_t count, std::string_view payload) {
  EffIds.clear();
  FieldReader r(payload, "allowed effects");
  for (int32_t i = 0; i < count; ++i) EffIds.push_back(r.NextU16("effect number"));
}

void TMib_EventPack::AnswerEvent(std::string_view payload) {
  int32_t n = 0;
  uint32_t e = 0;
  if (!payload.empty()) {
    FieldReader r(payload, "event answer (0x7D)");
    e = r.U32(0, "event number");
    // Requests carry a 16-bit event number, so a larger one cannot belong to a request; it ends
    // the wait and queues nothing.
    if (e >= 65536) {
      FWait = 0;
      return;
    }
    // Behind the four bytes of the event number each effect takes two: a payload of 10 bytes names
    // (10 - 4) / 2 = 3 effects.
    n = static_cast<int32_t>((payload.size() - 4) / 2);
    FClickLock = 0;
  }
  if (n == 0) {
    // The server refused the event: the object's next events may run.
    FWait = 0;
    SendState(1);
    // The loop walks a copy, so a change of ObjEvents while an event runs cannot disturb it.
    const std::vector<int32_t> events = ObjEvents;
    for (size_t j = static_cast<size_t>(ObjEventPos) + 1; j < events.size(); ++j) {
      ObjEventPos = static_cast<int32_t>(j);
      FRan = 0;
      Happen1(events[j], Source);
      // The event just started may have sent its own request and set FWait again. Going on would
      // clear that new wait.
      if (FRan) return;
    }
  }
  // A refusal after which no further event ran also comes here, with n = 0 and so an empty effect
  // list.
  SetAllowedEffects(n, payload.size() > 4 ? payload.substr(4) : std::string_view());
  if (qm_SceneCtrl) qm_SceneCtrl->QueueEventEffects(static_cast<int32_t>(e));
  FWait = 0;
  SendState(1);
}

// Any result other than 1 or 0 runs nothing, and -1 in the table means no follow-up event. The
// event is raised by the Source kept from the event before.
void TMib_EventPack::RunGameResult(int32_t won, int32_t effect) {
  if (effect < 0 || effect >= EffectTable.Count) return;
  const TMib_War& w = EffectTable.Items[static_cast<size_t>(effect)].War;
  int32_t e = -1;
  if (won == 1) e = w.WinEvent;
  else if (won == 0) e = w.LoseEvent;
  if (e != -1) RunEvent(e, Source);
}

// With FWaitResult cleared, Happen accepts objects again and RunPaths leaves its report path.
void TMib_EventPack::ClearFightWait() {
  FWaitResult = 0;
  EffIds.clear();
  FWait = 0;
}
