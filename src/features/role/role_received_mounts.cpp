// Code 172: the first byte 1 is the game master's player record; every
// other first byte is the sub-code of the mounts, the stable, the pet shark
// and a few values (OnMountMessage, which reads fields after the sub-code).
// A character not on the map skips the part that needs it; a negative
// character id stops the message before anything changes.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/items/items_module.h"
#include "features/minigames/minigames_module.h"
#include "features/pets/pets_module.h"
#include "features/role/role_received.h"
#include "features/trade/trade_module.h"
#include "gamedata/const_records.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_gameset.h"
#include "ui/qm_noteform.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

Tqm_Man* MountedMan(int32_t id) {
  return ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
}

// Kind 0 gets the character off its mount; another kind mounts kind - 1 named.
void SetMountOf(Tqm_Man& man, uint8_t kind, const std::string& name) {
  if (kind == 0) {
    man.Dismount();
    return;
  }
  man.Mount(kind - 1u);
  if (man.Horse) man.Horse->SetName(name);
}

void RideAction(Tqm_Man& man, uint8_t action) {
  if (action == 1) man.StartRiding();
  else if (action == 2) man.StopRiding();
}

// A name as a fixed short text: a length byte and 10 bytes.
std::string NextMountName(FieldReader& r) { return r.NextShort(10, nullptr, "name"); }

// The own horse's stamina (sub-code 4): 0 dismounts the own man, a low one warns.
void OwnHorseStamina(uint16_t stamina) {
  if (qm_Role1) qm_Role1->FMountB = stamina;
  Tqm_Man* own = OwnMan();
  Tqm_Horse* mount = own ? own->Horse : nullptr;
  if (mount) mount->Health = stamina;
  if (stamina == 0) {
    if (own) own->Dismount();
    AddNote(qm_Role1 && qm_Role1->FMountKind == 5 ? "马儿回马厩" : "马儿死亡", 0);
  } else if (mount && stamina * 10u < mount->HealthMax) {
    AddNote("马儿快饿死了", 0);
  }
}

}  // namespace

void OnMountMessage(const std::string& payload) {
  FieldReader head(payload, "mount message");
  const uint8_t sub = head.U8(0, "sub-code");
  const std::string rest = payload.substr(1);
  FieldReader r(rest, "mount message");
  switch (sub) {
    case 2: {
      const int32_t id = r.NonNegativeI32(0, "character id");
      const std::string name(r.Rest(4, "name"));
      Tqm_Man* man = MountedMan(id);
      if (man && man->Horse) man->Horse->SetName(name);
      break;
    }
    case 3: {
      const int32_t id = r.NonNegativeI32(0, "character id");
      const uint8_t action = r.U8(4, "action");
      if (Tqm_Man* man = MountedMan(id)) RideAction(*man, action);
      break;
    }
    case 4: OwnHorseStamina(r.U16(0, "stamina")); break;
    case 5: {
      const int32_t id = r.NonNegativeI32(0, "character id");
      Tqm_Man* man = MountedMan(id);
      if (man) man->Dismount();
      break;
    }
    case 6: {
      const int32_t id = r.NonNegativeI32(0, "character id");
      const uint8_t kind = r.U8(4, "kind");
      const std::string name(r.Rest(5, "name"));
      if (Tqm_Man* man = MountedMan(id)) SetMountOf(*man, kind, name);
      break;
    }
    case 7:
      while (r.Remaining() > 0) {
        const int32_t id = r.NonNegativeI32(r.Position(), "character id");
        r.Skip(4);
        const uint8_t action = r.NextU8("action");
        const uint8_t kind = r.NextU8("kind");
        const std::string name = NextMountName(r);
        Tqm_Man* man = MountedMan(id);
        if (!man) continue;
        SetMountOf(*man, kind, name);
        RideAction(*man, action);
      }
      break;
    case 8:
      if (rest.empty()) {
        AddNote("没有马匹可领", 0);
        break;
      }
      PetsModule::Get().ShowStableHorses(rest);
      break;
    case 9:
      if (!qm_Role1) break;
      qm_Role1->LoadMountRecord(rest);
      qm_Role1->ApplyMount();
      break;
    case 10: AddNote("马厩中的马儿 " + rest + " 老死", 0); break;
    case 11: {
      const int32_t id = r.NonNegativeI32(0, "character id");
      const uint16_t x = r.U16(4, "x");
      const uint16_t y = r.U16(6, "y");
      const uint16_t targetY = r.U16(8, "target y");
      const uint16_t targetX = r.U16(10, "target x");
      const bool own = id == OwnManOrRoleId();
      const int32_t value = own ? r.I32(12, "value") : 0;
      if (Tqm_Man* man = MountedMan(id))
        if (man->X != targetX || man->Y != targetY) man->Leap(x, y, targetX, targetY);
      if (own && qm_Role1) qm_Role1->SetAttribute(27, value);
      break;
    }
    case 12: AddNote("马儿正在休息，需" + std::to_string(r.U8(0, "seconds")) + "秒才能领", 0); break;
    case 13:
      if (qm_Role1) qm_Role1->FMountTameness = r.U8(0, "tameness");
      else r.U8(0, "tameness");
      break;
    case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22:
      MiniGamesModule::Get().TakeSharkRecordMessage(sub, rest);
      break;
    case 50: {
      const int32_t coins = r.I32(0, "coins");
      if (qm_Role1) qm_Role1->FPlayCoins = static_cast<uint32_t>(coins);
      break;
    }
    case 51: {
      // Amusement coins offered in a player trade: the own or the partner's
      // number of the open trade's window, while the trade's offers are taken.
      const int32_t player = r.NonNegativeI32(0, "player id");
      const auto coins = static_cast<uint32_t>(r.NonNegativeI32(4, "coins"));
      if (!ItemsModule::Get().TradeOffersTaken()) break;
      TradeModule::Get().ShowPlayerTradeCoins(qm_Role1 && static_cast<uint32_t>(player) == qm_Role1->FCharacterId, coins);
      break;
    }
    case 52: {
      // The shark's three words are the mall's featured goods too.
      const std::array<uint16_t, 3> words = MiniGamesModule::Get().TakeSharkWords(rest);
      TradeModule::Get().SetFeaturedGoods(words);
      break;
    }
    case 53: {
      const uint16_t id = r.U16(0, "item id");
      const uint16_t word = r.U16(2, "item word");
      const uint8_t byte = r.U8(4, "item byte");
      if (qm_Role1) qm_Role1->AddItem(id, word, byte, 0);
      break;
    }
    default:
      // The shark windows and the shark race (23..40); 0, 1 and 41..49 carry nothing.
      if (sub >= 23 && sub <= 40) MiniGamesModule::Get().TakeSharkWindowMessage(sub, rest);
      break;
  }
  // The care window shows the record's values as they are now.
  MiniGamesModule::Get().SharkRecordChanged(sub);
}
