// Code 188, the house's services to its visitors: the quoted prices of a
// game and of a rest (asked with a question), the keeper's price settings,
// the overnight rest and the game board once paid, the strongbox and the
// porter's deliveries.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/building/building_module.h"
#include "features/building/building_received.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/home.h"
#include "protocol/requests/skill.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/shortcut_placement.h"
#include "world/estate_names.h"

namespace {

// The count a porter brings of an item; 0 for an item porters do not bring.
int32_t PorterCount(uint16_t item) {
  // PorterCount is the full list of deliverable items: OnPorterDelivery drops an id that gets 0
  // here, so a new item needs an entry in this function.
  if (item == 28007) return 5;
  for (uint16_t id : {45001, 45007, 45010, 45401, 45403, 45421, 45423})
    if (item == id) return 3;
  return 0;
}

// The keeper's price setting line of the board (40) or the bed (41).
void PriceSetLine(const std::string& rest, bool board, const char* what) {
  const FieldReader r(rest, what);
  // The price is read before the result is looked at, so a failed setting must carry one too.
  const int32_t price = r.NonNegativeI32(0, "price");
  // The result byte sits behind the four bytes of the price, hence offset 4.
  switch (r.U8(4, "result")) {
    case 1:
      AddNote(std::string(board ? "设定棋盘价格成功 一次" : "设定床的价格成功 一次") + std::to_string(price) + " 两", 0);
      return;
    case 2: AddNote(board ? "设定棋盘价格失败" : "设定床的价格失败", 0); return;
    // An unknown result still adds a note, with an empty text.
    default: AddNote("", 0); return;
  }
}

}  // namespace

void OnHomeGamePrice(HandlerContext& ctx, const std::string& rest) {
  const int32_t price = FieldReader(rest, "game price (0xBC 38)").NonNegativeI32(0, "price");
  // The answer callback holds this pointer and not ctx, so the sender must still exist when the
  // player answers.
  Tqm_MsgSender* sender = ctx.Sender();
  // The price serves the question only: the callback passes on the sender and the answer, not the
  // amount quoted.
  AskOkCancel(0, "小游戏,需要要花银两 " + std::to_string(price) + " 两" + "是否要使用？",
              [sender](uint8_t answer, int32_t) { BuildingModule::Get().AnswerGamePrice(sender, answer); });
}

void OnHomeRestPrice(HandlerContext& ctx, const std::string& rest) {
  const int32_t price = FieldReader(rest, "rest price (0xBC 39)").NonNegativeI32(0, "price");
  Tqm_MsgSender* sender = ctx.Sender();
  AskOkCancel(0, "休息要花银两 " + std::to_string(price) + " 两" + "是否要休息？",
              [sender](uint8_t answer, int32_t) { BuildingModule::Get().AnswerRestPrice(sender, answer); });
}

void OnBoardPriceSet(const std::string& rest) { PriceSetLine(rest, true, "board price (0xBC 40)"); }

void OnBedPriceSet(const std::string& rest) { PriceSetLine(rest, false, "bed price (0xBC 41)"); }

// Byte 0 is the result and bytes 1 to 4 the money. Results 1 and 2 both store the money; with
// result 3 and money 500 the amount is read, but nothing changes.
void OnHomeRestResult(HandlerContext& ctx, const std::string& rest) {
  const FieldReader r(rest, "overnight rest (0xBC 42)");
  const uint8_t result = r.U8(0, "result");
  const int32_t money = r.NonNegativeI32(1, "money");
  if (result == 2) {
    // The amount is handed over as received; no price is subtracted here, on refusal or on
    // success.
    SetEstateMoney(money);
    AddNote("钱不够休息失败", 0);
    return;
  }
  if (result != 1) return;
  SetEstateMoney(money);
  AddNote("过夜休息...", 0);
  // Each step from here checks its own object, so a missing sender or cursor does not keep the
  // scene from starting the rest.
  if (ctx.Sender()) SendOvernightRest(*ctx.Sender());
  if (qm_SceneCtrl) qm_SceneCtrl->BeginOvernightRest();
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, 15, "cursor\\cur40_02.ani");
  if (qm_ControlForm && qm_MenuHandler && qm_MenuHandler->ChatLine) qm_MenuHandler->SetActive(qm_MenuHandler->ChatLine);
}

// Same layout and result codes as OnHomeRestResult, but success only stores the money and opens
// the board, with no request sent from here.
void OnHomeGameResult(const std::string& rest) {
  const FieldReader r(rest, "game board (0xBC 43)");
  const uint8_t result = r.U8(0, "result");
  const int32_t money = r.NonNegativeI32(1, "money");
  if (result == 2) {
    SetEstateMoney(money);
    AddNote("钱不够,不能使用", 0);
    return;
  }
  if (result != 1) return;
  SetEstateMoney(money);
  BuildingModule::Get().OpenGameBoard();
}

void OnStrongBoxOwned(const std::string& rest) {
  (void)rest;
  // The payload is not read: the arrival of the message alone grants the box.
  SkillsModule::Get().OwnStrongBox();
}

// The message names only the item; the amount comes from PorterCount. Item 45007 gives a note and
// a change of 3, item 28007 gives 5 and also goes to the shortcut bar.
void OnPorterDelivery(const std::string& rest) {
  const uint16_t item = FieldReader(rest, "porter delivery (0xBC 45)").U16(0, "item id");
  const int32_t count = PorterCount(item);
  if (count == 0) return;  // porters bring only their listed items
  AddNote("脚夫帮你送来" + std::to_string(count) + "个" + EstateItemName(item), 0);
  if (qm_Role1) qm_Role1->ChangeItemCount(item, count, 0);
  if (item == 28007) PutItemsOnShortcutBar(item, 400);
}
