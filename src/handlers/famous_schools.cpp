// Code 50, sub-codes 31..46: the famous-schools battle. The match list, the
// battle window of the own match (opening, joining, the camps' members, the
// field, closing), the battle companions and the values the battle keeps on
// the own role. The windows are those of the competitions; a message for a
// battle window that is not open changes nothing. Opening a match, or the
// own player joining one, clears the items of the quick-use pages.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/competitions/zor_famousfight.h"
#include "features/items/item_rules.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "features/competitions/competitions_module.h"

namespace {

// The name of a character on the current map; "" for one elsewhere.
std::string FamousName(int32_t id) {
  const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  return man ? man->Name : std::string();
}

int32_t FamousOwnId() { return static_cast<int32_t>(OwnManOrRoleId()); }

// A join button out of sight: hidden and without an area.
void PutAwayButton(Tqm_Button* b) {
  if (!b) return;
  b->SetVisible(false);
  b->SetBounds(0, 0, 0, 0);
}

}  // namespace

void OnFamousSchoolsMessage(HandlerContext&, uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "famous-schools battle (50/31..44)");
  switch (sub) {
    case 31:  // the match list, only when its window is not open
      if (CompetitionsModule::Get().SelFamousFightNum) return;
      EnsureManagedForm(CompetitionsModule::Get().SelFamousFightNum);
      CompetitionsModule::Get().SelFamousFightNum->LoadMatches(rest);
      return;
    case 32: {  // the result of opening a match
      const uint8_t result = r.NextU8("result");
      if (result == 1) {
        if (CompetitionsModule::Get().FamousFight) return;
        AddNote("名门之战成功开启", 0);
        EnsureManagedForm(CompetitionsModule::Get().FamousFight);
        CompetitionsModule::Get().FamousFight->OpenerId = FamousOwnId();
        CompetitionsModule::Get().FamousFight->MatchNumber = r.NextU8("match number");
        CompetitionsModule::Get().FamousFight->Countdown = r.NextU16("countdown");
        CompetitionsModule::Get().FamousFight->OpenedTime = qm_NowTime;
        CompetitionsModule::Get().FamousFight->Show();
        ItemUnit::PurgeShortcutPages();
      } else if (result == 2) {
        AddNote("名门之战场次已满", 0);
      } else if (result == 3) {
        AddNote("不合法", 0);
      }
      return;
    }
    case 33: {  // joining a match
      if (CompetitionsModule::Get().FamousFight) return;
      AddNote("请选择欲加入的阵营", 0);
      EnsureManagedForm(CompetitionsModule::Get().FamousFight);
      CompetitionsModule::Get().FamousFight->MatchNumber = r.NextU8("match number");
      CompetitionsModule::Get().FamousFight->OpenedTime = qm_NowTime;
      CompetitionsModule::Get().FamousFight->Countdown = r.NextU16("countdown");
      // A cut entry, a negative id or a camp outside 1..3 ends the list.
      while (r.Remaining() >= 5) {
        const int32_t id = r.NextI32("member id");
        const uint8_t camp = r.NextU8("camp");
        if (id < 0 || camp < 1 || camp > 3) break;
        CompetitionsModule::Get().FamousFight->AddMember(camp, id, FamousName(id));
      }
      CompetitionsModule::Get().FamousFight->Show();
      return;
    }
    case 34: {  // the result of joining
      if (!CompetitionsModule::Get().FamousFight) return;
      const uint8_t result = r.U8(0, "result");
      if (result == 1) {
        const int32_t id = r.I32(1, "member id");
        const uint8_t camp = r.U8(5, "camp");
        if (id < 0 || camp < 1 || camp > 3) return;
        const int slot = CompetitionsModule::Get().FamousFight->AddMember(camp, id, FamousName(id));
        if (slot > 0) {
          const auto& member = CompetitionsModule::Get().FamousFight->Camps[camp][static_cast<size_t>(slot)];
          AddNote(member.Name + "已加入", 0);
        }
        if (id == FamousOwnId()) {
          for (int c = 1; c <= 3; ++c) {
            if (c != camp) PutAwayButton(CompetitionsModule::Get().FamousFight->Choices[static_cast<size_t>(c - 1)]);
          }
          PutAwayButton(CompetitionsModule::Get().FamousFight->JoinButton);
          ItemUnit::PurgeShortcutPages();
        }
      } else if (result == 2) {
        AddNote("此阵营人数已满", 0);
      } else if (result == 3) {
        AddNote("此场次已开战", 0);
      }
      return;
    }
    case 35: {  // a member left
      const int32_t id = r.I32(0, "member id");
      if (!CompetitionsModule::Get().FamousFight) return;
      for (int c = 1; c <= Tzor_FamousFight::kCamps; ++c) {
        for (int s = 1; s <= Tzor_FamousFight::kCampSlots; ++s) {
          auto& m = CompetitionsModule::Get().FamousFight->Camps[static_cast<size_t>(c)][static_cast<size_t>(s)];
          if (m.Id != id) continue;
          AddNote(m.Name + "已离开", 0);
          m = {};
          break;
        }
      }
      return;
    }
    case 36: {  // the field changed
      const uint16_t field = r.U16(0, "field code");
      if (!CompetitionsModule::Get().FamousFight) return;
      if (field == 1750) {
        AddNote("开启人将战场变更为三叉林", 0);
        CompetitionsModule::Get().FamousFight->Field = 1;
      } else if (field == 1751) {
        AddNote("开启人将战场变更为冰 原", 0);
        CompetitionsModule::Get().FamousFight->Field = 2;
      }
      return;
    }
    case 37:  // the match closed
      AddNote("场次关闭", 0);
      // The normal close: the opener's cancel or a member's leave goes out.
      if (CompetitionsModule::Get().FamousFight) CompetitionsModule::Get().FamousFight->Close();
      return;
    case 38: {  // the battle companions
      while (r.Remaining() > 0) {
        const int32_t id = r.NextI32("companion id");
        const uint16_t value = r.NextU16("companion value");
        if (!qm_Role1) continue;
        auto& list = qm_Role1->BattleCompanions;
        Tqm_Role::BattleCompanion* entry = nullptr;
        for (size_t i = 1; i < list.size() && !entry; ++i) {
          if (list[i].Id == id) entry = &list[i];
        }
        for (size_t i = 1; i < list.size() && !entry; ++i) {
          if (list[i].Id == 0) entry = &list[i];
        }
        if (!entry) continue;
        entry->Id = id;
        entry->Value = value;
        if (const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr)
          entry->Name = man->Name;
      }
      return;
    }
    case 39: {
      const uint16_t balance = r.U16(0, "spoils balance");
      if (qm_Role1) qm_Role1->SpoilsBalance = balance;
      return;
    }
    case 40: {
      const int32_t id = r.I32(0, "character id");
      if (ManManager && ManManager->FindMan(static_cast<uint32_t>(id))) AddNote(FamousName(id) + "离开战斗", 0);
      return;
    }
    case 41:
      AddNote("人数不足，或不合理", 0);
      return;
    case 42:
      if (qm_Role1) qm_Role1->CommandTimingFlag = 1;
      return;
    case 43: {
      std::array<uint8_t, 6> values{};
      for (size_t i = 1; i <= 5; ++i) values[i] = r.NextU8("special-art value");
      if (qm_Role1) qm_Role1->SpecialArtValues = values;
      return;
    }
    case 44: {
      const uint16_t left = r.U16(0, "special-art points left");
      if (qm_Role1) qm_Role1->SpecialArtPointsLeft = left;
      return;
    }
    default:
      return;
  }
}

// Sub-code 46: u8 result: 1 the battle is full, 2 it has begun.
void OnSchoolsBattleFull(HandlerContext&, const std::string& rest) {
  const uint8_t result = FieldReader(rest, "schools battle entry (50/46)").U8(0, "result");
  if (result == 1) AddNote("此战役上限人数已满", 0);
  else if (result == 2) AddNote("此场次已开战", 0);
}
