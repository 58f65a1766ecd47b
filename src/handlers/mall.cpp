// The mall and its chance games (code 50's event family): purchase
// results, the slot machine, the online lucky draw, the treasure-box draw
// and the point exchange. A draw's result spins its window to the slot of
// the prize.
#include <array>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/amusement/dru_laba.h"
#include "features/amusement/yv_online_laba.h"
#include "features/amusement/zor_laba.h"
#include "features/services/choice_lists.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

using DrawPrize = Tqm_Role::DrawPrize;

constexpr uint16_t kBoxOfPrizes = 37509;

// A random order of 1..count.
std::vector<int> ShuffledNumbers(int count) {
  // The list is filled with 1..count and then shuffled from the end: each place swaps with a
  // random place at or before it. For 3 numbers, picking place 0 for the last gives 3, 2, 1; place
  // 1 is then swapped with place 0 or itself. Each number stays in the list exactly once.
  std::vector<int> order(count);
  for (int i = 0; i < count; ++i) order[i] = i + 1;
  for (int i = count - 1; i > 0; --i) std::swap(order[i], order[platform::Random(i + 1)]);
  return order;
}

// A record takes 1 + 2 + 1 = 4 bytes, the size SetUpDraw asks for before each read. A change of
// the layout must change both.
DrawPrize ReadDrawPrize(FieldReader& r) {
  DrawPrize prize;
  prize.First = r.NextU8("first");
  prize.ItemId = r.NextU16("item id");
  prize.Last = r.NextU8("last");
  return prize;
}

// Up to slots.size() records, then the slots take them in a random order.
template <size_t N>
void SetUpDraw(FieldReader& r, std::array<DrawPrize, N>& slots) {
  slots = {};
  std::vector<DrawPrize> read;
  while (read.size() < N && r.Has(4)) read.push_back(ReadDrawPrize(r));
  // Missing records are filled with default prizes: 20 records for 22 slots give two of them,
  // which the shuffle then spreads among the real ones. Fewer than 4 trailing bytes are left
  // unread without an error.
  read.resize(N);
  const std::vector<int> order = ShuffledNumbers(static_cast<int>(N));
  // The order counts from 1, hence the subtraction.
  for (size_t k = 0; k < N; ++k) slots[k] = read[order[k] - 1];
}

// The 1-based slot holding the prize, 0 when none does.
template <size_t N>
int32_t PrizeSlot(const std::array<DrawPrize, N>& slots, const DrawPrize& prize) {
  // With equal prizes in several slots the lowest slot wins. Callers take 0 as "do not spin".
  for (size_t k = 0; k < N; ++k) {
    if (slots[k] == prize) return static_cast<int32_t>(k + 1);
  }
  return 0;
}

// Index 0 stands for an unknown item, which gives an empty name, so a text built from it still
// works.
std::string MallItemName(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string();
}

void RefreshKeyCounts(TDru_Laba& draw, int keys) {
  static constexpr uint16_t kKeys[3] = {37199, 37198, 37333};
  // The first keys entries of kKeys are counted, and later counts keep their old values. Without
  // an own role the counts become 0.
  for (int i = 0; i < keys; ++i) draw.KeyCounts[i] = qm_Role1 ? qm_Role1->CountFreeItem(kKeys[i]) : 0;
}

}  // namespace

// Sub-codes 95..99: mall purchases and the slot machine.
void Tqm_StageCtrl::OnMallResult(uint8_t sub, const std::string& rest) {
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
    // The range test also guards the array: 0 and values above 8 show nothing.
    if (result >= 1 && result <= 8) AddNote(kResults[result], 0);
  } else if (sub == 96 || sub == 99) {
    static const char* const kResults[5] = {"", "购买成功", "点数不足", "资格不符", "物品种类不对"};
    const uint8_t result = r.NextU8("result");
    // Both sub-codes share the texts, but success of 96 opens the slot machine in place of a note,
    // while success of 99 shows the text.
    if (sub == 96 && result == 1) {
      EnsureManagedForm(ZorLaba).SetVisible(true);
    } else if (result >= 1 && result <= 4) {
      AddNote(kResults[result], 0);
    }
  } else if (sub == 97) {
    const uint16_t id = r.NextU16("item id");
    // Id 0 is the refusal. Any other id is looked up among the role's slot items, and the first
    // match at index k spins to slot k + 1; an item in no slot starts no spin.
    if (id == 0) {
      AddNote("点数不足", 0);
    } else if (ZorLaba && qm_Role1) {
      for (size_t k = 0; k < qm_Role1->LabaItems.size(); ++k) {
        if (qm_Role1->LabaItems[k] == id) {
          ZorLaba->SpinTo(static_cast<int32_t>(k + 1));
          break;
        }
      }
    }
  } else if (sub == 98) {
    r.Skip(2, "not used");
    const uint8_t result = r.NextU8("result");
    if (ZorLaba) {
      ZorLaba->Result = result;
      // Both clocks restart at the same moment, together with the stopped state, so the window
      // times this state from now and not from an earlier spin.
      ZorLaba->SpinStart = ZorLaba->StepTime = qm_NowTime;
      ZorLaba->State = TLabaSpinForm::kStopped;
    }
  }
}

// Sub-code 111: int game points.
void Tqm_StageCtrl::OnRemainingPoints(const std::string& rest) {
  const int32_t points = FieldReader(rest, "game points (50)").I32(0, "game points");
  if (qm_Role1) qm_Role1->GamePoints = points;
}

// Sub-codes 112..114: the online lucky draw's prizes, its result and the
// choice of a draw.
void Tqm_StageCtrl::OnOnlineLuckyDraw(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "online draw (50)");
  if (sub == 112) {
    std::array<DrawPrize, 22> slots{};
    SetUpDraw(r, slots);
    // The shuffled order has to be kept, because sub-code 113 names a prize and not a slot, and
    // the slot is searched in this array.
    if (qm_Role1) qm_Role1->OnlineDrawPrizes = slots;
    EnsureManagedForm(YvOnlineLaba).SetVisible(true);
  } else if (sub == 113) {
    const DrawPrize prize = ReadDrawPrize(r);
    if (!YvOnlineLaba || !qm_Role1) return;
    // The spin is counted only when the prize has a slot; a prize outside the stored list changes
    // nothing.
    if (const int32_t slot = PrizeSlot(qm_Role1->OnlineDrawPrizes, prize)) {
      ++YvOnlineLaba->SpinCount;
      YvOnlineLaba->SpinTo(slot);
    }
  } else if (sub == 114) {
    ShowChoiceList(0, 30, "");
  }
}

// Sub-codes 115 and 116: the treasure-box draw's prizes and its result.
void Tqm_StageCtrl::OnTreasureBoxDraw(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "box draw (50)");
  if (sub == 115) {
    std::array<DrawPrize, 18> slots{};
    SetUpDraw(r, slots);
    if (qm_Role1) qm_Role1->BoxDrawPrizes = slots;
    TDru_Laba& draw = EnsureManagedForm(DruLaba);
    // State and target are reset and the keys counted before the window is shown, so a reopened
    // window does not start from the last draw.
    draw.State = 0;
    draw.Target = 0;
    RefreshKeyCounts(draw, 3);
    draw.SetVisible(true);
    return;
  }
  DrawPrize prize = ReadDrawPrize(r);
  const bool box = qm_Role1 && qm_Role1->OpeningBoxId == kBoxOfPrizes;
  std::string text;
  if (box) {
    uint16_t item = prize.ItemId;
    // For this box the amount selects the item named in the text. An amount of 2 names 37272 or
    // 37273 at random, while an unlisted amount keeps the id from the message. The choice affects
    // the text alone: the slot search still uses prize.ItemId.
    switch (prize.Last) {
      case 1: item = std::array<uint16_t, 3>{37269, 37271, 37511}[platform::Random(3)]; break;
      case 2: item = platform::Random(2) == 0 ? 37272 : 37273; break;
      case 5: item = platform::Random(2) == 0 ? 37274 : 37275; break;
      case 10: item = 37276; break;
      case 36: item = 37510; break;
      case 76: item = 37270; break;
      default: break;
    }
    text = "恭喜获得" + MallItemName(item) + MallItemName(37505) + std::to_string(prize.Last) + "个";
  }
  // With the window closed nothing can spin, so the special box reports its prize as a note and
  // other draws end silently.
  if (!DruLaba) {
    if (box) AddNote(text, 0);
    return;
  }
  if (box) {
    DruLaba->PrizeText = text;
    DruLaba->PrizeCount = prize.Last;
    // The slot search compares with an amount of 1 for this box. The real amount must be saved in
    // the text and PrizeCount first, since it is lost here.
    prize.Last = 1;
  }
  if (const int32_t slot = qm_Role1 ? PrizeSlot(qm_Role1->BoxDrawPrizes, prize) : 0) {
    ++DruLaba->SpinCount;
    DruLaba->SpinTo(slot);
  }
}

// Sub-code 119: a key was added to the box draw.
void Tqm_StageCtrl::OnTreasureBoxDrawEnd(const std::string&) {
  // Two key counts are refreshed here, and the third keeps the value from the opening of the
  // window.
  if (DruLaba) RefreshKeyCounts(*DruLaba, 2);
  AddNote("加码成功..", 0);
}

// Sub-code 125: byte result of a point exchange.
void Tqm_StageCtrl::OnPointExchangeResult(const std::string& rest) {
  static const char* const kResults[3] = {"兑换成功！", "兑换点数不足", "物品信息有误"};
  const uint8_t result = FieldReader(rest, "point exchange (50)").U8(0, "result");
  // Here 0 is success and has a text, unlike the purchase tables, whose entry 0 is empty. Values
  // above 2 are ignored.
  if (result <= 2) AddNote(kResults[result], 0);
}
