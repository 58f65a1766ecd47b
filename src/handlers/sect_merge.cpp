// Code 188: the merge of two player-founded sects (invitation, consent,
// vote, completion), the wish lights, the number lottery's period and the
// jewel box.
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "features/bank/bank_module.h"
#include "features/bank/pelk_jewelbox.h"
#include "features/lists/list_answers.h"
#include "features/lottery/lottery_module.h"
#include "features/quiz/drel_guesslight.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/skills_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_memo.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "protocol/qm_gameset.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The sect's name, empty for an unknown sect or without the sects.
std::string MergeSectName(uint16_t id) { return FactionManager ? FactionManager->NameOf(id) : std::string(); }
bool MergeSectKnown(uint16_t id) { return FactionManager && FactionManager->FindSect(id); }

// The own player's record, or null.
Tqm_Player* OwnPlayerRecord() {
  const int64_t id = OwnManOrRoleId();
  return qm_PlayerManager && id >= 0 ? qm_PlayerManager->Find(static_cast<int32_t>(id)) : nullptr;
}

// Stores one wish: number 1..36 (outside raises), the player's name or
// "不在线上", the text; the own player's wish sets the own-wish flag.
void StoreWish(const FieldReader& r, size_t numberAt, int32_t id, uint8_t number, const std::string& text) {
  if (number < 1 || number > TPelk_WhishLightHandler::kWishCount) r.BadValue(numberAt, number, "wish number");
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  SkillsModule::Get().StoreWish(number, player ? player->GetName() : std::string("不在线上"), text,
                                id == OwnManOrRoleId());
}

}  // namespace

// Sub-code 67: i32 player id (not negative) of a sect leader who invites
// the own sect to merge; asked while the settings admit such invitations.
void OnSectMergeInvite(HandlerContext&, const std::string& rest) {
  if (qm_GameSet && !qm_GameSet->SectMergeInvites) return;
  const int32_t id = FieldReader(rest, "sect merge invitation (188/67)").NonNegativeI32(0, "player id");
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  if (!player) return;
  AskOkCancel(0, player->GetName() + "邀你合并门派",
              [](uint8_t answer, int32_t kind) { MergeInvitationAnswer(answer == 1, kind); });
}

// Sub-code 68: u16 sect id of the sect that agreed.
void OnSectMergeAgreed(HandlerContext&, const std::string& rest) {
  const uint16_t sect = FieldReader(rest, "sect merge consent (188/68)").U16(0, "sect id");
  if (!MergeSectKnown(sect)) return;
  ShowMessage((MergeSectName(sect) + "同意并派").substr(0, 28));
}

// Sub-code 70: u16 new sect id, u16 old sect id: the old sect is gone.
void OnSectMerged(HandlerContext&, const std::string& rest) {
  if (qm_Role1) qm_Role1->MergeVote = 0;
  const FieldReader r(rest, "sect merged (188/70)");
  const uint16_t newSect = r.U16(0, "new sect id");
  const uint16_t oldSect = r.U16(2, "old sect id");
  if (Tqm_Player* own = OwnPlayerRecord()) {
    if (own->Sect == oldSect) own->Sect = newSect;
    own->SetSectName(MergeSectName(own->Sect));
  }
  if (FactionManager) FactionManager->Delete(oldSect);
}

// Sub-code 71: the sect's store holds too much to be merged.
void OnSectStoreTooFull(HandlerContext&, const std::string&) { AddNote("门派仓库的东西太多,无法被并", 0); }

// Sub-code 72: u16 sect id the own sect is to join; the members vote.
void OnSectMergeVote(HandlerContext&, const std::string& rest) {
  if (qm_Role1) qm_Role1->MergeVote = 1;
  const uint16_t sect = FieldReader(rest, "sect merge vote (188/72)").U16(0, "sect id");
  if (!MergeSectKnown(sect)) return;
  const Tqm_Player* own = OwnPlayerRecord();
  ShowMessage((own ? own->GetSectName() : std::string()) + "将并入" + MergeSectName(sect) + " 请去投票吧");
}

// Sub-code 73: u16 sect id the leader agreed to join.
void OnSectMergeLeaderAgreed(HandlerContext&, const std::string& rest) {
  const uint16_t sect = FieldReader(rest, "sect merge leader (188/73)").U16(0, "sect id");
  AddNote("门主同意将" + MergeSectName(sect) + "并入", 0);
}

// Sub-code 74: i32 player id (not negative), u8 wish number, the wish text.
void OnWish(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "wish (188/74)");
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t number = r.U8(4, "wish number");
  StoreWish(r, 4, id, number, std::string(r.Rest(5, "wish text")));
}

// Sub-code 75: records {i32 player id, u8 wish number, u8 length, text} to
// the end.
void OnWishList(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "wishes (188/75)");
  while (r.Remaining() > 0) {
    const int32_t id = r.NextI32("player id");
    const size_t numberAt = r.Position();
    const uint8_t number = r.NextU8("wish number");
    const uint8_t length = r.NextU8("text length");
    const std::string text(r.NextBytes(length, "wish text"));
    StoreWish(r, numberAt, id, number, text);
  }
}

// Sub-code 76: u8 mode; the wish editor opens, modal.
void OnWishEdit(HandlerContext&, const std::string& rest) {
  const uint8_t mode = FieldReader(rest, "wish editor (188/76)").U8(0, "mode");
  SkillsModule::Get().OpenWishEditor(mode);
}

// Sub-code 77: u8 mode: 1 lights the wishes, 2 ends the lantern riddles
// (kept by their own feature), others light them anew.
void OnWishLights(HandlerContext&, const std::string& rest) {
  const uint8_t mode = FieldReader(rest, "wish lights (188/77)").U8(0, "mode");
  // Mode 2 also ends the lantern riddles.
  if (mode == 2) return CloseGuessLights();
  SkillsModule::Get().LightWishes(mode);
}

// Sub-code 78: u16 the number lottery's current period.
void OnLotteryPeriod(HandlerContext&, const std::string& rest) {
  LotteryModule::Get().TakeLotteryPeriod(FieldReader(rest, "lottery period (188/78)").U16(0, "period"));
}

// Sub-code 79: the jewel box opens with its contents (3-byte records: u16
// item id, u8 count; a trailing partial record is ignored); a second opening
// while it is open is ignored.
void OnJewelBoxOpen(HandlerContext&, const std::string& rest) {
  if (BankModule::Get().IsJewelBoxOpen()) return;
  FieldReader r(rest, "jewel box list");
  std::vector<JewelBoxRecord> records;
  while (r.Remaining() >= 3) {
    JewelBoxRecord& rec = records.emplace_back();
    rec.ItemId = r.NextU16("item id");
    rec.Count = r.NextU8("count");
  }
  BankModule::Get().OpenJewelBox(records);
}

namespace {

// Sub-codes 80 and 81: u16 item id, u8 count; the line, then the box closes.
void JewelBoxDone(const std::string& rest, const char* what, const char* done) {
  const FieldReader r(rest, what);
  const uint16_t item = r.U16(0, "item id");
  const uint8_t count = r.U8(2, "count");
  const uint16_t index = gamedata::ItemIndexOfId(item);
  if (index > 30000) r.BadValue(0, index, "item index");
  AddNote(std::string(done) + std::to_string(count) + "聋" + gamedata::ItemRecords[index].Name(), 0);
  BankModule::Get().CloseJewelBox();
}

}  // namespace

void OnJewelBoxPlaced(HandlerContext&, const std::string& rest) { JewelBoxDone(rest, "jewel box placed (188/80)", "已成功放置"); }
void OnJewelBoxTaken(HandlerContext&, const std::string& rest) { JewelBoxDone(rest, "jewel box taken (188/81)", "已成功提领"); }
