// The children's received codes. Code 191's sub-codes of the children and
// the child windows: births and pregnancies, the visit list and its last
// visits, the own-child record, items put on the child and taken back,
// equipment put on and taken off, the life skills (which open the child
// care window), the own child's items, the children's states, naming, the
// work settings, the kid lists and the town walks.
#include <string>
#include <utility>
#include <vector>

#include "features/children/children_received.h"
#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_textutil.h"
#include "features/children/children_module.h"
#include "features/children/children_state.h"
#include "features/children/drel_childmenu.h"
#include "features/children/drel_viewchild.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/item_table.h"
#include "protocol/requests/stall.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/typed_name.h"
#include "world/drel_childmanager.h"
#include "world/drel_kidmanager.h"
#include "world/estate_names.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {
constexpr uint32_t kChildIdOffset = 30000000;

// One child in care (63 bytes).
VisitChildRec ReadVisitChildRecord(FieldReader& r) {
  VisitChildRec c;
  c.ChildId = r.NextU16("child id");
  c.Guardian = r.NextU8("guardian");
  c.Sex = r.NextU8("sex");
  c.Stage = r.NextU8("stage");
  c.ListFlag = r.NextU8("list flag");
  c.Birthday = r.NextU32("birthday");
  c.Name = r.NextShort(16, nullptr, "name");
  c.FatherName = r.NextShort(16, nullptr, "father's name");
  c.MotherName = r.NextShort(16, nullptr, "mother's name");
  c.FatherIntimacy = r.NextU8("father's intimacy");
  c.MotherIntimacy = r.NextU8("mother's intimacy");
  return c;
}

// A player's expecting mark goes: on the player record and over the man.
void ClearExpecting(int32_t playerId) {
  if (qm_PlayerManager) qm_PlayerManager->UnmarkPlayers({playerId});
  else if (ManManager)
    if (const int32_t slot = ManManager->IndexOfId(static_cast<uint32_t>(playerId)); slot >= 0)
      ManManager->HideGlowMark(slot);
}

// The 5-byte item records (u16 item, u16 word, u8 byte) of sub-codes 69 and
// 70, to the end of the payload; a cut record is an error.
struct ChildItemRec {
  uint16_t Item, Word;
  uint8_t Byte;
};
std::vector<ChildItemRec> ChildItemRecords(const std::string& rest, const char* what) {
  const FieldReader r(rest, what);
  std::vector<ChildItemRec> out;
  for (size_t at = 0; at < rest.size(); at += 5)
    out.push_back({r.U16(at, "item id"), r.U16(at + 2, "word"), r.U8(at + 4, "byte")});
  return out;
}

}  // namespace

// 61: a child was born (u8 sex); the parent who was expecting no longer is.
// 62: the next allowed pregnancy (a date-time); the expecting ends.
void OnChildBirth(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "child birth (191/61, 62)");
  if (sub == 61) {
    const uint8_t sex = r.U8(0, "sex");
    if (sex == 2) AddNote("恭喜你生了一个漂亮的女儿", 0);
    else if (sex == 1) AddNote("恭喜你生了一个胖嘟嘟的儿子", 0);
    if (!qm_Role1) return;
    if (qm_Role1->PregnantSince != 0) {
      qm_Role1->PregnantSince = 0;
      ClearExpecting(static_cast<int32_t>(qm_Role1->FCharacterId));
    } else {
      ClearExpecting(qm_Role1->FSpouse);
    }
    return;
  }
  const double next = r.F64(0, "next pregnancy");
  AddNote(DateTimeToText(next) + "之后,才能再怀孕", 0);
  if (!qm_Role1) return;
  qm_Role1->PregnancyAllowedAt = next;
  qm_Role1->PregnantSince = 0;
  ClearExpecting(static_cast<int32_t>(qm_Role1->FCharacterId));
}

// 69: items put on the own child out of the role's bags; 70: items taken
// from the child into the bags.
void OnChildCare(uint8_t sub, const std::string& rest) {
  const std::vector<ChildItemRec> items = ChildItemRecords(rest, "child items (191/69, 70)");
  if (items.empty()) return;
  AddNote(sub == 69 ? "放置物品成功" : "取出物品成功", 0);
  for (const ChildItemRec& i : items) {
    if (sub == 69) {
      if (ChildManager) ChildManager->PutItem(i.Item, i.Word, i.Byte);
      if (qm_Role1 && !qm_Role1->RemoveItem(i.Item, i.Word, i.Byte, 0)) qm_Role1->RemoveItem(i.Item, i.Word, i.Byte, 20);
    } else {
      if (qm_Role1) qm_Role1->AddItem(i.Item, i.Word, i.Byte, 0);
      if (ChildManager) ChildManager->RemoveItem(1, i.Item, i.Byte, i.Word);
    }
  }
}

namespace {

void ShowChildNameCancel(bool visible) {
  if (TextInputForm && TextInputForm->CancelButton) TextInputForm->CancelButton->SetVisible(visible);
}

void ChildNameEntered(HandlerContext& ctx, bool ok, const std::string& text);

// The child's name is asked in the text input.
void AskChildName(HandlerContext& ctx) {
  if (!TextInputForm) return;
  TextInputForm->Ask("请为小孩取名", [&ctx](bool ok, const std::string& text) { ChildNameEntered(ctx, ok, text); });
}

// A valid name goes out as 0xA4 23 with the child asked for; another is
// noted and asked again with the cancel button hidden. A cancel only shows
// the button again.
void ChildNameEntered(HandlerContext& ctx, bool ok, const std::string& text) {
  if (!ok) {
    ShowChildNameCancel(true);
    return;
  }
  if (!text.empty() && IsAcceptableTypedName(text)) {
    if (ctx.Sender()) SendChildRequest(*ctx.Sender(), 23, PackWord(ChildrenState::Of(ChildrenModule::Get()).ChildNameId) + text);
    ShowChildNameCancel(true);
    return;
  }
  AddNote("请输入适当的名字", 0);
  AskChildName(ctx);
  ShowChildNameCancel(false);
}

}  // namespace

// 85: the server asks for a child's name (u16 child); no cancelling.
void OnChildNameAsked(HandlerContext& ctx, const std::string& rest) {
  ChildrenState::Of(ChildrenModule::Get()).ChildNameId = FieldReader(rest, "child name asked (191/85)").U16(0, "child");
  AskChildName(ctx);
  ShowChildNameCancel(false);
}

// 90, 91: the work settings' two flags; 92, 93: an item put on the own
// child or taken from it; 94: the own child's state; 95: the pregnancy dates.
void OnChildSettings(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "child settings (191/90-95)");
  switch (sub) {
    case 90: {
      const bool on = r.U8(0, "on") == 1;
      if (ChildManager) ChildManager->KeepAll = on ? 1 : 0;
      if (on) AddNote("设定技能要保留的资源 完成", 0);
      break;
    }
    case 91: {
      const bool on = r.U8(0, "on") == 1;
      if (ChildManager) ChildManager->PickAll = on ? 1 : 0;
      break;
    }
    case 92:
    case 93: {
      const uint16_t item = r.U16(0, "item id");
      const uint16_t word = r.U16(2, "word");
      const uint8_t byte = r.U8(4, "byte");
      if (!ChildManager) break;
      if (sub == 92) ChildManager->PutItem(item, word, byte);
      else ChildManager->RemoveItem(1, item, byte, word);
      break;
    }
    case 94: {
      const uint8_t state = r.U8(0, "state");
      TDrel_ChildMan* own = ChildManager ? ChildManager->OwnChild : nullptr;
      if (own) own->State = state;
      if (own && KidManager) KidManager->SetState(own->Id, 7);
      break;
    }
    case 95: {
      const double next = r.F64(0, "next pregnancy");
      const double start = r.F64(8, "pregnancy start");
      if (!qm_Role1) break;
      qm_Role1->PregnancyAllowedAt = next;
      qm_Role1->PregnantSince = start;
      if (start != 0 && ManManager) ManManager->ShowGlowMark(qm_Role1->FCharacterId);
      break;
    }
    default:
      break;
  }
}

// 99, 100: the players who are expecting (u16 count, i32 ids) and those who
// no longer are; their men in view show or lose the mark.
void OnPregnancyMarks(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "pregnancy marks (191/99, 100)");
  const uint16_t n = r.U16(0, "count");
  std::vector<int32_t> ids;
  for (size_t k = 0; k < n; ++k) ids.push_back(r.I32(2 + 4 * k, "player id"));
  if (!qm_PlayerManager) return;
  if (sub == 99) qm_PlayerManager->MarkPlayers(ids);
  else qm_PlayerManager->UnmarkPlayers(ids);
}

// 67: the children in care; the shared text window's tag says visit (1) or
// take home (2). A second list while the window is open is ignored.
// The records follow a count byte; a record the payload cuts short ends the
// list.
void OnChildVisitList(const std::string& rest) {
  const auto mode = static_cast<uint8_t>(NpcTalkModule::Get().ChoiceTag());
  std::vector<VisitChildRec> all;
  if (!rest.empty()) {
    FieldReader r(rest, "children to visit (191/67)");
    const uint8_t n = r.NextU8("count");
    for (uint8_t i = 0; i < n && r.Has(TDrel_ViewChild::kChildRecordSize); ++i)
      all.push_back(ReadVisitChildRecord(r));
  }
  OpenChildVisit(mode, std::move(all));
}

// 68: the own child's whole record.
void OnOwnChildRecord(const std::string& rest) {
  if (ChildManager) ChildManager->LoadOwnChild(rest);
}

// 71 and 72: an item put on or taken off a child: u32 child, u16 item,
// u16 count, u8 kind, u8 slot 1..9.
void OnChildEquipment(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "child equipment (191/71, 72)");
  const uint32_t child = r.U32(0, "child id");
  const uint16_t item = r.U16(4, "item id");
  const uint16_t count = r.U16(6, "count");
  const uint8_t kind = r.U8(8, "kind");
  const uint8_t slot = r.U8(9, "slot");
  const bool own = qm_Role1 && child - kChildIdOffset == qm_Role1->FCharacterId;
  if (own) {
    if (ChildManager) {
      if (sub == 71) ChildManager->EquipOwnChild(child, item, slot, kind, count);
      else ChildManager->UnequipOwnChild(child, item, slot, kind, count);
    }
    ChildrenModule::Get().ChildEquipmentDone(sub == 71, item, count, kind, slot);
    return;
  }
  if (!ChildManager) return;
  if (sub == 71) ChildManager->SetChildWornItem(child, item, slot, kind, count);
  else if (slot == 1 || slot == 3 || slot == 6) ChildManager->SetChildWornItem(child, 0, slot, 0, 0);
}

// 73: the child's life skills; the child care window opens on them.
void OnChildSkills(const std::string& rest) {
  if (ChildManager) ChildManager->SetSkills(rest);
  TDrel_ChildMenu::Open(2);
}

// 84: the last visits, for an open visit window.
// A count byte and 18-byte records (u16 child, f64 father's and mother's
// visits); a record the payload cuts short ends the list.
void OnChildVisitTimes(const std::string& rest) {
  if (!ChildrenModule::Get().VisitWindowOpen()) return;
  std::vector<VisitTimeRec> times;
  if (!rest.empty()) {
    FieldReader r(rest, "visit times (191/84)");
    const uint8_t n = r.NextU8("count");
    for (uint8_t i = 0; i < n && r.Has(TDrel_ViewChild::kTimeRecordSize); ++i) {
      VisitTimeRec t;
      t.ChildId = r.NextU16("child id");
      t.Father = r.F64(r.Position(), "father's visit");
      r.Skip(8);
      t.Mother = r.F64(r.Position(), "mother's visit");
      r.Skip(8);
      times.push_back(t);
    }
  }
  ChildrenModule::Get().ShowVisitTimes(std::move(times));
}

// 65: a child's name: u32 child, the name.
void OnChildName(const std::string& rest) {
  const FieldReader r(rest, "child name (191/65)");
  const uint32_t child = r.U32(0, "child id");
  std::string name = rest.substr(4);
  name = name.substr(0, name.find('\0'));
  if (ChildManager) ChildManager->SetChildName(child, name);
}

// 74 to 80: the own child's items and the children's states.
void OnChildCare74(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "child care (191/74-80)");
  switch (sub) {
    case 74:  // u8 (not read), u16 item + u16 count records
      r.U8(0, "unused byte");
      if (ChildManager) ChildManager->AddReceivedItems(std::string_view(rest).substr(1));
      break;
    case 75:  // i32 money carried, u8 (not read), the removed entries
      r.U8(4, "unused byte");
      if (qm_Role1) qm_Role1->SetAttribute(60, r.I32(0, "money"));
      if (ChildManager) ChildManager->RemoveMarkedItems(std::string_view(rest).substr(5));
      break;
    case 76: {
      const uint32_t child = r.U32(0, "child id");
      const uint8_t state = r.U8(4, "state");
      if (ChildManager) ChildManager->SetChildState(child, state);
      break;
    }
    case 77: {
      const uint32_t child = r.U32(0, "child id");
      if (ChildManager) ChildManager->ChildReturned(child);
      else if (KidManager) KidManager->SetState(child, 0);
      break;
    }
    case 78: {
      const uint32_t child = r.U32(0, "child id");
      if (ChildManager) ChildManager->RemoveChild(child);
      if (qm_PlayerManager)
        if (Tqm_Player* parent = qm_PlayerManager->Find(static_cast<int32_t>(child - kChildIdOffset)))
          parent->HasChild = 0;
      break;
    }
    case 79: {
      const uint32_t child = r.U32(0, "child id");
      const bool own = ChildManager && ChildManager->OwnChild && ChildManager->OwnChild->Id == child;
      if (ChildManager) ChildManager->ChildSkillStopped(child);
      else if (KidManager) KidManager->SetState(child, 7);
      if (own) AddNote("工具或种子用完，小孩停止做技能", 0);
      break;
    }
    case 80: {
      const uint16_t item = r.U16(0, "item id");
      const bool known = gamedata::ItemIndexOfId(item) != 0;
      const uint8_t byte = known ? gamedata::ItemRecordOfId(item).U8(173) : uint8_t{200};
      if (ChildManager) ChildManager->PutItem(item, 0, byte);
      AddNote("小孩捡到" + EstateItemName(item), 0);
      break;
    }
    default:
      break;
  }
}

// 82: the children on the map (u16 count, not read; 39-byte kid records);
// 83: a child walked on to another map (u32 child, u16 map).
void OnChildList(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "child list (191/82, 83)");
  if (sub == 82) {
    r.U16(0, "count");
    if (ChildManager) ChildManager->ReceiveChildList(std::string_view(rest).substr(2));
    return;
  }
  const uint32_t child = r.U32(0, "child id");
  const uint16_t map = r.U16(4, "map");
  if (KidManager) KidManager->MoveToMap(child, map);
}

// 98: an item's byte changed: u16 item, u16 value, u8 new byte, u8 old byte.
void OnChildItemByte(const std::string& rest) {
  const FieldReader r(rest, "child item byte (191/98)");
  const uint16_t item = r.U16(0, "item id");
  const uint16_t value = r.U16(2, "value");
  const uint8_t newByte = r.U8(4, "new byte");
  const uint8_t oldByte = r.U8(5, "old byte");
  if (ChildManager) ChildManager->SetItemByte(item, value, newByte, oldByte);
}

// 101: the children walking in town (u16, not read; 35-byte town records).
void OnKidTownList(const std::string& rest) {
  FieldReader(rest, "kid town list (191/101)").U16(0, "count");
  if (KidManager) KidManager->ReceiveTownList(std::string_view(rest).substr(2));
}
