// The mall and its chance games (code 50's event family): purchase
// results, the slot machine, the online lucky draw, the treasure-box draw
// and the point exchange. A draw's result spins its window to the slot of
// the prize.
#include <array>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/lottery/lottery_module.h"
#include "features/lottery/lottery_received.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// One prize record (kind, item id, count).
LabaPrizeRec ReadLabaPrize(FieldReader& r) {
  LabaPrizeRec prize;
  prize.Kind = r.NextU8("kind");
  prize.ItemId = r.NextU16("item id");
  prize.Count = r.NextU8("count");
  return prize;
}

// Up to N whole records; the places after the last one stay zero. A
// trailing part of a record is ignored.
template <size_t N>
std::array<LabaPrizeRec, N> ReadLabaPrizes(FieldReader& r) {
  std::array<LabaPrizeRec, N> read{};
  for (size_t k = 0; k < N && r.Has(4); ++k) read[k] = ReadLabaPrize(r);
  return read;
}

}  // namespace

// Sub-codes 95..99: mall purchases and the slot machine.
void OnMallResult(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "mall result (50)");
  if (sub == 95) {
    static const char* const kResults[9] = {"",
                                            "购买成功",
                                            "剩余点数不足,或商品已售完",
                                            "该物品已超过单日购买上限",
                                            "尚未开放",
                                            "商城购买人数太拥挤了，请等待",
                                            "点数不足",
                                            "购买失败",
                                            "物品信息有误"};
    const uint8_t result = r.NextU8("result");
    if (result >= 1 && result <= 8) AddNote(kResults[result], 0);
  } else if (sub == 96 || sub == 99) {
    static const char* const kResults[5] = {"", "购买成功", "点数不足", "资格不符", "物品种类不对"};
    const uint8_t result = r.NextU8("result");
    if (sub == 96 && result == 1) {
      LotteryModule::Get().ActivateMallSlots();
    } else if (result >= 1 && result <= 4) {
      AddNote(kResults[result], 0);
    }
  } else if (sub == 97) {
    const uint16_t id = r.NextU16("item id");
    if (id == 0) {
      AddNote("点数不足", 0);
    } else {
      LotteryModule::Get().TakeMallSlotsResult(id);
    }
  } else if (sub == 98) {
    r.Skip(2, "not used");
    const uint8_t outcome = r.NextU8("outcome");
    LotteryModule::Get().StartMallSlotsDoubling(outcome);
  }
}

// Sub-code 111: int game points.
void OnRemainingPoints(const std::string& rest) {
  const int32_t points = FieldReader(rest, "game points (50)").I32(0, "game points");
  if (qm_Role1) qm_Role1->GamePoints = points;
}

// Sub-codes 112 and 113: the online lucky draw's prizes and its result (the
// choice of a draw, 114, is the choice list's).
void OnOnlineLuckyDraw(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "online draw (50)");
  if (sub == 112) {
    LotteryModule::Get().OpenOnlineDraw(ReadLabaPrizes<22>(r));
  } else if (sub == 113) {
    const LabaPrizeRec prize = ReadLabaPrize(r);
    LotteryModule::Get().TakeOnlineDrawResult(prize);
  }
}

// Sub-codes 115 and 116: the treasure boxes' prizes and a result.
void OnTreasureBoxDraw(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "box draw (50)");
  if (sub == 115) {
    LotteryModule::Get().OpenTreasureBoxDraw(ReadLabaPrizes<18>(r));
  } else {
    LotteryModule::Get().TakeTreasureBoxDrawResult(ReadLabaPrize(r));
  }
}

// Sub-code 119: the stake was raised.
void OnTreasureBoxDrawEnd(const std::string&) {
  LotteryModule::Get().TreasureBoxStakeRaised();
  AddNote("加码成功..", 0);
}

// Sub-codes 101..104: the poke grid's board, a cell update, a poke's
// result and the end of the game.
void OnPokeGrid(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "poke grid (50)");
  if (sub == 101) {
    const uint16_t gameNo = r.NextU16("game number");
    const uint32_t serial = r.NextU32("board serial");
    // A short board leaves its last cells hidden (0).
    std::array<uint8_t, 100> cells{};
    for (uint8_t& cell : cells) {
      if (!r.Has(1)) break;
      cell = r.NextU8("cell");
    }
    LotteryModule::Get().OpenPokeGrid(gameNo, serial, cells);
    return;
  }
  if (sub == 104) {
    LotteryModule::Get().LeavePokeGrid();
    return;
  }
  r.Skip(2, "not used");
  const uint32_t serial = r.NextU32("board serial");
  const uint8_t column = r.NextU8("column");
  const uint8_t row = r.NextU8("row");
  if (sub == 102) {
    const uint8_t c = r.NextU8("counter C");
    const uint8_t b = r.NextU8("counter B");
    const uint8_t a = r.NextU8("counter A");
    LotteryModule::Get().UpdatePokeCell(serial, column, row, c, b, a);
  } else {
    const uint8_t outcome = r.NextU8("outcome");
    const uint16_t itemId = r.NextU16("item id");
    const uint8_t count = r.NextU8("count");
    LotteryModule::Get().TakePokeResult(serial, column, row, outcome, itemId, count);
  }
}

// Sub-code 120: the ranking of box openers; 121: u8, the ranking's flag.
void OnBoxOpeningRanking(uint8_t sub, const std::string& rest) {
  if (sub == 121) {
    LotteryModule::Get().TakeBoxRankFlag(FieldReader(rest, "box ranking flag (50/121)").U8(0, "flag"));
    return;
  }
  LotteryModule::Get().ShowBoxRanking(rest);
}

// Sub-code 125: byte result of a point exchange.
void OnPointExchangeResult(const std::string& rest) {
  static const char* const kResults[3] = {"兑换成功！", "兑换点数不足", "物品信息有误"};
  const uint8_t result = FieldReader(rest, "point exchange (50)").U8(0, "result");
  if (result <= 2) AddNote(kResults[result], 0);
}
