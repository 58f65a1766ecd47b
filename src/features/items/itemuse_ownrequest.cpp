// The items that send a request of their own in place of the role's use
// request: game actions, gift consumables that leave the bag at once, the
// signal item, the school-26 item, the storage items and the items that
// first ask for a text (the answers finish them later).
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/items/itemuse.h"
#include "features/sea/sea_module.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/game.h"
#include "protocol/requests/group.h"
#include "protocol/requests/prompts.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/table.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

using ItemUse::Click;
using ItemUse::Refuse;

// The byte limit of the wish prompt's editor (its answer sets it back).
constexpr int32_t kOwnWishBytes = 32;
// The signal item may send once in this many ms.
constexpr uint32_t kOwnSignalPause = 5000;

void OwnFireworksShow() {
  if (!qm_MapCtrl) return;
  qm_MapCtrl->FireStep = 70;
  qm_MapCtrl->FireActive = 1;
}

// The kind a gift consumable sends with 0x98 0x96 (0: not one).
uint8_t OwnGiftKind(uint16_t id) {
  switch (id) {
    case 58011: return 1;
    case 48019: return 8;
    case 58425: return 9;
    case 31161: return 10;
    case 63018: return 12;
    case 63020: return 13;
    case 63022: return 14;
    case 63021: return 15;
    case 63019: return 16;
    case 37268: return 17;
    default: return 0;
  }
}

// The on-line player of that name (exact bytes), or null.
const Tqm_Player* OwnOnlinePlayer(const std::string& name) {
  if (!qm_PlayerManager || name.empty()) return nullptr;
  return qm_PlayerManager->Items(qm_PlayerManager->IndexOfName(name));
}

void OwnSetEditorLimit(int32_t bytes) {
  if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(bytes);
}

}  // namespace

namespace ItemUse {

void FireworkTextAnswer(bool ok, const std::string& text) {
  if (!ok) {
    // The quick-use bar emptied its entry before asking: a cancel puts the
    // firework back.
    const int slot = qm_Cursor ? qm_Cursor->ShortcutSlot : -1;
    if (slot < 0 || slot >= Tqm_Role::kShortcutEntries || !qm_Role1) return;
    ShortcutEntry& e = qm_Role1->Shortcuts[static_cast<size_t>(slot)];
    e.ItemId = 37012;
    e.Word = 0;
    e.ItemByte = 200;
    e.Used = 1;
    return;
  }
  if (text.empty() || !qm_CommandForm) return;
  qm_CommandForm->FireworkText = text;
  qm_CommandForm->UseFireworkItem(37012, 0, 200);
}

void FindPersonAnswer(bool ok, const std::string& text) {
  if (!ok) return;
  const Tqm_Player* player = OwnOnlinePlayer(text);
  if (!player) return Refuse("此人目前不在线上");
  const uint8_t itemByte = qm_CommandForm ? qm_CommandForm->UseItemByte : 0;
  if (qm_MsgSender) SendFindPerson(*qm_MsgSender, player->Id, itemByte);
  if (!qm_Role1) return;
  // One search item of that byte leaves the bag.
  Tqm_Role& role = *qm_Role1;
  const int c = Tqm_Role::ContainerOfItem(48021);
  if (c == 0) return;
  for (int i = 0; i < role.UsedOf(c); ++i) {
    const RoleItemRec& s = role.Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
    if (s.ItemId == 48021 && s.ItemByte == itemByte && (s.State & 0x7F) == 0) {
      role.RemoveItem(48021, s.Word, itemByte, 0);
      return;
    }
  }
}

void OwnRequestFamily(Click& c) {
  const uint16_t id = c.Id;
  Tqm_Role& role = *qm_Role1;
  if (id == 40774 || id == 31062 || id == 58110 || id == 31080 || id == 40917) {
    if (qm_MsgSender) SendGameAction(*qm_MsgSender, 3, {});
    if (id == 40917) Refuse("祝端午节愉快...");
    OwnFireworksShow();
    return Close(c);
  }
  if (id == 40787) {
    if (qm_MsgSender) SendGameAction(*qm_MsgSender, 4, {});
    return Close(c);
  }
  if (id == 37180 || id == 41014) {
    if (qm_MsgSender) SendItemEventWithItem(*qm_MsgSender, 8, c.Id, c.Word, c.Byte);
    KeepPending(c);
    return Close(c);
  }
  if (id == 48009) {
    const bool captainAtSea = SeaModule::Get().OnDeck() &&
                              role.FShipId != 0 && role.FShipId == role.FCharacterId;
    if (!captainAtSea) return RefuseAndClose(c, "在船上是船长才能使用");
    if (qm_MsgSender) SendItemEventWithItem(*qm_MsgSender, 10, c.Id, c.Word, c.Byte);
    KeepPending(c);
    return Close(c);
  }
  if (const uint8_t kind = OwnGiftKind(id)) {
    if (qm_MsgSender) SendItemExchange(*qm_MsgSender, kind, c.Byte);
    role.RemoveItem(c.Id, c.Word, c.Byte, 0);
    return Close(c);
  }
  if (id == 40386) {
    Tqm_CommandForm* panel = qm_CommandForm;
    if (panel && panel->LastItemRequestTime != 0 &&
        static_cast<uint32_t>(qm_NowTime - panel->LastItemRequestTime) < kOwnSignalPause)
      return;
    if (qm_MsgSender) SendMarriageItemUse(*qm_MsgSender, c.Id, c.Word, c.Byte);
    if (panel) panel->LastItemRequestTime = qm_NowTime;
    return Close(c);
  }
  if (id == 40420) {
    if (InBattle()) return RefuseAndClose(c, "战斗中不能使用");
    if (role.GetOwnSchool() != 26) return RefuseAndClose(c, "必须是第26门派的弟子才能使用");
    if (OwnMap() % 1000 != 0) return RefuseAndClose(c, "必须在野外才能使用");
    if (qm_MsgSender) SendActivityRequest(*qm_MsgSender, 4, 0, 0, {});
    return Close(c);
  }
  if (id == 48013 || id == 48014) {
    if (InBattle()) return;
    if (qm_MsgSender) {
      if (id == 48013) SendPortableBankOpened(*qm_MsgSender);
      else SendCraftingChoiceOpened(*qm_MsgSender);
    }
    return Close(c);
  }
  if (id == 37012) {
    if (InBattle()) return;
    if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;
    AskTextPlain("请输入烟火要产生的字(最多8个字)", FireworkTextAnswer);
    return Close(c);
  }
  if (id == 48021) {
    if (InBattle()) return ByKind(c);
    if (qm_CommandForm) qm_CommandForm->UseItemByte = c.Byte;
    AskTextPlain("请输入要寻找的人", FindPersonAnswer);
    return Close(c);
  }
  if (id == 58108) {
    OwnSetEditorLimit(kOwnWishBytes);
    // The wish's answer clears no entry of the quick-use bar.
    if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;
    AskTextPlain("请输入你的许愿语", [](bool ok, const std::string& text) {
      if (qm_CommandForm) qm_CommandForm->WishTextAnswer(ok, text);
    });
    return Close(c);
  }
  if (id == 48036) {
    role.BountyItemId = c.Id;
    role.BountyItemWord = c.Word;
    role.BountyItemByte = c.Byte;
    AskTextPlain("输入要追杀的玩家名字", [](bool ok, const std::string& text) {
      if (qm_CommandForm) qm_CommandForm->HuntNameAnswer(ok, text);
    });
    if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;
    return Close(c);
  }
  ByKind(c);
}

}  // namespace ItemUse
