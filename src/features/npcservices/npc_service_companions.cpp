// The services that look after the pet, the mercenary, the horse and the ship.
#include "features/npcservices/npc_service.h"
#include "features/npcservices/npc_service_parts.h"
#include "features/pets/pets_module.h"
#include "features/sea/sea_module.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/pet.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/travel.h"
#include "ui/qm_commandform.h"
#include "world/qm_man.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace npcsvc {

namespace {

constexpr const char* kNoPetLine = "目前无Q宝跟随,无法使用此指令";
constexpr const char* kPetsFullLine = "你目前拥有的Q宝已达最大数量,无法再雇用!";
constexpr const char* kPetWithPlayerLine = "身上已有一只Q宝,无法再购买,请先寄养";
constexpr const char* kNoMoneyLine = "银两不足,无法使用此功能";
constexpr const char* kPetTrainingLine = "Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行";

const Trf_Pet* OwnPet() {
  const Tqm_Man* own = Own();
  return own ? own->Pet : nullptr;
}

// The pet on the map is out on a trip or away training. A pet the role
// reports without a pet object on the map counts as not out.
bool PetOut() {
  const Trf_Pet* pet = OwnPet();
  return pet && (pet->Away != 0 || pet->Gone != 0);
}

// A pet follows the player: the role's current pet (slots in use may hold
// pets in care).
bool HasPet() { return qm_Role1 && qm_Role1->FPetIndex != 0; }

// The tests of codes 42, 45 and 46 after the first: a pet with the player,
// not out, money at least cost.
bool PetCareRefuses(const char* outLine, uint32_t cost) {
  if (!HasPet()) {
    Line(kNoPetLine);
    return true;
  }
  if (PetOut()) {
    Line(outLine);
    return true;
  }
  if (Money() < cost) {
    Line(kNoMoneyLine);
    return true;
  }
  return false;
}

// The pet kinds that cannot learn a profession: the owl and the bat.
bool OwlOrBat(uint32_t kind) { return kind == 52009 || kind == 52010; }

// The first tests of codes 79 and 80; true when refused.
bool PetStudyRefuses() {
  if (!OwnPet()) {
    Line(kNoPetLine);
    return true;
  }
  if (PetOut()) {
    Line("Q宝外出或修行去,无法使用此指令");
    return true;
  }
  if (!HasPet()) {
    Line(kNoPetLine);
    return true;
  }
  return false;
}

// The training test: growth and money at least the given, mood at least 50,
// fatigue below 200.
bool PetTrainingRefuses(uint32_t growth, uint32_t money) {
  const Tqm_Role& r = *qm_Role1;
  if (r.GetPetGrowth() < growth || Money() < money || r.GetPetMood() < 50 || r.GetPetFatigue() >= 200) {
    Line(kPetTrainingLine);
    return true;
  }
  return false;
}

bool PetService(int32_t code) {
  Tqm_MsgSender* s = qm_MsgSender;
  Tqm_Role* role = qm_Role1;
  if (!role) return code == 38 || code == 42 || code == 43 || code == 44 || code == 45 || code == 46 ||
                    code == 79 || code == 80;
  switch (code) {
    case 38: case 44:
      if (role->PetSlotsFull()) return Line(kPetsFullLine), true;
      if (HasPet()) return Line(kPetWithPlayerLine), true;
      if (code == 44) {
        if (s) SendPetBuy(*s, 2, 0);
      } else {
        PetsModule::Get().OpenPetStore();
      }
      return true;
    case 42: {
      const bool carries = role->GetPetMoney() > 0 || (NpcServiceHooks.PetCarriesItems && NpcServiceHooks.PetCarriesItems());
      if (carries) return Line("目前Q宝还有金钱或物品,无法寄养"), true;
      if (PetCareRefuses("目前Q宝外出,无法寄放Q宝", 1000)) return true;
      if (s) SendPetDeposit(*s);
      return true;
    }
    case 43: {
      bool inCare = false;
      for (const RolePetRec& p : role->FPets) inCare = inCare || p.State == 1;
      if (!inCare) return Line("目前无Q宝可供领取"), true;
      // The pet that follows the player is the current one (a slot in state
      // 1 is also what the first test asks for, so it cannot be the test).
      if (role->FPetIndex != 0) return Line("身上已有一只Q宝,无法再领取,请先寄养"), true;
      if (s) SendPetWithdraw(*s);
      return true;
    }
    case 45:
      if (!PetCareRefuses("目前Q宝外出,无法治疗", 500) && s) SendPetHeal(*s);
      return true;
    case 46:
      if (!PetCareRefuses("目前Q宝外出,无法休息", 100) && s) SendPetRest(*s);
      return true;
    case 79: {
      if (PetStudyRefuses()) return true;
      if (OwlOrBat(role->GetPetKind())) return Line("猫头鹰和蝙蝠不能开发职业技能"), true;
      const RolePetRec* pet = role->CurrentPet();
      if (pet && pet->ProfessionExp > 0) return Line("你的Q宝已开发过职业技能"), true;
      if (PetTrainingRefuses(30000, 30000)) return true;
      if (s) SendPetLifeSkill(*s, std::string(1, '\0'));
      return true;
    }
    case 80:
      if (PetStudyRefuses() || PetTrainingRefuses(5000, 3000)) return true;
      PetsModule::Get().OpenPetSkillChoice();
      return true;
    default:
      return false;
  }
}

bool MercenaryOrHorseService(int32_t code) {
  Tqm_MsgSender* s = qm_MsgSender;
  switch (code) {
    case 23: {
      const uint32_t id = qm_Role1 ? qm_Role1->GetMercenaryId() : 0;
      if (id == 0) return Line("目前无佣兵跟随,无法使用此指令"), true;
      if (s) SendReleaseMercenary(*s);
      return true;
    }
    case 24:
      PetsModule::Get().OpenMercenaryClaim();
      if (s) SendClaimListQuery(*s);
      return true;
    case 67: {
      const Tqm_Man* own = Own();
      if (own && own->Horse) return Line("已有马匹跟随"), true;
      if (s) SendFetchHorse(*s);
      return true;
    }
    case 68: {
      const Tqm_Man* own = Own();
      if (!own || !own->Horse) return Line("无马匹跟随"), true;
      if (own->Riding && s) SendRideHorse(*s, 2);
      if (s) SendStableHorse(*s);
      return true;
    }
    default:
      return false;
  }
}

// The ship services; the ship request ends the head action itself.
bool ShipService(int32_t code, Ending& ending) {
  switch (code) {
    case 59: case 60: case 61: {
      // Only with a ship out, and never on a ghost ship (kind 7); 61 first
      // opens the sea view around the ship, and only while it is closed.
      if (!SeaModule::Get().ShipOut() || SeaModule::Get().OwnShipIsGhost()) return true;
      if (code == 61 && !SeaModule::Get().StartSeaViewRain()) return true;
      if (qm_MsgSender) {
        SendBoatRequest(*qm_MsgSender, 50, std::string(1, static_cast<char>(code - 58)));
        ending = Ending::Ended;
      }
      return true;
    }
    case 62: {
      const Tqm_Man* own = Own();
      if (own && own->MapNo == 9857 && qm_CommandForm && qm_CommandForm->HqWarBlocked) return true;
      if (!SeaModule::Get().MarkShipRequestSent()) return true;
      if (qm_MsgSender) {
        SendBoatRequest(*qm_MsgSender, 19, {});
        ending = Ending::Ended;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool CompanionService(int32_t code, Ending& ending) {
  return PetService(code) || MercenaryOrHorseService(code) || ShipService(code, ending);
}

}  // namespace npcsvc
