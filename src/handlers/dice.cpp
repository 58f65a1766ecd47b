// The gambling hall: the dice tables (sitting down, the lock list, the
// single table's roll, the multi-player dice game) and the number lottery
// (字花): a ticket bought, the draw and the lottery's chat channel.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/minigames/wex_multidicehandle.h"
#include "features/minigames/wex_lockform.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "features/minigames/minigames_module.h"

namespace {

constexpr uint16_t kLotteryTicket = 40322;
constexpr int kTicketContainer = 3;

}  // namespace

// Code 164: u16 item id, u16 item word, u8 item byte, i32 money carried,
// i32 lottery value.
void OnLotteryTicket(HandlerContext&, const std::string& payload) {
  FieldReader r(payload, "lottery ticket (164)");
  const uint16_t id = r.NextU16("item id");
  const uint16_t word = r.NextU16("item word");
  const uint8_t itemByte = r.NextU8("item byte");
  const int32_t money = r.NextI32("money");
  const uint32_t value = r.NextU32("lottery value");
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
  AddNote("您已经成功购得字花", 0);
  if (!qm_Role1) return;
  qm_Role1->AddItem(id, word, itemByte, 0);
  qm_Role1->LotteryValue = value;
}

// Code 165: i32 money carried after the draw. The winnings are the change
// of the money; every lottery ticket of the ticket container goes, whatever
// slot it lies in.
void OnLotteryDraw(HandlerContext&, const std::string& payload) {
  const int32_t money = FieldReader(payload, "lottery draw (165)").I32(0, "money");
  if (!qm_Role1) return;
  int64_t carried = 0;
  qm_Role1->AttributeValue(60, carried);
  const int64_t winnings = static_cast<int64_t>(money) - carried;
  if (winnings > INT32_MAX || winnings < INT32_MIN) return;
  qm_Role1->SetAttribute(60, money);
  if (winnings > 0) {
    AddNote("本期字花开奖您共赢得" + std::to_string(winnings) + "元", 0);
  } else {
    AddNote("您未中奖", 0);
  }
  const auto& bag = qm_Role1->Bags[kTicketContainer - 1];
  for (int slot = 0; slot < static_cast<int>(bag.size()); ++slot) {
    if (bag[slot].ItemId == kLotteryTicket) qm_Role1->ClearSlot(kTicketContainer, slot);
  }
}

// Code 166: a line of the lottery's chat channel (channel 10).
void OnLotteryChat(HandlerContext&, const std::string& payload) {
  if (qm_GameSet && qm_GameSet->Switch(10) != 0) AddTalkLine("<字花>: " + payload, 8, -1, false);
}

// Code 154: byte sub-code: 1 the single table, 3 the multi-player table,
// 4 the lock list (u8 name count, names of a length byte and the bytes,
// then 9-byte records: i32 player id, u8 name number, u16 value, 2 bytes).
void OnDiceTable(HandlerContext&, const std::string& payload) {
  FieldReader r(payload, "dice table (154)");
  const uint8_t sub = r.NextU8("sub-code");
  if (sub == 1 && !MiniGamesModule::Get().WexDiceHandle) {
    MiniGamesModule::Get().WexDiceHandle = new Wex_DiceHandle();
    SitAtDiceTable(MiniGamesModule::Get().WexDiceHandle->SavedSceneKind, 0);
  } else if (sub == 3 && !MiniGamesModule::Get().WexMultiDiceHandle) {
    MiniGamesModule::Get().WexMultiDiceHandle = new Wex_MultiDiceHandle();
    SitAtDiceTable(MiniGamesModule::Get().WexMultiDiceHandle->SavedSceneKind, 1);
  } else if (sub == 4) {
    Wex_LockForm& form = EnsureManagedForm(MiniGamesModule::Get().WexLockForm);
    form.ClearLines();
    std::vector<std::string> names;
    const uint8_t count = r.NextU8("name count");
    for (int i = 0; i < count && i < Wex_LockForm::kNames; ++i) {
      const uint8_t length = r.NextU8("name length");
      names.emplace_back(r.NextBytes(length, "name"));
    }
    while (r.Remaining() > 0) {
      const int32_t id = r.NextI32("player id");
      const size_t at = r.Position();
      const uint8_t number = r.NextU8("name number");
      const uint16_t value = r.NextU16("value");
      r.Skip(2, "not used");
      if (number < 1 || number > names.size()) r.BadValue(at, number, "name number");
      form.AddLine(std::to_string(id) + " " + names[number - 1] + " " + std::to_string(value));
    }
    form.Show();
  }
}

namespace {

// A die face the tables can draw.
bool DiceFaceValid(int32_t face) { return face >= 1 && face <= 6; }

}  // namespace

// Code 155: three dice and the money carried after the throw. A die
// outside 1..6, a negative money or a net result beyond 32 bits is dropped
// with a warning.
void OnDiceRoll(HandlerContext&, const std::string& payload) {
  FieldReader r(payload, "dice roll (155)");
  std::array<int32_t, 3> dice{};
  for (int32_t& die : dice) die = r.NextU8("die");
  const int32_t money = r.NextI32("money");
  Wex_DiceHandle* table = MiniGamesModule::Get().WexDiceHandle;
  if (!table) return;
  if (!std::all_of(dice.begin(), dice.end(), DiceFaceValid) || money < 0) {
    LogWarning("dice roll (155): dice or money out of range, dropped");
    return;
  }
  if (!table->TakeThrow(dice, money)) LogWarning("dice roll (155): the result does not fit 32 bits, dropped");
}

// Code 171: the party dice game, by its sub-code 1..10; the integers may not
// be negative and the dice lie in 1..6 (else the message is dropped with a
// warning).
void OnMultiDice(HandlerContext&, const std::string& payload) {
  Wex_MultiDiceHandle* game = MiniGamesModule::Get().WexMultiDiceHandle;
  if (!game) return;
  FieldReader r(payload, "party dice (171)");
  const uint8_t sub = r.NextU8("sub-code");
  const auto count = [&r](const char* field) {
    const size_t at = r.Position();
    const int32_t value = r.NextI32(field);
    if (value < 0) r.BadValue(at, value, field);
    return value;
  };
  const uint32_t own = OwnManOrRoleId() > 0 ? static_cast<uint32_t>(OwnManOrRoleId()) : 0;
  switch (sub) {
    case 1: {
      const uint32_t id = static_cast<uint32_t>(count("player id"));
      if (id == own && game->State == 2) game->State = 3;
      if (const int s = game->SlotOf(id); s >= 0) game->Confirmed[static_cast<size_t>(s)] = 1;
      game->Pot += game->Stake;
      break;
    }
    case 2: {
      const int s = game->SlotOf(static_cast<uint32_t>(count("player id")));
      if (s == 0) {
        AddNote("队长结束赌局", 0);
        Wex_MultiDiceHandle::CloseByServer();
      } else if (s > 0) {
        game->RemoveSlot(s);
      }
      break;
    }
    case 3: {
      const uint32_t id = static_cast<uint32_t>(count("player id"));
      const uint8_t first = r.NextU8("first die");
      const uint8_t second = r.NextU8("second die");
      if (!DiceFaceValid(first) || !DiceFaceValid(second)) {
        LogWarning("party dice (171/3): a die outside 1..6, dropped");
        break;
      }
      game->State = id == own ? 7 : 6;
      if (const int s = game->SlotOf(id); s >= 0) {
        game->Dice = {first, second};
        game->Sums[static_cast<size_t>(s)] = first + second;
      }
      break;
    }
    case 4:
      game->Stake = count("stake");
      if (game->State == 1) {
        game->State = 2;
      } else if (game->State == 0) {
        game->State = 3;
      }
      game->Pot = game->Stake;
      game->Confirmed[0] = 1;
      break;
    case 5:
      game->MoneyAfter = count("money");
      SetDiceOwnMoney(game->MoneyAfter);
      break;
    case 6:
      game->State = 5;
      game->CountdownTimer.Start();
      break;
    case 7:
      AddNote("赌局取消", 0);
      Wex_MultiDiceHandle::CloseByServer();
      break;
    case 8:
      game->State = 4;
      break;
    case 9:
      game->State = 8;
      break;
    case 10: {
      if (r.NextU8("result") == 1) {
        const int32_t stake = count("stake");
        game->Stake = stake;
        game->Pot = stake;
        game->Confirmed[0] = 1;
      } else {
        AddNote("已有人确认赌注不可变更赌注", 0);
      }
      break;
    }
    default:
      break;
  }
}
