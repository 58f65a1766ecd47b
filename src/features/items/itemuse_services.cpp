// The learning-point stores, the practice items, the service items and the
// items used at once after a few checks; and the answers of the
// learning-point questions, which use the item and change the points.
#include <algorithm>
#include <cstdint>
#include <string>

#include "features/items/items_module.h"
#include "features/items/itemuse.h"
#include "features/items/pelk_stonemaker.h"
#include "features/items/qm_itemform.h"
#include "features/skills/skills_module.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/home.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

using ItemUse::Click;
using ItemUse::Refuse;

// Characters of these ids (the game's own staff) use practice items to no
// effect: a gate of the client, the server decides what counts.
constexpr int32_t kPracticeIdleFirst = 71;
constexpr int32_t kPracticeIdleLast = 400;

constexpr int64_t kLearnPointsFull = 65200;

// The learning points after a change computed wide and held in 16 bits.
void ServiceSetLearnPoints(int64_t value) {
  qm_Role1->FLearnPoints = static_cast<uint16_t>(std::clamp<int64_t>(value, 0, 65535));
}

// One learning-point or evil-aura store: the condition on the value, the
// question, the refusal and the answer (which reads the own role only).
using StoreAnswer = void (*)(bool, int32_t);
struct PointStore {
  uint16_t Id;
  bool Aura;         // the evil aura instead of the learning points
  int64_t Min, Max;  // the value asked for lies in Min..Max
  const char* Question;
  const char* Refusal;
  StoreAnswer Answer;
};

constexpr const char* kStoreQuestion = "确定现在要记忆学点吗？";
constexpr const char* kTakeQuestion = "确定现在要把学点取出？";
constexpr int64_t kAuraStep = 500000;

const PointStore kPointStores[] = {
    {48026, false, 65200, 65535, kStoreQuestion, "学点为65200才能记忆", &Tqm_ItemForm::SwapAllLearnPointsAnswer},
    {58181, false, 65200, 65535, kStoreQuestion, "学点为65200才能记忆", &Tqm_ItemForm::SwapAllLearnPointsAnswer},
    {48027, false, 0, 0, kTakeQuestion, "学点为零才能使用", &Tqm_ItemForm::SwapAllLearnPointsAnswer},
    {58182, false, 0, 0, kTakeQuestion, "学点为零才能使用", &Tqm_ItemForm::SwapAllLearnPointsAnswer},
    {63523, false, 25000, 65535, kStoreQuestion, "学点为25000以上才能记忆", &Tqm_ItemForm::Store25000LearnPointsAnswer},
    {63524, false, 0, 40200, kTakeQuestion, "学点为40200以下才能记忆", &Tqm_ItemForm::Take25000LearnPointsAnswer},
    {58264, false, 10000, 65535, kStoreQuestion, "学点为10000以上才能记忆", &Tqm_ItemForm::Store10000LearnPointsAnswer},
    {58265, false, 0, 55200, kTakeQuestion, "学点为55200以下才能记忆", &Tqm_ItemForm::Take10000LearnPointsAnswer},
    {58399, true, kAuraStep + 1, INT64_MAX, "确定现在要储存煞气吗？", "煞气需大于500000才能储存",
     &Tqm_ItemForm::StoreAuraAnswer},
    {58400, true, INT64_MIN, kAuraStep - 1, "确定现在要把煞气取出？", "煞气需小于500000才能使用",
     &Tqm_ItemForm::TakeAuraAnswer},
};

const PointStore* PointStoreOf(uint16_t id) {
  for (const PointStore& s : kPointStores)
    if (s.Id == id) return &s;
  return nullptr;
}

// The practice items: mode of the practice-points window.
int PracticeModeOf(uint16_t id) {
  switch (id) {
    case 58495: return 0;
    case 63554: return 1;
    case 63576: return 2;
    case 28285: return 3;
    case 28286: return 4;
    case 28287: return 5;
    case 28288: return 6;
    case 28309: return 7;
    case 28344: return 8;
    case 37849: return 9;
    case 28348: return 10;
    default: return -1;
  }
}

void PracticeItem(Click& c) {
  const Tqm_Man* own = OwnMan();
  const int32_t ownId = own ? own->Id : 0;
  if (ownId >= kPracticeIdleFirst && ownId <= kPracticeIdleLast) return;
  if (ItemUse::SceneMap() == 1802) return Refuse("此处无法修练武功");
  if ((qm_Cursor && qm_Cursor->CurrentCursor != 0) || (qm_SceneCtrl && qm_SceneCtrl->ActionBusy != 0)) return;
  SkillsModule::Get().OpenPointAllocation(static_cast<uint8_t>(PracticeModeOf(c.Id)));
  ItemUse::Close(c);
}

bool ServiceRidingHorse() {
  const Tqm_Man* own = OwnMan();
  return own && own->Horse;
}

}  // namespace

// ---- the answers of the learning-point questions ----------------------------------

void Tqm_ItemForm::SwapAllLearnPointsAnswer(bool yes, int32_t value) {
  if (!yes || !qm_Role1) return;
  qm_Role1->UseItem(3, value, 0);
  const int64_t points = qm_Role1->FLearnPoints;
  if (points >= kLearnPointsFull) ServiceSetLearnPoints(0);
  else if (points == 0) ServiceSetLearnPoints(kLearnPointsFull);
}

void Tqm_ItemForm::Store25000LearnPointsAnswer(bool yes, int32_t value) {
  if (!yes || !qm_Role1) return;
  qm_Role1->UseItem(3, value, 0);
  ServiceSetLearnPoints(int64_t{qm_Role1->FLearnPoints} - 25000);
}

void Tqm_ItemForm::Take25000LearnPointsAnswer(bool yes, int32_t value) {
  if (!yes || !qm_Role1) return;
  qm_Role1->UseItem(3, value, 0);
  ServiceSetLearnPoints(int64_t{qm_Role1->FLearnPoints} + 25000);
}

void Tqm_ItemForm::Store10000LearnPointsAnswer(bool yes, int32_t value) {
  if (!yes || !qm_Role1) return;
  qm_Role1->UseItem(3, value, 0);
  ServiceSetLearnPoints(int64_t{qm_Role1->FLearnPoints} - 10000);
}

void Tqm_ItemForm::Take10000LearnPointsAnswer(bool yes, int32_t value) {
  if (!yes || !qm_Role1) return;
  qm_Role1->UseItem(3, value, 0);
  ServiceSetLearnPoints(int64_t{qm_Role1->FLearnPoints} + 10000);
}

namespace ItemUse {

bool IsPointStore(uint16_t id) { return PointStoreOf(id) != nullptr; }

bool AskPointStore(const Click& c, bool fromBar) {
  const PointStore* store = PointStoreOf(c.Id);
  if (!store || !qm_Role1) return false;
  const int64_t value = store->Aura ? int64_t{qm_Role1->FShaQi} : int64_t{qm_Role1->FLearnPoints};
  const bool barEdge = fromBar && store->Aura && value == kAuraStep;
  if (!barEdge && (value < store->Min || value > store->Max)) return Refuse(store->Refusal), false;
  const StoreAnswer answer = store->Answer;
  // An item no longer in the bag (the quick-use bar's) neither is used nor
  // changes the points.
  Ask(c.Slot, store->Question, [answer](uint8_t yes, int32_t slot) {
    if (slot >= 0) answer(yes == 1, slot);
  });
  return true;
}

void StartLearnPointConversion() {
  const Tqm_Role* role = qm_Role1;
  if (!role || (role->CountItem(58182) == 0 && role->CountItem(58265) == 0 && role->CountItem(63524) == 0))
    return Refuse("未持有该道具");
  Ask(0, "确定要转换?", [](uint8_t yes, int32_t) {
    if (yes != 1) return Refuse("取消转换");
    if (qm_MsgSender) SendLearnPointRequest(*qm_MsgSender, 1, {});
    Refuse("开始转换");
  });
}

void ServiceFamily(Click& c) {
  const uint16_t id = c.Id;
  if (IsPointStore(id)) {
    AskPointStore(c);
    return Close(c);
  }
  if (PracticeModeOf(id) >= 0) return PracticeItem(c);
  if (id == 58204) {
    if (InBattle()) return RefuseAndClose(c, "战斗中不能使用");
    // An open conversation stays as it is and the pending byte with it.
    if (!(ItemsHooks.NpcTalkOpen && ItemsHooks.NpcTalkOpen())) {
      if (ItemsHooks.OpenNpcTalk) ItemsHooks.OpenNpcTalk(5, "", 0);
      if (qm_CommandForm) qm_CommandForm->UseItemByte = c.Byte;
    }
    return Close(c);
  }
  if (id == 48035) {
    if (MerchantFigure()) {
      Close(c);
      return StartLearnPointConversion();
    }
    Refuse("使用条件不符");
    return ByKind(c);
  }
  if (id == 58526) {
    if (qm_Role1->CountItem(40270) >= 20) {
      KeepPending(c);
      Ask(0, "确定要将替身娃娃集合为娃娃车吗?", [](uint8_t yes, int32_t) {
        if (qm_CommandForm) qm_CommandForm->AnswerDollCart(yes);
      });
    } else {
      Refuse("身上需有20只替身娃娃");
    }
    return Close(c);
  }
  if (id == 58256) {
    SkillsModule::Get().OpenFurnaceExplanation();
    return Close(c);
  }
  if (id == 45032) {
    OpenStoneMaker();
    return Close(c);
  }
  if (id == 58518 || id == 58519) {
    if (InBattle()) return Refuse("战斗中不能使用此物品");
    if (id == 58518) {
      if (ItemsHooks.OpenBodyGuard) ItemsHooks.OpenBodyGuard();
    } else if (ItemsHooks.OpenExpress) {
      ItemsHooks.OpenExpress();
    }
    UseOnly(c);
    return Close(c);
  }
  if (id == 58449) {
    if (qm_MsgSender) SendServiceItemUse(*qm_MsgSender);
    return Close(c);
  }
  if (id == 31134) {
    if (InBattle()) return Refuse("战斗中无法使用轻盈之烟");
    if (ServiceRidingHorse()) return Refuse("骑马无法使用轻盈之烟");
    UseOnly(c);
    return Close(c);
  }
  if (id == 28199 || id == 28200 || id == 48023 || id == 48029) {
    if (!InBattle()) UseOnly(c);
    return Close(c);
  }
  if (id == 37880) {
    UseOnly(c);
    return Close(c);
  }
  ByKind(c);
}

}  // namespace ItemUse
