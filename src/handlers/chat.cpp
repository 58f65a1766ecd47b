// The handlers of chat and notices: chat lines of every
// channel, system notices, the sale broadcast, second names, emotes and the
// payload-length box. Offsets are 0-based; a payload shorter than a field a
// handler reads, or a negative id, ends the handling with a TFieldError
// naming the field.
#include "handlers/chat.h"

#include <algorithm>
#include <string_view>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "battle/qo_fight.h"
#include "features/competitions/competitions_module.h"
#include "features/rewards/rewards_module.h"
#include "gamedata/qm_stagetext.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "platform/clock.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/chat.h"
#include "ui/qm_controlform.h"
#include "ui/qm_itemlinks.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"
#include "ui/qm_talkerpop.h"
#include "world/emote_texts.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

std::string ServerTime;
uint8_t SavingInProgress = 0;

namespace {

constexpr std::string_view kHiddenCheck = "@=k?mutis~";

int64_t OwnRoleId() { return qm_Role1 ? static_cast<int64_t>(qm_Role1->FCharacterId) : -1; }

const Tqm_Player* PlayerOf(int32_t id) {
  return qm_PlayerManager ? qm_PlayerManager->Items(qm_PlayerManager->IndexOfId(id)) : nullptr;
}

std::string OwnRoleName() {
  const Tqm_Player* own = PlayerOf(static_cast<int32_t>(OwnRoleId()));
  return own ? own->GetDisplayName() : std::string();
}

bool Refused(int32_t id) {
  if (!qm_GameSet) return false;
  const std::string key = std::to_string(id);
  const auto& ids = qm_GameSet->StopListenIds;
  return std::find(ids.begin(), ids.end(), key) != ids.end();
}

// The speaker's man, when in view, says the text in a speech bubble, its
// item links shown as the items' names when the line's link block lists
// them; a link typed into the text by hand vanishes, as in the log.
void Say(int32_t id, const std::string& text) {
  Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  if (!man) return;
  std::string shown;
  ExpandItemLinks(text, true, shown);
  man->Say(shown);
}

// Nothing but blanks and control bytes.
bool BlankText(std::string_view t) {
  for (const char c : t)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

// The tags of the battle maps' lines: the battlefield of maps 17001..17004,
// the two camps of the camp battles, the tournament's participants.
const std::string kBattlefieldTag = "<龙城战场> ";
const std::string kCampOneTag = "<天盟> ";
const std::string kCampTwoTag = "<地盟> ";
const std::string kParticipantTag = "<武林大会> ";

// The line of a speaker on a battle map who speaks under his battle tag;
// false when the map's rule does not apply to him.
bool BattleMapLine(uint16_t map, int32_t speaker, const std::string& text, std::string& line) {
  const bool field = map >= 17001 && map <= 17004;
  const bool camps = (map >= 17128 && map <= 17129) || (map >= 17164 && map <= 17174) || (map >= 17315 && map <= 17332);
  if (field || camps) {
    if (!CompetitionsModule::Get().HasWarPanel() || !QoFight || speaker <= 0) return false;
    if (!CompetitionsModule::Get().WarPanelMarksPlayer(speaker)) return false;
    const uint8_t ownCamp = QoFight->Players[0].Camp;
    for (int32_t i = 0; i < TQo_Fight::kSideSlots; ++i) {
      const Human& fighter = QoFight->Players[i];
      if (fighter.CharId != speaker || (camps && fighter.Camp != ownCamp)) continue;
      const std::string& tag = field ? kBattlefieldTag : (ownCamp == 1 ? kCampOneTag : kCampTwoTag);
      line = Tqm_NoticeTicker::CutToWidth(tag + fighter.Name, field ? 29 : 31) + ": " + text;
      return true;
    }
    return false;
  }
  if (map >= 17011 && map <= 17090) {
    // The tournament's participants speak under their heroes' names.
    const std::optional<uint8_t> hero = CompetitionsModule::Get().ParticipantHero(speaker);
    if (!hero) return false;
    line = kParticipantTag + Warkind19HeroName(*hero) + ": " + text;
    return true;
  }
  return false;
}

}  // namespace

void OnChat(HandlerContext& ctx, const std::string& p) {
  FieldReader r(p, "chat (0x04)");
  const uint8_t type = r.NextU8("chat type");
  const int32_t speaker = r.NonNegativeI32(1, "speaker id");
  r.Skip(4);
  // The server's hidden check: answered, never shown.
  if (type == 3 && r.Rest(5) == kHiddenCheck) {
    if (ctx.Sender()) SendHiddenCheckReply(*ctx.Sender());
    return;
  }
  // The line's item links are the log's from here on, whatever becomes of
  // the line; a refused block leaves none.
  if (qm_NoteForm) qm_NoteForm->ReadLineItemLinks(r);
  else Tqm_NoteForm::ParseItemLinkBlock(r);
  std::string text(r.Rest(r.Position(), "chat text"));

  std::string name;
  const Tqm_Player* player = nullptr;
  const bool gm = speaker >= 100 && speaker <= 400;
  if (gm) {
    name = "GM" + std::to_string(speaker);
  } else {
    // Any other speaker must be in the players table (every character in
    // view has a record there), except on the rumour channel.
    player = PlayerOf(speaker);
    if (!player && type != 2) return;
    if (Refused(speaker)) return;
    if (player) name = player->GetDisplayName();
  }
  name = EscapeSpecialChars(name);
  std::string shown = name;
  if (ShowSpeakerIds && OwnRoleId() >= 0 && OwnRoleId() <= 1100) shown += " " + std::to_string(speaker);
  if (qm_ControlForm) text = qm_ControlForm->FilterReceivedChat(text);

  // Flowers and wishes carry their target's id before the text.
  int32_t target = -1;
  const Tqm_Player* targetPlayer = nullptr;
  if (type == 11 || type == 13) {
    const FieldReader t(text, "chat target");
    target = t.NonNegativeI32(0, "target id");
    text.erase(0, 4);
    if (target != OwnRoleId()) {
      targetPlayer = PlayerOf(target);
      if (!targetPlayer) return;
    }
  }

  const std::string n = shown;
  std::string line;
  uint8_t kind = type;
  switch (type) {
    case 1: line = "<全>" + n + ": " + text; break;
    case 2: line = "<仙>" + n + ": " + text; break;
    case 3:
      line = "<密>" + n + ": " + text;
      if (qm_TalkerPop) qm_TalkerPop->AddTalker(speaker, name);
      break;
    case 4: line = "<门>" + n + ": " + text; break;
    case 5: line = "<组>" + n + ": " + text; break;
    case 6: line = "<队>" + n + ": " + text; break;
    case 7:
      line = "<轻>" + n + ": " + text;
      Say(speaker, text);
      break;
    case 8: line = "<卖>" + n + ": " + text; break;
    case 9: line = OwnRoleId() < 1100 ? "<谣>" + n + ": " + text : "<谣>: " + text; break;
    case 11:
      kind = 14;
      if (!targetPlayer) line = "<情>" + n + ": " + OwnRoleName() + ", " + text;
      else if (BlankText(text)) line = "<情>" + n + "送花给" + targetPlayer->GetDisplayName();
      else line = "<情>" + n + "封" + targetPlayer->GetDisplayName() + "说: " + text;
      break;
    case 12:
      if (!qm_GameSet || qm_GameSet->Switch(12) == 0) return;
      kind = 13;
      line = "<友>" + n + ": " + text;
      break;
    case 13: {
      kind = 14;
      const std::string to = targetPlayer ? targetPlayer->GetDisplayName() : std::string("你");
      if (!text.empty()) line = "<愿>" + n + (targetPlayer ? "为" + to + "许愿: " : ": " + OwnRoleName() + ",") + text;
      else line = "<愿>" + n + "默然不语地送了一个天灯给" + to;
      break;
    }
    default: break;
  }

  // The cross-server maps: only a known player's party chat; whispers of the
  // masked.
  const Tqm_Man* own = OwnMan();
  const uint16_t map = own ? own->MapNo : 0;
  if (map >= 17334 && map <= 17336) {
    if (type == 6) {
      // Only the party chat of a known player of the own server.
      if (!player || !qm_PlayerManager || player->ServerTag != qm_PlayerManager->OwnServerTag) return;
      line = "<伺服器>" + player->GetName() + ": " + text;
    } else if (type == 7) {
      line = "<轻>蒙面人: " + text;
    }
  }

  if (BattleMapLine(map, speaker, text, line)) kind = 6;

  if (!qm_NoteForm) return;
  qm_NoteForm->AddTalkLine(line, kind, speaker, true);
}

void ShowSystemNotice(uint8_t kind, const std::string& text, uint32_t b, uint32_t c) {
  auto second = [&text](uint8_t k) {
    if (qm_NoteForm2) qm_NoteForm2->AddText(text, k, -1);
  };
  switch (kind) {
    case 1: AddTalkLine("每日公告: " + text, 10, -1, false); break;
    case 2: {
      second(21);
      if (!qm_GameSet) break;
      const std::string note = text + ":" + DateTimeToText(platform::NowAsDateTime());
      const std::string killed = "将你杀死";
      if (text.size() >= 8 && text.compare(text.size() - 8, 8, killed) == 0) Tqm_GameSet::AddNote(qm_GameSet->DeathNotes, note);
      const std::string killer = "你杀死";
      if (text.compare(0, killer.size(), killer) == 0) Tqm_GameSet::AddNote(qm_GameSet->KillerNotes, note);
      break;
    }
    case 3: {
      AddTalkLine("系统讯息: " + text, 12, -1, false);
      if (text.find("目前伺服器的时间为") != std::string::npos) {
        const size_t slash = text.find('/');
        if (slash == 22) ServerTime = text.substr(18);
      }
      if (text.find("系统存档中") != std::string::npos) {
        SavingInProgress = 1;
        if (StageOfHandlers() && StageOfHandlers()->CurrentStage == HandlerStage::kStageGame && ManManager)
          ManManager->ActiveIndex = -1;
      } else if (text.find("系统存档结束") != std::string::npos) SavingInProgress = 0;
      break;
    }
    case 4:
      if (qm_Role1) qm_Role1->AgeTimedItems(c, b);
      RewardsModule::Get().OfferDailyLoginOnNotice();
      break;
    case 13: AddTalkLine(text, 14, -1, false); break;
    default:
      if (kind >= 5 && kind <= 12) second(static_cast<uint8_t>(kind + 16));
      break;
  }
}

void OnSystemNotice(const std::string& p) {
  const FieldReader r(p, "system notice (0x14)");
  const uint8_t kind = r.U8(0, "notice kind");
  std::string text(r.Rest(1));
  uint32_t b = 0, c = 0;
  if (kind == 4) {
    r.U32(1, "notice value");
    const int32_t value = r.NonNegativeI32(5, "notice days");
    b = static_cast<uint32_t>(value);
    // The count is there only in a notice of 12 bytes or more; a shorter
    // one has none (0) rather than a count read past its end.
    if (text.size() >= 12) c = r.U32(9, "notice count");
  }
  ShowSystemNotice(kind, text, b, c);
}

void OnSaleBroadcast(const std::string& p) { AddTalkLine("<卖>: " + p, 15, -1, false); }

void OnSecondNameChanged(const std::string& p) {
  const FieldReader r(p, "second name (0x15)");
  const int32_t id = r.NonNegativeI32(0, "player id");
  const std::string name(r.Rest(4));
  if (qm_PlayerManager) {
    if (Tqm_Player* player = qm_PlayerManager->Find(id)) player->SetSecondName(name);
  }
  if (id == OwnRoleId()) AddNote("外号更改为 " + name, 0);
}

void OnEmote(const std::string& p) {
  if (!qm_GameSet || qm_GameSet->Options[6] == 0) return;
  const FieldReader r(p, "emote (0x13)");
  const uint32_t id = r.U32(0, "man id");
  const uint32_t target = r.U32(4, "target id");
  const uint8_t n = r.U8(8, "emote");
  if (n >= kEmoteCount) r.BadValue(8, n, "emote");
  if (Tqm_Man* man = ManManager ? ManManager->FindMan(id) : nullptr) man->ShowEmote(n, target);
}

void OnPayloadLength(const std::string& p) { ShowMessage(std::to_string(p.size())); }
