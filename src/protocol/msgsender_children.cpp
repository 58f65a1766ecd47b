// The requests of the child care windows and the children menu (0xA4).
#include "protocol/qm_msgsender.h"

namespace {

Tqm_MsgText& ChildItems(Tqm_MsgText& m, const std::vector<Tqm_MsgSender::ChildItemRef>& items) {
  for (const Tqm_MsgSender::ChildItemRef& i : items) m.Word(i.ItemId).Word(i.Count).Byte(i.Kind);
  return m;
}

Tqm_MsgText& ChildIds(Tqm_MsgText& m, const std::array<uint16_t, 10>& ids) {
  for (uint16_t id : ids) m.Word(id);
  return m;
}

}  // namespace

void Tqm_MsgSender::SendChildStore(const std::vector<ChildItemRef>& items) {
  Tqm_MsgText m(0xA4, 0x08);
  Send(ChildItems(m, items));
}

void Tqm_MsgSender::SendChildTakeOut(const std::vector<ChildItemRef>& items) {
  Tqm_MsgText m(0xA4, 0x09);
  Send(ChildItems(m, items));
}

void Tqm_MsgSender::SendChildEquip(const ChildItemRef& item, uint8_t slotKind) {
  Send(Tqm_MsgText(0xA4, 0x0A).Word(item.ItemId).Word(item.Count).Byte(item.Kind).Byte(slotKind));
}

void Tqm_MsgSender::SendChildUnequip(const ChildItemRef& item, uint8_t slotKind) {
  Send(Tqm_MsgText(0xA4, 0x0B).Word(item.ItemId).Word(item.Count).Byte(item.Kind).Byte(slotKind));
}

void Tqm_MsgSender::SendChildRename(std::string_view name) { Send(Tqm_MsgText(0xA4, 0x0C).Rest(name)); }

void Tqm_MsgSender::SendChildSkillList() { Send(Tqm_MsgText(0xA4, 0x0D)); }

void Tqm_MsgSender::SendChildSell(uint16_t marketScene, const std::vector<ChildItemRef>& items) {
  Tqm_MsgText m(0xA4, 0x0F);
  m.Word(marketScene).Byte(static_cast<int64_t>(items.size()));
  Send(ChildItems(m, items));
}

void Tqm_MsgSender::SendChildKeptResources(const std::array<uint16_t, 10>& ids) {
  Tqm_MsgText m(0xA4, 0x12);
  Send(ChildIds(m, ids));
}

void Tqm_MsgSender::SendChildPickList(const std::array<uint16_t, 10>& ids) {
  Tqm_MsgText m(0xA4, 0x13);
  Send(ChildIds(m, ids));
}

void Tqm_MsgSender::SendChildNanny(uint32_t spouseId) { Send(Tqm_MsgText(0xA4, 0x16).Long(spouseId)); }

void Tqm_MsgSender::SendChildKeepMode(uint8_t mode) { Send(Tqm_MsgText(0xA4, 0x19).Byte(mode)); }

void Tqm_MsgSender::SendChildPickMode(uint8_t mode) { Send(Tqm_MsgText(0xA4, 0x1A).Byte(mode)); }
