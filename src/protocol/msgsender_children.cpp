// The requests of the child care windows and the children menu (0xA4).
#include "protocol/qm_msgsender.h"
#include "protocol/requests/children.h"

namespace {

// Fills the caller's message in place and returns the same object, so that it can be passed
// straight to Send. The parameter is a plain reference, which is why the callers keep the message
// in a local variable. No count is written; a request that needs one adds it beforehand.
Tqm_MsgText& ChildItems(Tqm_MsgText& m, const std::vector<ChildItemRef>& items) {
  for (const ChildItemRef& i : items) m.Word(i.ItemId).Word(i.Count).Byte(i.Kind);
  return m;
}

// Writes all ten places in order, zeros included, so the id's position in the array is kept and
// the message has a fixed length.
Tqm_MsgText& ChildIds(Tqm_MsgText& m, const std::array<uint16_t, 10>& ids) {
  for (uint16_t id : ids) m.Word(id);
  return m;
}

}  // namespace

void SendChildStore(Tqm_MsgSender& sender, const std::vector<ChildItemRef>& items) {
  Tqm_MsgText m(0xA4, 0x08);
  sender.Send(ChildItems(m, items));
}

void SendChildTakeOut(Tqm_MsgSender& sender, const std::vector<ChildItemRef>& items) {
  Tqm_MsgText m(0xA4, 0x09);
  sender.Send(ChildItems(m, items));
}

void SendChildEquip(Tqm_MsgSender& sender, const ChildItemRef& item, uint8_t slotKind) {
  // Writes the item in the same three fields as ChildItems and adds the slot behind them; a change
  // of the item layout has to be made here and in SendChildUnequip too.
  sender.Send(Tqm_MsgText(0xA4, 0x0A).Word(item.ItemId).Word(item.Count).Byte(item.Kind).Byte(slotKind));
}

void SendChildUnequip(Tqm_MsgSender& sender, const ChildItemRef& item, uint8_t slotKind) {
  sender.Send(Tqm_MsgText(0xA4, 0x0B).Word(item.ItemId).Word(item.Count).Byte(item.Kind).Byte(slotKind));
}

void SendChildRename(Tqm_MsgSender& sender, std::string_view name) { sender.Send(Tqm_MsgText(0xA4, 0x0C).Rest(name)); }

void SendChildSkillList(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0xA4, 0x0D)); }

void SendChildSell(Tqm_MsgSender& sender, uint16_t marketScene, const std::vector<ChildItemRef>& items) {
  Tqm_MsgText m(0xA4, 0x0F);
  // Selling is the one item list here that states its count, ahead of the items and behind the
  // market's scene. It goes out as a byte, so the list has to stay within 255 entries.
  m.Word(marketScene).Byte(static_cast<int64_t>(items.size()));
  sender.Send(ChildItems(m, items));
}

void SendChildKeptResources(Tqm_MsgSender& sender, const std::array<uint16_t, 10>& ids) {
  Tqm_MsgText m(0xA4, 0x12);
  // Differs from SendChildPickList only in the sub-code: both send the full ten ids, so a shorter
  // choice still fills the array.
  sender.Send(ChildIds(m, ids));
}

void SendChildPickList(Tqm_MsgSender& sender, const std::array<uint16_t, 10>& ids) {
  Tqm_MsgText m(0xA4, 0x13);
  sender.Send(ChildIds(m, ids));
}

void SendChildNanny(Tqm_MsgSender& sender, uint32_t spouseId) { sender.Send(Tqm_MsgText(0xA4, 0x16).Long(spouseId)); }

void SendChildKeepMode(Tqm_MsgSender& sender, uint8_t mode) { sender.Send(Tqm_MsgText(0xA4, 0x19).Byte(mode)); }

void SendChildPickMode(Tqm_MsgSender& sender, uint8_t mode) { sender.Send(Tqm_MsgText(0xA4, 0x1A).Byte(mode)); }
