// Code 0xAD: the organisations' diplomacy family (the sub-code stays in the
// payload): the questions and answers of war, help, peace and alliance,
// the war news, and the merge sub-codes and the rank list, which go on to
// their handlers (handlers/org.cpp). Code 0xB4 sub-codes 1..9: the
// headquarters bids, the materials donation, the headquarters arrangement
// and the zone store.
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/building/mib_boxselectmenu.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_zonestoreform.h"
#include "features/building/mib_zoneworkform.h"
#include "features/lists/choice_lists.h"
#include "features/org/drel_itemform.h"
#include "features/org/drel_orgsnews.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "handlers/handlers.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "features/building/building_module.h"
#include "features/org/org_module.h"

namespace {

void DiplomacyQuestion(int32_t kind, const std::string& text) {
  AskOkCancel(kind, text, [](uint8_t answer, int32_t k) {
    if (qm_CommandForm) qm_CommandForm->AnswerDiplomacy(k, answer);
  });
}

// A diplomacy answer: "N A 我方<act>" when our organisation asked, else
// "我方 A N <act>".
void DiplomacyAnswerNote(bool weAsked, const std::string& name, const std::string& answer, const char* asked,
                         const char* answered) {
  AddNote(weAsked ? name + answer + asked : "我方" + answer + name + answered, 0);
}

std::string HqZoneName(uint8_t zone) { return std::string(gamedata::HqZoneNames[zone]); }

// The kinds the zone store leaves out on the headquarters yard maps.
bool HqYardSkipsKind(uint8_t kind) {
  return kind == 2 || kind == 12 || kind == 13 || kind == 42 || kind == 75 || kind == 76 || kind == 79 ||
         (kind >= 81 && kind <= 90);
}

}  // namespace

void OnOrgDiplomacy(HandlerContext& ctx, const std::string& payload) {
  const FieldReader r(payload, "organisation diplomacy (0xAD)");
  const uint8_t sub = r.U8(0, "sub-code");
  if ((sub >= 11 && sub <= 15) || sub == 17) {
    OnOrgMerge(ctx, payload);
    return;
  }
  if (sub == 16) {
    const std::string data = payload.substr(1);
    if (qm_SceneCtrl && qm_SceneCtrl->ChoiceListWaiting) {
      ShowChoiceList(0, 14, data);
      qm_SceneCtrl->ChoiceListWaiting = 0;
    } else {
      OnOrgRankList(ctx, data);
    }
    return;
  }
  if (sub == 10) return OpenOrgsNews(r.Rest(1, "war news"));
  const bool answered = (sub >= 4 && sub <= 7) || sub > 17;
  std::string answer;
  std::string name;
  if (answered) {
    answer = r.U8(1, "answer") == 1 ? "接受" : "不接受";
    name = std::string(r.Rest(2, "organisation name"));
  } else {
    name = std::string(r.Rest(1, "organisation name"));
  }
  Tqm_CommandForm* command = qm_CommandForm;
  if (command) command->DiplomacyName = name;
  const bool weAsked = command && command->DiplomacyFlag == 1;
  switch (sub) {
    case 1: DiplomacyQuestion(1, name + "向我方宣战，是否接受？"); break;
    case 2: DiplomacyQuestion(2, name + "向我方求援，是否接受？"); break;
    case 3: DiplomacyQuestion(3, name + "向我方谈和，是否接受？"); break;
    case 8: DiplomacyQuestion(4, name + "向我方要求结盟，是否接受？"); break;
    case 4: DiplomacyAnswerNote(weAsked, name, answer, "我方宣战", "宣战"); break;
    case 5: DiplomacyAnswerNote(weAsked, name, answer, "我方求援", "求援"); break;
    case 6: DiplomacyAnswerNote(weAsked, name, answer, "我方谈和", "谈和"); break;
    case 7: DiplomacyAnswerNote(weAsked, name, answer, "和我方结盟", "挡幅"); break;
    case 9: {
      const uint16_t own = qm_Role1 ? qm_Role1->GetOwnOrgId() : 0;
      if (qm_OrgManager && qm_OrgManager->IndexOfId(own) >= 0)
        AddNote(name + "与" + qm_OrgManager->NameOf(own) + "解除同盟", 0);
      break;
    }
    default: break;
  }
  if (weAsked) command->DiplomacyFlag = 2;
}

namespace {

// The building window opens (once) with the stock of each kind, and the
// zone's buildings become the working layer.
void ZoneWorkList(const FieldReader& r) {
  if (!BuildingModule::Get().ZoneWorkForm) {
    BuildingModule::Get().ZoneWorkForm = new TMib_ZoneWorkForm();
    BuildingModule::Get().ZoneWorkForm->SetVisible(true);
    if (qm_MenuHandler) qm_MenuHandler->AddForm(BuildingModule::Get().ZoneWorkForm);
  }
  for (size_t at = 2; at + 3 <= r.Size(); at += 3)
    if (KDraw) KDraw->SetKindStock(r.U8(at, "kind"), r.U16(at + 1, "stock"));
  if (KDraw) KDraw->BeginZoneFurnishing();
  if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 6) qm_SceneCtrl->SceneKind = 7;
  if (KDraw) KDraw->SelectKind(0);
  if (qm_Cursor) qm_Cursor->Reset();
}

}  // namespace

void OnHeadquarters(HandlerContext&, const std::string& payload) {
  const FieldReader r(payload, "headquarters (0xB4)");
  const uint8_t sub = r.U8(0, "sub-code");
  switch (sub) {
    case 1:
      return OpenOrgCompetePrice(r.U8(1, "headquarters"), r.Rest(2, "bids"));
    case 2: {
      const uint8_t zone = r.U8(1, "zone");
      if (zone < 1 || zone > 8) return;
      const uint8_t result = r.U8(2, "result");
      const int64_t price = BytesToInt64(r.Span(3, 8, "highest price"));
      return AddNote("竞标「" + HqZoneName(zone) + "」" + (result == 1 ? "成功" : "失败") + "，目前最高标价：" +
                         std::to_string(price),
                     0);
    }
    case 3: {
      const uint8_t zone = r.U8(1, "zone");
      if (zone < 1 || zone > 8) return;
      const int64_t price = BytesToInt64(r.Span(2, 8, "price"));
      return AddNote("组织竞标「" + HqZoneName(zone) + "」" + "被取代，退回标价钱：" + std::to_string(price), 0);
    }
    case 4:
      return OrgModule::Get().ShowItemStocks(r.Rest(1, "stocks"));
    case 5: {
      if (r.U8(1, "operation") == 1) return ZoneWorkList(r);
      if (r.U8(1, "operation") != 2) break;
      const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(r.I32(2, "player id")) : nullptr;
      if (!player) return;
      AddNote(player->GetName() + "正在布置总坛", 0);
      if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 6;
      return;
    }
    case 6: {
      const uint8_t op = r.U8(1, "operation");
      if (op == 1) return AddNote("布置总坛成功", 0);
      if (op == 2) {
        AddNote("布置总坛失败", 0);
        RequestZoneArrange();
      }
      return;
    }
    case 7: {
      const uint16_t map = r.U16(1, "map");
      const Tqm_Man* own = OwnMan();
      if (!own || own->MapNo != map) return;
      if (!BuildingModule::Get().ZoneStoreForm) {
        r.Span(3, 4, "zone store head");
        BuildingModule::Get().ZoneStoreForm = new TMib_ZoneStoreForm();
        BuildingModule::Get().ZoneStoreForm->SetVisible(true);
        const bool yard = map >= 9606 && map <= 9613;
        for (size_t at = 7; at + 5 <= r.Size(); at += 5) {
          const uint8_t kind = r.U8(at, "kind");
          if (yard && HqYardSkipsKind(kind)) continue;
          BuildingModule::Get().ZoneStoreForm->AddEntry(kind, r.U16(at + 1, "count"), r.U16(at + 3, "placed"));
        }
        if (qm_MenuHandler) qm_MenuHandler->AddForm(BuildingModule::Get().ZoneStoreForm);
      }
      BuildingModule::Get().ZoneStoreForm->Open();
      return;
    }
    case 8: {
      if (KDraw) KDraw->ClearZone();
      else if (BuildingModule::Get().MibKBuildingNPC)
        BuildingModule::Get().MibKBuildingNPC->ClearZone();
      for (size_t at = 1; at + 3 <= r.Size(); at += 3)
        PlaceZoneBuilding(r.U8(at, "kind"), r.U8(at + 1, "a cell"), r.U8(at + 2, "b cell"));
      if (KDraw) {
        KDraw->SetupZones();
        KDraw->RebuildBlockGrid();
      }
      return;
    }
    case 9:
      if (r.U8(2, "refused") == 1) return AddNote("你无权使用此柜", 0);
      if (!BuildingModule::Get().BoxSelectMenu) {
        BuildingModule::Get().BoxSelectMenu = new TMib_BoxSelectMenu();
        BuildingModule::Get().BoxSelectMenu->SetVisible(true);
        if (qm_MenuHandler) qm_MenuHandler->AddForm(BuildingModule::Get().BoxSelectMenu);
      }
      return;
    default: break;
  }
  // Sub-code 0 and the operations of sub-code 5 other than 1 and 2 carry no meaning.
  LogWarning("message 180 sub-code " + std::to_string(sub) + " without a meaning: ignored");
}
