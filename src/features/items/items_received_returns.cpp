// The items' received codes of the bag's small changes: code 169, sub-code
// 56, the server asks for the empty drop request; code 190: the event items
// leave the bag (2), the inlaid item comes back (50) and an item is given
// back (51).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/items/items_received.h"
#include "protocol/requests/item.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

// 56: no fields.
void OnAutoDropRequest(HandlerContext& ctx, const std::string&) {
  if (ctx.Sender()) SendDropItem(*ctx.Sender(), 0, 0, 0, 0, 0);
}

// 190/2: no fields; the skill list is packed first, then every carried item
// of the event runs leaves the bag, and last the own school's items of class
// 3 wherever they are carried, worn, belted or barred.
void OnEventItemsRemoved(const std::string&) {
  if (!qm_Role1) return;
  Tqm_Role& role = *qm_Role1;
  role.PackSkills();
  static constexpr uint16_t kEventItemRuns[][2] = {
      {58184, 58194}, {57901, 57950}, {33550, 33552}, {33620, 33622}, {33727, 33728}};
  for (const auto& run : kEventItemRuns)
    for (uint16_t id = run[0]; id <= run[1]; ++id)
      if (const int32_t n = role.CountItem(id); n > 0) role.RemoveItemsById(id, 0, n);
  role.RemoveItemsOfClass(211, 3, 1);
}

// 190/50: u16 item, u16 word, u8 item byte. The inlaid item comes back to
// the bag (a full bag refuses it); the line comes either way.
void OnInlayDone(const std::string& rest) {
  const FieldReader r(rest, "inlay done (190/50)");
  const uint16_t item = r.U16(0, "item id");
  const uint16_t word = r.U16(2, "item word");
  const uint8_t itemByte = r.U8(4, "item byte");
  if (qm_Role1) qm_Role1->AddItem(item, word, itemByte, 0);
  AddNote("武防镶嵌成功", 0);
}

// 190/51: u16 item, u16 word, u8 item byte; the item comes back to the bag.
void OnItemReturned(const std::string& rest) {
  const FieldReader r(rest, "item returned (190/51)");
  const uint16_t item = r.U16(0, "item id");
  const uint16_t word = r.U16(2, "item word");
  const uint8_t itemByte = r.U8(4, "item byte");
  if (qm_Role1) qm_Role1->AddItem(item, word, itemByte, 0);
}
