// Code 189: the portable stall (随身摊). Sub-codes 21..33 serve the stall
// drawn at its owner's character, 41..58 the stall placed at a position of
// its own; sub-code n and n + 20 do the same except where said. Both work
// on the own role's one stall; 53..58 keep the placed stall's money,
// periods and state on the control panel.
#include <array>
#include <cmath>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/items/items_received.h"
#include "features/skills/skills_module.h"
#include "features/trade/trade_module.h"
#include "gamedata/item_table.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/estate_names.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Where the item record keeps the byte a new item of that id gets.
constexpr size_t kStallTableByteAt = 173;
// The stall sentences of a character's stall and of a placed stall.
constexpr size_t kCharStallSentence = 20;
constexpr size_t kPlacedStallSentence = 50;
// Holding an item of this id when the first period starts marks that
// period's state 1.
constexpr uint16_t kStallPeriodItem = 23062;

// The ten stall text colours (RGB565) of colour indexes 1..10.
constexpr uint16_t kStallColours[10] = {0xF800, 0x0540, 0x001F, 0xAD60, 0xFC00,
                                        0xF81F, 0xA815, 0x0015, 0xAAA0, 0xA800};

uint8_t StallTableByte(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).U8(kStallTableByteAt) : 0;
}

// A text of a length byte and that many bytes, cut to the capacity.
std::string NextStallText(FieldReader& r, size_t capacity, const char* field) {
  const uint8_t length = r.NextU8(field);
  std::string text(r.NextBytes(length, field));
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

uint16_t NextStallColour(FieldReader& r) {
  const size_t at = r.Position();
  const uint8_t index = r.NextU8("colour index");
  if (index < 1 || index > 10) r.BadValue(at, index, "colour index");
  return kStallColours[index - 1];
}

uint8_t NextSentenceCount(FieldReader& r) {
  const size_t at = r.Position();
  const uint8_t m = r.NextU8("sentence count");
  if (m > 5) r.BadValue(at, m, "sentence count");
  return m;
}

// Where a stall shows its goods: the first ten goods records (picture byte,
// then item id) lie as owned ground items at the positions of the stall's
// style group, the picture byte + 20 as their owner byte; a click on one asks
// the owner's stall for that picture byte. A picture byte above 235 has no
// owner byte (it would come round as a lying item's) and is left out.
constexpr uint8_t kStallGoodsKindByte = 200;

void ShowStallGoods(int32_t owner, int32_t x, int32_t y, uint8_t style, const std::string& goods) {
  if (!GdItemManager) return;
  FieldReader r(goods, "stall goods");
  for (size_t k = 0; k < 10 && r.Remaining() >= 3; ++k) {
    const uint8_t entry = r.NextU8("picture byte");
    const uint16_t id = r.NextU16("item id");
    if (entry > 255 - Tqm_GroundItem::kPlacedBase) continue;
    uint16_t gx = 0, gy = 0;
    if (!SkillsModule::Get().StallGoodsPlace(style, k, x, y, gx, gy)) continue;
    GdItemManager->AddOwned(id, 0, gx, gy, kStallGoodsKindByte, owner,
                            static_cast<uint8_t>(entry + Tqm_GroundItem::kPlacedBase));
  }
}

// The stall mark of a character on the map (bit value 8 of its first status
// flags).
void MarkStallOwner(int32_t owner, bool on) {
  Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(owner)) : nullptr;
  if (!man) return;
  man->StatusFlags1 = static_cast<uint8_t>(on ? man->StatusFlags1 | 8 : man->StatusFlags1 & ~8);
}

// The stall object of a placed stall with its sign, which names the stall
// by the title the record carries; styles 1..21 have a picture.
void PlaceStallObject(int32_t owner, int32_t x, int32_t y, uint8_t style, uint16_t colour,
                      const std::array<std::string, 5>& sentences, uint8_t count, const std::string& title) {
  SkillsModule::Get().PlaceStallObject(static_cast<uint32_t>(owner), static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                                       style, colour, sentences, count, title, qm_NowTime);
}

std::string CountedItem(uint16_t count, uint16_t item) {
  return std::to_string(count) + "个" + EstateItemName(item);
}

// Sub-code offset 1..13 of both sets: 1 contents ... 12 prices.
void StallContents(Tqm_Role* role, FieldReader& r) {
  while (r.Remaining() >= 7) {
    RoleStallRec e;
    e.ItemId = r.NextU16("item id");
    e.Word = r.NextU16("item word");
    e.Count = r.NextU16("count");
    r.Skip(1, "not used");
    e.Flag = StallTableByte(e.ItemId);
    if (role) role->AddStallItem(e);
  }
}

void StallItemPut(Tqm_Role* role, const FieldReader& r) {
  RoleStallRec e;
  e.ItemId = r.U16(0, "item id");
  e.Word = r.U16(2, "item word");
  e.Flag = r.U8(4, "item byte");
  e.Count = r.U16(5, "count");
  if (role) {
    role->AddStallItem(e);
    role->RemoveItemCount(e.ItemId, e.Word, e.Flag, 0, e.Count);
  }
  AddNote("已将" + CountedItem(e.Count, e.ItemId) + "放入随身摊", 0);
}

void StallItemTaken(Tqm_Role* role, const FieldReader& r) {
  const uint16_t item = r.U16(0, "item id");
  const uint16_t word = r.U16(2, "item word");
  const uint8_t itemByte = r.U8(4, "item byte");
  const uint16_t count = r.U16(5, "count");
  if (role)
    for (int k = 0; k < count; ++k) role->AddItem(item, word, itemByte, 0);
  AddNote("已将" + CountedItem(count, item) + "放入身上", 0);
  if (role) role->TakeStallItem(item, word, itemByte, count, true);
}

// A price answer for the item: on success the kind's first pending price
// of the item becomes the entry's price and the open windows show it; both
// results end the pending price.
void StallPriceResult(StallKind kind, Tqm_Role* role, const FieldReader& r) {
  const uint16_t item = r.U16(0, "item id");
  const uint16_t word = r.U16(2, "item word");
  const uint8_t result = r.U8(4, "result");
  if (result == 1) AddNote("变更价格成功", 0);
  if (result == 2) AddNote("变更价格失败", 0);
  if (result == 1 || result == 2) TradeModule::Get().StallPriceAnswered(kind, role, item, word, result == 1);
}

// One entry of another player's stall: the buying window shows it.
void StallOffer(StallKind kind, const FieldReader& r) {
  RoleStallRec offer;
  offer.ItemId = r.U16(0, "item id");
  offer.Word = r.U16(2, "item word");
  offer.Count = r.U16(4, "count");
  offer.Price1 = r.U16(6, "price item id");
  offer.Price2 = r.U16(8, "price item count");
  offer.Price3 = static_cast<uint32_t>(r.NonNegativeI32(10, "money price"));
  offer.Flag = StallTableByte(offer.ItemId);
  TradeModule::Get().ShowStallOffer(kind, offer);
}

void StallSentenceResult(const FieldReader& r) {
  const uint8_t number = r.U8(0, "sentence number");
  const uint8_t result = r.U8(1, "result");
  std::string line = "设定第" + std::to_string(number) + "句对话";
  if (result == 1) line += "成功";
  if (result == 2) line += "失败";
  AddNote(line, 0);
}

void StallSale(Tqm_Role* role, const FieldReader& r) {
  const uint8_t operation = r.U8(0, "operation");
  const uint16_t item = r.U16(1, "item id");
  const uint16_t word = r.U16(3, "item word");
  const uint16_t count = r.U16(5, "count");
  const uint8_t itemByte = StallTableByte(item);
  if (operation == 1) {
    if (count < 1 || !role || role->FindStallItem(item, word) < 0) return;
    const int found = role->FindStallItem(item, word);
    const RoleStallRec sold = role->Stall[static_cast<size_t>(found)];
    role->TakeStallItem(item, word, itemByte, count, false);
    if (sold.Price1 == 0 || sold.Price2 == 0) return;
    const uint32_t paid = uint32_t{sold.Price2} * count;
    if (paid > 0xFFFF) r.BadValue(5, paid, "paid count");
    RoleStallRec payment;
    payment.ItemId = sold.Price1;
    payment.Flag = StallTableByte(sold.Price1);
    payment.Count = static_cast<uint16_t>(paid);
    role->AddStallItem(payment);
  } else if (operation == 2) {
    if (count == 0) {
      AddNote("购买失败", 0);
      return;
    }
    if (role)
      for (int k = 0; k < count; ++k) role->AddItem(item, word, itemByte, 0);
    AddNote("购买" + CountedItem(count, item) + "成功", 0);
  }
}

void StallGroundItemRemoved(const FieldReader& r) {
  const int32_t key = r.NonNegativeI32(0, "key");
  const uint8_t index = r.U8(4, "index");
  if (GdItemManager) GdItemManager->Remove(key, index);
}

void StallOwnSentences(Tqm_Role* role, FieldReader& r) {
  while (r.Remaining() > 2) {
    const size_t at = r.Position();
    const uint8_t number = r.NextU8("sentence number");
    if (number < 1 || number > 5) r.BadValue(at, number, "sentence number");
    const std::string text = NextStallText(r, kCharStallSentence, "sentence");
    if (role) role->HawkSentences[number - 1u] = text;
  }
}

void StallPrices(Tqm_Role* role, FieldReader& r) {
  while (r.Remaining() > 11) {
    RoleStallRec e;
    e.ItemId = r.NextU16("item id");
    e.Word = r.NextU16("item word");
    e.Price1 = r.NextU16("price item id");
    e.Price2 = r.NextU16("price item count");
    const size_t moneyAt = r.Position();
    const int32_t money = r.NextI32("money price");
    if (money < 0) r.BadValue(moneyAt, money, "money price");  // the records before it stay
    e.Price3 = static_cast<uint32_t>(money);
    e.Flag = StallTableByte(e.ItemId);
    if (role) role->SetStallPrice(e);
  }
}

// The stall owners to remove (ints to the end): the map objects take the
// stall away with its goods and the owner's stall mark (and, for the own
// character, the stall-set-up flag). Without map objects the placed family
// only clears the own stall-set-up flag.
void StallsRemoved(const FieldReader& r, bool placed) {
  for (size_t at = 0; at < r.Size(); at += 4) {
    const int32_t owner = r.I32(at, "owner id");
    if (SkillsModule::Get().RemoveStall(static_cast<uint32_t>(owner))) continue;
    if (placed && owner == OwnManOrRoleId() && qm_ControlForm) qm_ControlForm->StallSetUp = 0;
  }
}

// The period of a placed stall in whole seconds.
uint32_t StallPeriodSeconds(const FieldReader& r) {
  const double days = r.F64(0, "days");
  const double seconds = days * 86400.0;
  if (!std::isfinite(seconds) || seconds < 0 || seconds > 4294967295.0)
    throw TFieldError("portable stall period: " + std::to_string(days) + " days out of range");
  return static_cast<uint32_t>(seconds);
}

// Sub-codes 21..32 and 41..52 by their place in the set (1..12); false for
// the ones each set handles itself.
bool CommonStallMessage(StallKind kind, uint8_t place, FieldReader& r) {
  Tqm_Role* role = qm_Role1;
  switch (place) {
    case 1: StallContents(role, r); return true;
    case 2: StallItemPut(role, r); return true;
    case 3: StallItemTaken(role, r); return true;
    case 4: StallPriceResult(kind, role, r); return true;
    case 5: StallSentenceResult(r); return true;
    case 8: StallOffer(kind, r); return true;
    case 9: StallSale(role, r); return true;
    case 10: StallGroundItemRemoved(r); return true;
    case 11: StallOwnSentences(role, r); return true;
    case 12: StallPrices(role, r); return true;
    default: return false;
  }
}

}  // namespace

void OnCharStallMessage(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "portable stall (189/21..33)");
  if (CommonStallMessage(StallKind::TradeLevel, static_cast<uint8_t>(sub - 20), r)) return;
  switch (sub) {
    case 26:
      // Stalls on characters: owner, colour index, a byte not used, n goods
      // triples, m sentences. An owner not on the map is skipped whole.
      while (r.Remaining() > 9) {
        const size_t at = r.Position();
        const int32_t owner = r.NextI32("owner id");
        if (owner < 0) r.BadValue(at, owner, "owner id");
        Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(owner)) : nullptr;
        if (!man) {
          // The rest of the record is passed over unchecked.
          r.Skip(2, "colour index and a byte not used");
          r.Skip(3u * r.NextU8("goods count"), "goods");
          const uint8_t m = r.NextU8("sentence count");
          for (uint8_t k = 0; k < m; ++k) r.Skip(r.NextU8("sentence"), "sentence");
          continue;
        }
        const uint16_t colour = NextStallColour(r);
        r.Skip(1, "not used");
        const uint8_t goods = r.NextU8("goods count");
        const std::string goodsBytes(r.NextBytes(3u * goods, "goods"));
        const uint8_t m = NextSentenceCount(r);
        std::array<std::string, 5> sentences;
        for (uint8_t k = 0; k < m; ++k) sentences[k] = NextStallText(r, kCharStallSentence, "sentence");
        man->StallX = man->X;
        man->StallY = man->Y;
        man->StallColour = colour;
        man->StallSentenceCount = m;
        if (m > 0) man->StallSentences = sentences;
        SkillsModule::Get().PlaceCharacterStallObject(static_cast<uint32_t>(owner), static_cast<uint16_t>(man->X),
                                                      static_cast<uint16_t>(man->Y));
        ShowStallGoods(owner, man->X, man->Y, 0, goodsBytes);
        // A character that opens its stall turns to face down; one whose
        // stall was already marked keeps its facing.
        if ((man->StatusFlags1 & 8) == 0) man->Dir = 4;
        MarkStallOwner(owner, true);
      }
      break;
    case 27: StallsRemoved(r, false); break;
    case 33: {
      const uint16_t level = r.U16(0, "stall level");
      const int32_t exp = r.NonNegativeI32(2, "stall experience");
      if (qm_Role1) {
        qm_Role1->StallLevel = level;
        qm_Role1->StallExp = exp;
      }
      break;
    }
    default: break;
  }
}

void OnPlacedStallMessage(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "portable stall (189/41..60)");
  if (sub <= 52 && CommonStallMessage(StallKind::Timed, static_cast<uint8_t>(sub - 40), r)) return;
  Tqm_ControlForm* panel = qm_ControlForm;
  switch (sub) {
    case 46:
      // Placed stalls: owner, X, Y, colour index, style, n goods triples, m
      // sentences, the title. The goods lie on the ground, the stall with
      // its sign stands on the map among the map objects and the owner's
      // stall mark is set; the own stall sets the panel's stall-set-up flag.
      while (r.Remaining() > 9) {
        const size_t at = r.Position();
        const int32_t owner = r.NextI32("owner id");
        if (owner < 0) r.BadValue(at, owner, "owner id");
        int32_t place[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
          const char* field = k == 0 ? "x" : "y";
          const size_t fieldAt = r.Position();
          place[k] = r.NextI32(field);
          if (place[k] < 0 || place[k] > 0xFFFF) r.BadValue(fieldAt, place[k], field);
        }
        const uint16_t colour = NextStallColour(r);
        const uint8_t style = r.NextU8("style");
        const uint8_t goods = r.NextU8("goods count");
        const std::string goodsBytes(r.NextBytes(3u * goods, "goods"));
        const uint8_t m = NextSentenceCount(r);
        std::array<std::string, 5> sentences;
        for (uint8_t k = 0; k < m; ++k) sentences[k] = NextStallText(r, kPlacedStallSentence, "sentence");
        const std::string title = NextStallText(r, 255, "title");
        ShowStallGoods(owner, place[0], place[1], style, goodsBytes);
        PlaceStallObject(owner, place[0], place[1], style, colour, sentences, m, title);
        MarkStallOwner(owner, true);
        if (owner == OwnManOrRoleId() && panel) panel->StallSetUp = 1;
      }
      break;
    case 47: StallsRemoved(r, true); break;
    case 53: {
      const int32_t money = r.NonNegativeI32(0, "stall money");
      if (panel) panel->StallMoney = money;
      break;
    }
    case 54: {
      const uint32_t seconds = StallPeriodSeconds(r);
      if (!panel) break;
      panel->StallFirstPeriod = seconds;
      panel->StallFirstStart = qm_NowTime;
      if (qm_Role1 && qm_Role1->CountItem(kStallPeriodItem) >= 1) panel->StallFirstState = 1;
      break;
    }
    case 55: {
      const uint32_t seconds = StallPeriodSeconds(r);
      if (!panel) break;
      panel->StallSecondPeriod = seconds;
      panel->StallSecondStart = qm_NowTime;
      panel->StallSecondState = 2;
      break;
    }
    case 56:
      if (panel) panel->StallSetUp = 1;
      break;
    case 57: {
      const uint8_t state = r.U8(0, "first period state");
      if (!panel) break;
      panel->StallFirstState = state;
      if (state == 2) panel->StallFirstStart = qm_NowTime;
      break;
    }
    case 58:
      if (panel) panel->StallSecondState = 1;
      break;
    default: break;  // 59 and 60 say nothing the client keeps
  }
}
