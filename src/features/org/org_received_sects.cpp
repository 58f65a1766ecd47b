// Code 191, the player-founded sects: the founding announcement and the
// answers that open the sect windows (rules, status and members, feature
// points, records), and the founding's support and name.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/org/org_module.h"
#include "features/org/org_received.h"
#include "features/org/org_received_answers.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/group.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// A character takes a sect (0: leaves it): its player record keeps the
// number and the name, and its man in view the number, by which the line
// over its head shows the sect.
void TakeSect(int32_t id, uint16_t sect, const std::string& name) {
  if (Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr) {
    p->Sect = sect;
    p->SetSectName(name);
  }
  if (Tqm_Man* man = ManManager && id > 0 ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr)
    man->SchoolNo = sect;
}

}  // namespace

// Sub-code 1: i32 founder, u16 sect, u8 founding template, the sect's name.
void OnSectFounded(const std::string& rest) {
  const FieldReader r(rest, "sect founded (191/1)");
  const int32_t founder = r.I32(0, "founder");
  const uint16_t sect = r.U16(4, "sect");
  const uint8_t mode = r.U8(6, "template");
  const std::string name(r.Rest(7, "sect name"));
  if (FactionManager) {
    if (Tqm_Faction* f = FactionManager->FindSect(sect)) {
      f->Head = static_cast<uint32_t>(founder);
      f->Name = name.substr(0, 20);
    } else {
      FactionManager->AddFaction(sect, static_cast<uint32_t>(founder), name);
    }
  }
  TakeSect(founder, sect, name);
  Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(founder) : nullptr;
  if (founder == OwnManOrRoleId()) {
    if (qm_Role1) qm_Role1->SetAttribute(60, qm_Role1->FMoney < 5000000 ? 0 : qm_Role1->FMoney - 5000000);
    OrgModule::Get().OpenSectFeatures(mode, std::string_view());
    return;
  }
  AddNote(player ? "恭贺" + player->GetName() + "创立了「" + name + "」门派" : std::string(), 0);
}

// Sub-code 6: the rules block; edit mode for the head of the own sect.
void OnSectRules(const std::string& rest) {
  // A second answer replaces the open window.
  OrgModule::Get().ShowSectRules(rest);
}

// Sub-code 7: the status answer. While the sect command window waits for a
// merger check, the status decides the merger; otherwise the member window
// opens (when none is open), for the head in its assignment mode when he
// asked from the head's page.
void OnSectStatus(const std::string& rest) {
  OrgModule::Get().ShowSectStatus(rest);
}

// Sub-code 20: the feature points and values.
void OnSectFeatures(const std::string& rest) { OrgModule::Get().OpenSectFeatures(0, rest); }

// Sub-code 27: the sect's notes.
void OnSectRecords(const std::string& rest) {
  OrgModule::Get().ShowSectRecords(rest);
}

// ---- the sect's affairs: notes, leaders, votes, members ---------------------------

namespace {

// The name of a player in view; empty otherwise.
std::string SectPlayerName(int32_t id) {
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return p ? p->GetName() : std::string();
}
bool SectPlayerInView(int32_t id) { return qm_PlayerManager && qm_PlayerManager->Find(id); }
std::string SectNameOf(uint16_t sect) { return FactionManager ? FactionManager->NameOf(sect) : std::string(); }
bool SectKnown(uint16_t sect) { return FactionManager && FactionManager->FindSect(sect); }
void SectLine(const std::string& text) { AddNote(text, 0); }
bool IsOwnCharacter(int32_t id) { return id == OwnManOrRoleId(); }

}  // namespace

// Sub-codes 2..5: punishments carried out, a punishment of the own player,
// the head's place handed over, a post's command granted or taken.
void OnSectFounding(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "sect message (191/2..5)");
  switch (sub) {
    case 2: return SectLine("系统已经处罚" + std::to_string(r.U16(0, "count")) + "人");
    case 3: {
      static constexpr std::array<const char*, 4> kKinds{"", "掌门人处罚你「闽菏夯」，处罚",
                                                         "掌门人处罚你「无法学习武功」，处罚",
                                                         "掌门人处罚你「无法使用门频」，处罚"};
      const uint8_t kind = r.U8(0, "kind");
      const uint8_t points = r.U8(1, "points");
      const std::string text =
          kind >= 1 && kind <= 3 ? kKinds[kind] + std::to_string(points) + "分" : std::string();
      AddTalkLine("门派公告: " + text, 11, -1, false);
      return;
    }
    case 4: {
      const int32_t oldHead = r.I32(0, "old head");
      const int32_t newHead = r.I32(4, "new head");
      const uint16_t sect = r.U16(8, "sect");
      if (Tqm_Faction* f = FactionManager ? FactionManager->FindSect(sect) : nullptr)
        f->Head = static_cast<uint32_t>(newHead);
      if (sect == OrgModule::Get().OwnSectId())
        SectLine(SectPlayerName(oldHead) + "将掌门位置让给" + SectPlayerName(newHead));
      return;
    }
    case 5: {
      const int32_t player = r.I32(0, "player");
      const uint8_t command = r.U8(4, "command");
      const uint8_t on = r.U8(5, "granted");
      const std::string name = command >= 1 && command <= 4 ? OrgModule::Get().SectCommandName(13 + command) : "";
      SectLine(SectPlayerName(player) + (on == 1 ? "被授权使用指令「" : "被取消使用指令「") + name + "_");
      return;
    }
    default: return;
  }
}

// Sub-codes 10..16: joining, titles, pardons, sect mail, the sect store.
void OnSectAffairs(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "sect message (191/10..16)");
  switch (sub) {
    case 10: {
      const int32_t id = r.I32(0, "player");
      const uint16_t sect = r.U16(4, "sect");
      // A sect not in the table changes the player's record only: his man in
      // view keeps the sect it shows.
      if (sect == 0 || SectKnown(sect)) {
        TakeSect(id, sect, sect == 0 ? std::string() : SectNameOf(sect));
      } else if (Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr) {
        p->Sect = sect;
        p->SetSectName(std::string());
      }
      if (!IsOwnCharacter(id)) return;
      if (qm_Role1) qm_Role1->SetOwnSchool(sect);
      if (FactionManager) FactionManager->ApprenticeFlag = sect != 0 ? 1 : 0;
      if (sect != 0) SectLine(SectPlayerName(id) + "已经成为" + SectNameOf(sect) + "门派");
      return;
    }
    case 11: case 12: {
      const int32_t id = r.I32(0, "player");
      const std::string title(r.Rest(4, "title"));
      Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
      if (!p) return;
      if (sub == 12) return SectLine(p->GetName() + "改掉你的门派封号为" + title);
      p->SetSectTitle(title);
      if (p->Sect == OrgModule::Get().OwnSectId() && OrgModule::Get().OwnIsSectHead())
        SectLine(p->GetName() + "的门派封号已成功改变成" + title);
      return;
    }
    case 13: {
      const int32_t id = r.I32(0, "player");
      if (SectPlayerInView(id)) SectLine(SectPlayerName(id) + "特赦你的门派处罚");
      return;
    }
    case 14:
      return SectLine("门派尚余金钱：" + std::to_string(r.I32(0, "money")) + "，成功寄发" +
                      std::to_string(r.U16(4, "letters")) + "封");
    case 15: case 16: {
      const uint16_t item = r.U16(0, "item");
      const uint16_t word = r.U16(2, "item word");
      const uint8_t itemByte = r.U8(4, "item byte");
      const uint16_t count = r.U16(5, "count");
      if (sub == 16) {
        if (qm_Role1)
          for (uint16_t i = 0; i < count; ++i) qm_Role1->AddItem(item, word, itemByte, 0);
        return;
      }
      const int32_t money = r.I32(7, "money");
      if (qm_Role1) qm_Role1->RemoveItemCount(item, word, itemByte, 0, count);
      AddTalkLine("你的" + gamedata::ItemNameOfId(item) + "成功存入" + "_" + "门派尚余金钱：" +
                      std::to_string(money),
                  10, -1, false);
      return;
    }
    default: return;
  }
}

// Sub-codes 18 and 19: the feature values set, a vote to recall the head.
void OnSectAffairs18(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "sect message (191/18..19)");
  if (sub == 18) return SectLine(r.U8(0, "result") == 1 ? "设定门派特色值成功" : "设定门派特色值失败");
  const uint16_t votes = r.U16(0, "votes");
  const uint8_t result = r.U8(2, "result");
  if (result == 1) SectLine("投票成功，目前掌门的罢免票数：" + std::to_string(votes));
  else if (result == 2) SectLine("已经投过");
}

// Sub-codes 21..23: a head recalled or a sect dissolved, the own sect, a
// punishment of the own player.
void OnSectAffairs21(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "sect message (191/21..23)");
  switch (sub) {
    case 21: {
      const uint16_t sect = r.U16(0, "sect");
      const uint8_t reason = r.U8(2, "reason");
      if (reason == 6 && FactionManager && qm_PlayerManager) {
        const int64_t head = FactionManager->HeadOf(sect);
        if (head > 0) qm_PlayerManager->ClearSect(static_cast<int32_t>(head), 0);
      }
      if ((reason == 1 || reason == 6) && FactionManager) FactionManager->ClearHead(sect);
      const bool own = sect == OrgModule::Get().OwnSectId();
      if (own) {
        static constexpr std::array<const char*, 6> kReasons{
            "", "掌门人被罢免成功", "门派被解散，因为门派缴不出钱", "门派被解散，因为门下无弟子",
            "门派被解散，因为门派持续现实1个月未满10人", "门派解散(server)"};
        SectLine(reason >= 1 && reason <= 5 ? kReasons[reason] : "");
        if (reason != 1 && reason != 6) {
          const int64_t id = OwnManOrRoleId();
          if (id >= 0) TakeSect(static_cast<int32_t>(id), 0, std::string());
          if (qm_Role1) qm_Role1->SetOwnSchool(0);
        }
      }
      if (reason != 1 && reason != 6 && FactionManager) FactionManager->Delete(sect);
      return;
    }
    case 22: {
      const uint16_t sect = r.U16(0, "sect");
      if (!SectKnown(sect)) return;
      const int64_t id = OwnManOrRoleId();
      if (id >= 0) TakeSect(static_cast<int32_t>(id), sect, SectNameOf(sect));
      if (qm_Role1) qm_Role1->SetOwnSchool(sect);
      return;
    }
    case 23: {
      static constexpr std::array<const char*, 6> kSubjects{"", "PK 值", "同门相残", "不准吃荤", "煞气", "善恶值"};
      const uint8_t kind = r.U8(0, "kind");
      const uint8_t minutes = r.U8(1, "minutes");
      SectLine(std::string("你被门派以违反规定处罚") + (kind >= 1 && kind <= 5 ? kSubjects[kind] : "") + "，尚余" +
               std::to_string(minutes) + "分钟");
      return;
    }
    default: return;
  }
}

// Sub-codes 25 and 26: the sect's money, the sect fee.
void OnSectAffairs25(uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "sect message (191/25..26)");
  if (sub == 25) return SectLine("门派尚余金钱：" + std::to_string(r.I32(0, "money")));
  if (rest.empty()) return;
  const uint8_t result = r.U8(0, "result");
  if (result == 1) SectLine("扣缴门派费成功");
  else if (result == 2) SectLine("目前门派经费不足扣缴，请尽快汇款" + std::to_string(r.I32(1, "amount")) + "钱补足");
}

// Sub-codes 28..42: warnings, expulsion votes, nominations, the state bytes,
// the founding votes and titles.
void OnSectAffairs28(HandlerContext& ctx, uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "sect message (191/28..42)");
  switch (sub) {
    case 28: {
      const uint8_t n = r.U8(0, "letters");
      return SectLine(std::string(r.Rest(1, "name")) + "已经收到" + std::to_string(n) + "封警告函");
    }
    case 29: return SectLine(std::string(r.Rest(4, "name")) + "已经被门派师辈们公投开除");
    case 30: return SectLine("刚刚警告" + rest + "失败，因为一天内不能同时发二封警告函给同一人");
    case 31: {
      const int32_t id = r.I32(0, "player");
      const uint8_t votes = r.U8(4, "votes");
      if (r.U8(5, "result") != 1) return SectLine("推举失败");
      if (SectPlayerInView(id)) SectLine("推举" + SectPlayerName(id) + "当掌门，其得票数：" + std::to_string(votes));
      return;
    }
    case 32: {
      const int32_t id = r.I32(0, "player");
      const uint8_t votes = r.U8(4, "votes");
      if (SectPlayerInView(id)) SectLine(SectPlayerName(id) + "推举你当掌门，目前得票数：" + std::to_string(votes));
      return;
    }
    case 33: return SectLine("目前推举票数：" + std::to_string(r.U8(0, "votes")));
    case 34: {
      const int32_t id = r.I32(0, "player");
      const uint16_t sect = r.U16(4, "sect");
      if (Tqm_Faction* f = FactionManager ? FactionManager->FindSect(sect) : nullptr) f->Head = static_cast<uint32_t>(id);
      if (SectPlayerInView(id)) SectLine("恭贺" + SectPlayerName(id) + "接掌" + SectNameOf(sect) + "门派");
      return;
    }
    case 35: {
      const int32_t id = r.I32(0, "player");
      const uint16_t sect = r.U16(4, "sect");
      if (SectPlayerInView(id) && SectKnown(sect)) SectLine(SectPlayerName(id) + "正式加入" + SectNameOf(sect) + "门派");
      if (IsOwnCharacter(id) && FactionManager) FactionManager->ApprenticeFlag = 0;
      return;
    }
    case 36: {
      const uint8_t trainee = r.U8(0, "trainee flag");
      const uint8_t founded = r.U8(1, "founded flag");
      const uint8_t third = r.U8(2, "third sect state");
      const uint8_t roleState = r.U8(3, "role state");
      if (FactionManager) {
        FactionManager->ApprenticeFlag = trainee;
        FactionManager->FoundedBefore = founded;
        FactionManager->SectStateC = third;
        FactionManager->RoleSectState = roleState;
      }
      return;
    }
    case 37: {
      const uint8_t n = r.U8(0, "count");
      if (qm_Role1) qm_Role1->RemoveItemsById(58137, 0, n);
      return SectLine("掌门已经取消对你的警告");
    }
    case 39: {
      const uint16_t votes = r.U16(0, "votes");
      if (votes < 10) return SectLine("同意你的票数不足，无法创派");
      SectLine("同意你的票数有" + std::to_string(votes) + "票，恭喜你可以创派了");
      // The name is cut to 8 bytes while typed; the answer sets 16 again.
      AskSectName(ctx);
      if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(8);
      return;
    }
    case 40: case 41: {
      const int32_t id = r.I32(0, "player");
      const uint16_t votes = r.U16(sub == 40 ? 4 : 5, "votes");
      if (!SectPlayerInView(id)) return;
      SectLine(SectPlayerName(id) + (sub == 40 ? "目前累积票数：" : "同意你创派，目前累积票数：") + std::to_string(votes));
      return;
    }
    case 42: {
      const int32_t id = r.I32(0, "player");
      const std::string title(r.Rest(4, "title"));
      if (Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr) p->SetSectTitle(title);
      return;
    }
    case 38: {
      const int32_t id = r.I32(0, "player");
      if (!SectPlayerInView(id) || !DrelOKCancelForm) return;
      DrelOKCancelForm->Ask(id, SectPlayerName(id) + "要求你要不要支持创派", 60,
                            [&ctx](uint8_t answer, int32_t asker) { OnFoundSupportAnswer(ctx, answer == 1, asker); });
      // The question's seconds are shown while it waits.
      DrelOKCancelForm->CountdownShown = 1;
      return;
    }
    default: return;
  }
}

// Sub-codes 44..47: expulsion votes, members expelled, the posts' holders,
// donations.
void OnSectAffairs44(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "sect message (191/44..47)");
  switch (sub) {
    case 44: return SectLine(r.U8(4, "result") == 1 ? "投同意开除票成功" : "投同意开除票失败");
    case 45: {
      // Every entry is read before any is applied.
      std::vector<std::pair<int32_t, std::string>> expelled;
      while (r.Remaining() > 0) {
        const int32_t id = r.NextI32("player");
        const uint8_t n = r.NextU8("name length");
        expelled.emplace_back(id, std::string(r.NextBytes(n, "name")));
      }
      for (const auto& [id, name] : expelled) {
        TakeSect(id, 0, std::string());
        SectLine(name + "已经被门派开除");
      }
      return;
    }
    case 46: {
      for (int slot = 1; slot <= 8 && r.Remaining() >= 4; ++slot)
        if (FactionManager) FactionManager->SetPostHolder(slot, r.NextI32("holder"));
      return;
    }
    case 47: {
      const int32_t id = r.I32(0, "player");
      const int32_t money = r.I32(4, "money");
      if (SectPlayerInView(id)) SectLine(SectPlayerName(id) + "捐给门派" + std::to_string(money) + "钱两");
      return;
    }
    default: return;
  }
}

// Sub-code 50: the sect titles of players, 13-byte records (i32 player, a
// title of at most 8 bytes with its length byte); a partial record at the
// end is left out. Sub-code 51: the own role's sect state byte.
void OnSectAffairs50(uint8_t sub, const std::string& rest) {
  FieldReader r(rest, "sect message (191/50..51)");
  if (sub == 51) {
    const uint8_t state = r.U8(0, "role state");
    if (FactionManager) FactionManager->RoleSectState = state;
    return;
  }
  std::vector<std::pair<int32_t, std::string>> titles;
  while (r.Remaining() >= 13) {
    const int32_t id = r.NextI32("player");
    titles.emplace_back(id, r.NextShort(8, nullptr, "title"));
  }
  for (const auto& [id, title] : titles)
    if (Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr) p->SetSectTitle(title);
}

// ---- the founding: the support and the name ---------------------------------------

namespace {

// The text without the blanks and control bytes at both ends.
std::string SectTrimmedName(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

}  // namespace

void OnFoundSupportAnswer(HandlerContext& ctx, bool yes, int32_t asker) {
  if (asker < 0 || !ctx.Sender()) return;
  SendFactionRequest(*ctx.Sender(), 32, PackLong(static_cast<uint32_t>(asker)) + std::string(1, yes ? '\x01' : '\x00'));
}

void AskSectName(HandlerContext& ctx) {
  if (!TextInputForm) return;
  TextInputForm->Ask("请输入要创立门派的名字",
                     [&ctx](bool ok, const std::string& text) { OnSectNameEntered(ctx, ok, text); });
}

void OnSectNameEntered(HandlerContext& ctx, bool ok, const std::string& text) {
  if (TextInputForm && TextInputForm->Editor) TextInputForm->Editor->SetMaxLength(16);
  if (!ok) return;
  if (text.empty()) {
    AddNote("门派名称不能空白", 0);
    AskSectName(ctx);
    return;
  }
  if (ctx.HasBannedWord(text)) {
    AddNote("请输入正确名称", 0);
    AskSectName(ctx);
    return;
  }
  const std::string trimmed = SectTrimmedName(text);
  for (std::string_view reserved : gamedata::SchoolNames)
    if (trimmed == reserved) {
      AddNote("请输入适用名称", 0);
      return;
    }
  // The name test of the stage controller: not empty, no single-byte
  // character below 33, not "系统", only the permitted characters and no
  // banned word.
  if (!Tqm_CommandForm::IsValidName(text) || text == "系统" || !ctx.HasPermittedNameChars(text) ||
      ctx.HasBannedWord(text)) {
    AddNote("请输入适用名称", 0);
    return;
  }
  if (ctx.Sender()) SendFactionRequest(*ctx.Sender(), 1, text);
}
