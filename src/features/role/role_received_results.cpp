// Code 190: the own character's results. The family dispatcher
// (handlers/families.cpp) takes the sub-code off; built here: the love request, its answer and the love pairs (11,
// 12, 15: the couple pose of the characters on the map), the person search
// (17), the merchant item spent (19) and the lifelong NPC school (20, 21,
// 52). The features' own sub-codes are theirs: the skills (1, 3, 24..29),
// the refuse-mail list (4, 5), the items (2, 50, 51), the guns, the fighter
// marks and the kite (9, 10, 18, 22, 23), the slot machine (16) and the
// child wish (13, 14).
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "battle/qo_fight.h"
#include "features/items/items_module.h"
#include "features/role/role_answers.h"
#include "features/role/role_received.h"
#include "gamedata/const_texts.h"
#include "gamedata/npc_table.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/stall.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The item that calls the travelling merchant.
constexpr uint16_t kMerchantCallItem = 58204;

}  // namespace

// 19: the merchant-calling item was spent: the slot used (in use on the
// quick-use bar when not in the bag).
void OnMerchantItemSpent(const std::string&) {
  Tqm_Role* role = qm_Role1;
  if (!role) return;
  const uint8_t slotByte = qm_CommandForm ? qm_CommandForm->UseItemByte : 0;
  if (!role->RemoveItem(kMerchantCallItem, 0, slotByte, 0)) role->RemoveItem(kMerchantCallItem, 0, slotByte, 20);
}

void OnLifelongSchool(uint8_t sub, const std::string& rest) {
  if (sub == 21) {
    if (qm_Role1) qm_Role1->LifelongNpcSchool = 1;
    return;
  }
  if (rest.empty()) return;  // sub-code 20 without its result
  const uint8_t result = FieldReader(rest, "lifelong NPC school (190/20)").U8(0, "result");
  if (result == 1) {
    if (qm_Role1) qm_Role1->LifelongNpcSchool = 1;
    AddNote("设定终身NPC门派成功", 0);
  } else if (result == 2) {
    AddNote("设定终身NPC门派失败", 0);
  }
}

void OnLifelongSchoolCleared(const std::string&) {
  if (qm_Role1) qm_Role1->LifelongNpcSchool = 0;
}

namespace {

// The name of a player in view; empty for one the list does not hold.
std::string ResultPlayerName(int32_t id) {
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return p ? p->GetName() : std::string();
}

bool ResultPlayerInView(int32_t id) { return qm_PlayerManager && qm_PlayerManager->IndexOfId(id) >= 0; }

// The place-name entry of a farming map 9501..9521.
int FarmPlaceEntry(uint16_t map) {
  static constexpr int kEntries[21] = {1, 4, 5, 5, 5, 6, 11, 10, 12, 13, 13, 13, 14, 22, 22, 19, 7, 32, 6, 11, 7};
  return kEntries[map - 9501];
}

bool IsOverseasMap(uint16_t map) {
  return map == 9122 || (map >= 9801 && map <= 9825) || (map >= 10100 && map <= 10102) ||
         (map >= 10200 && map <= 10201) || (map >= 10300 && map <= 10311) || (map >= 10400 && map <= 10404);
}

}  // namespace

// 17: where a searched player is. The map window shows the found place as
// a dot for a while; a player overseas has no dot (-2000).
void OnPersonSearch(const std::string& rest) {
  const FieldReader r(rest, "person search (190/17)");
  const int32_t player = r.I32(0, "player id");
  if (player == 0) {
    AddNote("搜寻不到此人的下落", 0);
    return;
  }
  const uint16_t map = r.U16(4, "map");
  int32_t x = r.I32(6, "x");
  int32_t y = r.I32(10, "y");
  std::string tail = "行踪  位置将显示于地图(用绿点表示)";
  if (IsOverseasMap(map)) {
    tail = "行踪  但此人正在海外 位置将不会显示于地图";
    x = y = -2000;
  } else if (map >= 9501 && map <= 9521) {
    tail = "行踪  此人正在" + std::string(gamedata::PlaceNames.at(static_cast<size_t>(FarmPlaceEntry(map)))) + "的耕种区";
  }
  if (qm_SceneCtrl) {
    qm_SceneCtrl->LocatedTime = qm_NowTime;
    qm_SceneCtrl->LocatedMap = map;
    qm_SceneCtrl->LocatedX = x;
    qm_SceneCtrl->LocatedY = y;
  }
  AddNote("你已成功找到" + ResultPlayerName(player) + tail, 0);
}

// ---- love requests and the couple pose ---------------------------------------------

namespace {

constexpr int kLoveFaintStatus = 9;  // the role's status word of fainting

bool LoveOwnInCarriage() { return qm_Role1 && qm_Role1->FCarriageId != 0; }

bool IsOwnLoveMan(int32_t id) {
  const Tqm_Man* own = OwnMan();
  return own && own->Id == id;
}

}  // namespace

void OnLoveAnswer(HandlerContext& ctx, bool ok) {
  if (ctx.Sender()) SendCoupleRequest(*ctx.Sender(), 10, std::string(1, ok ? '\1' : '\2'));
}

// 11: a player asks for the couple pose. A busy, fainted or riding own
// character refuses at once (0xA3 10 with 2); otherwise the question waits
// ten seconds for the answer, when the player is in view.
void OnLoveRequest(HandlerContext& ctx, const std::string& rest) {
  const int32_t player = FieldReader(rest, "love request (190/11)").I32(0, "player id");
  const char* refusal = nullptr;
  if (ItemsModule::Get().BusyReason(2) != 0) refusal = "邀你恩爱，但你身边携带非相关者";
  else if (qm_Role1 && static_cast<int16_t>(qm_Role1->FStatus[kLoveFaintStatus]) >= 31) refusal = "邀你恩爱，但你昏迷中";
  else if (LoveOwnInCarriage()) refusal = "邀你恩爱，但你在马车上";
  if (refusal) {
    AddNote(ResultPlayerName(player) + refusal, 0);
    if (ctx.Sender()) SendCoupleRequest(*ctx.Sender(), 10, std::string(1, '\2'));
    return;
  }
  if (!ResultPlayerInView(player) || !DrelOKCancelForm) return;
  DrelOKCancelForm->Ask(player, "恩爱请求" + ResultPlayerName(player) + "是否答应", 10,
                        [&ctx](uint8_t answer, int32_t) { OnLoveAnswer(ctx, answer == 1); });
}

// 12: the asked player's answer: a yes joins the own character to the
// partner under the couple cursor; a no is told while the player is in view.
void OnLoveRequestAnswered(const std::string& rest) {
  const FieldReader r(rest, "love request answer (190/12)");
  const int32_t player = r.I32(0, "player id");
  const uint8_t answer = r.U8(4, "answer");
  if (answer == 1) {
    if (qm_Cursor) qm_Cursor->LoadAndSetCursor(0, 54, "cursor\\Cur25_02.ani");
    const Tqm_Man* own = OwnMan();
    if (ManManager && own) ManManager->JoinCouple(static_cast<uint32_t>(own->Id), static_cast<uint32_t>(player));
    return;
  }
  if (ResultPlayerInView(player)) AddNote(ResultPlayerName(player) + "感到很抱歉，无法接受你的请求", 0);
}

// 15: records of (man A, man B, action): 1 A shows the hearts (the own
// character then picks its spouse for the love message), 2 B joins A, 3
// the pair parts. Nothing while the own character rides a carriage; a
// record about a man in view who belongs to another group than the own
// one ends the handling.
void OnLovePairs(const std::string& rest) {
  if (LoveOwnInCarriage()) return;
  const FieldReader r(rest, "love pairs (190/15)");
  for (size_t at = 0; at < rest.size(); at += 9) {
    const int32_t a = r.I32(at, "man A");
    const int32_t b = r.I32(at + 4, "man B");
    const uint8_t action = r.U8(at + 8, "action");
    const Tqm_Man* manA = ManManager ? ManManager->FindMan(static_cast<uint32_t>(a)) : nullptr;
    const Tqm_Man* own = OwnMan();
    if (manA && manA->Group != 0 && (!own || own->Group == 0 || manA->Group != own->Group)) return;
    switch (action) {
      case 1:
        if (!manA) break;
        ManManager->StartCouplePose(ManManager->IndexOfId(static_cast<uint32_t>(a)));
        if (IsOwnLoveMan(a) && qm_Cursor) {
          Tqm_Cursor::LoadNumbered(61, "cursor\\Cur25_02.ani");
          qm_Cursor->ChangeCursor(61);
          qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
            if (qm_CommandForm) qm_CommandForm->PickSpouseForLoveMessage();
          });
        }
        break;
      case 2:
        if (ManManager) ManManager->JoinCouple(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
        break;
      case 3:
        if (qm_OKCancelForm && qm_OKCancelForm->Visible && qm_OKCancelForm->AnswerValue() == a &&
            qm_OKCancelForm->CancelButton) {
          qm_OKCancelForm->CancelButton->MouseDown(0, 0, 0);
          AddNote("对方结束爱的请求", 0);
        }
        if (ManManager) ManManager->PartCouple(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
        break;
      default:
        break;
    }
  }
}
