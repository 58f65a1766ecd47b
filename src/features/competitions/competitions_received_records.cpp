// Code 50, sub-codes 72..130: the prize lists of the local choice list, the
// result lines of an attribute setting, the tournament menu's pages, the
// role's deletion notice and the light-shadow effects of characters.
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_netcommon_read.h"
#include "features/competitions/competitions_module.h"
#include "features/competitions/competitions_received.h"
#include "features/lists/lists_module.h"
#include "graphics/qm_menuhandler.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/flashpic.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

// 72: the prize list (1), or why there is none.
void OnPrizeList(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "prize list (50/72)").U8(0, "result");
  if (result == 1) ListsModule::Get().ShowChoiceList(0, 26, "");
  else if (result == 2) AddNote("资格不符", 0);
  else if (result == 3) AddNote("已领过奖品..", 0);
}

// 78: the result of an attribute setting.
void OnAttributeSetResult(const std::string& rest) {
  static constexpr const char* kAttributeResults[7] = {
      nullptr, "设定成功", "属性点数已满", "属性种类已满", "属性点数不足", "属性点数相斥", "合成失败"};
  const uint8_t result = FieldReader(rest, "attribute setting (50/78)").U8(0, "result");
  if (result >= 1 && result <= 6) AddNote(kAttributeResults[result], 0);
}

// 94, 100: local choice lists 13 and 16 with the payload as their text.
void OnLocalChoiceList94(const std::string& rest) { ListsModule::Get().ShowChoiceList(0, 13, rest); }
void OnLocalChoiceList100(const std::string& rest) { ListsModule::Get().ShowChoiceList(0, 16, rest); }

// 86: a page of the tournament menu: the kind (1 next opponent, 2 the last
// eight, 3 past results) and its content. A kind of 5 or more names no mode
// and is ignored.
void OnTournamentPopupPages(const std::string& rest) {
  FieldReader r(rest, "tournament page (50/86)");
  const uint8_t kind = r.U8(0, "kind");
  if (kind >= 5) return;
  CompetitionsModule::Get().LoadContestPopPage(kind, std::string(r.Rest(1, "page")));
}

// 123: when the own role will be deleted (a date-time, 0 none): a date shows
// the deletion notice with its cancel row.
void OnDeletionDate(const std::string& rest) {
  const double date = FieldReader(rest, "deletion date (50/123)").F64(0, "deletion date");
  ListsModule::Get().ShowDeletionNotice(date);
}

// 130: u8 kind (0: nothing), i32 character id, then by kind: 1 three
// pairs (u16 effect, i32 value; effect 0 skipped), 2 an effect gained,
// 3 an effect removed (u16 effect), 4 an effect set without a line (u16
// effect, i32 value); effect 0 ends. The value is the effect's seconds. A
// character not on the map is passed over; the own character is told of
// effects gained and removed that have a record.
//
// The layout relies on zero past the end (a field the server leaves off
// reads as 0, a kind-2 or kind-4 message without its value sets the effect
// with value 0), so it is read with the lenient message reader.
void OnLightShadowEffects(const std::string& rest) {
  TNetCommon_Read r;
  r.SetData(rest, 1);
  const uint8_t kind = r.ReadByte();
  if (kind == 0 || kind > 4) return;
  const int32_t id = r.ReadInt();
  Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  const bool own = man && man == OwnMan();
  const auto told = [own](uint16_t effect, bool done, const char* head) {
    const FlashPicRec* rec = FlashPicManager ? FlashPicManager->FindRecord(effect) : nullptr;
    if (own && done && rec) AddNote(head + rec->ArchiveName + "]", 0);
  };
  if (kind == 1) {
    std::array<std::pair<uint16_t, int32_t>, 3> pairs{};
    for (auto& [effect, value] : pairs) {
      effect = r.ReadWord();
      value = r.ReadInt();
    }
    if (!man) return;
    for (const auto& [effect, value] : pairs)
      if (effect > 0) man->StartFlashPic(effect, value);
    return;
  }
  const uint16_t effect = r.ReadWord();
  if (effect == 0) return;
  if (kind == 3) {
    if (man) told(effect, man->ClearFlashPic(effect), "你已删除光影[");
    return;
  }
  const int32_t value = r.ReadInt();
  if (!man) return;
  const bool set = man->StartFlashPic(effect, value);
  if (kind == 2) told(effect, set, "恭喜你！获得光影[");
}
