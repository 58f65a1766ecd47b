// The received codes of the marriage family (code 0xAE: the
// wedding windows, proposals, divorces, the partners' names and the
// referral bonus), fireworks (0xB1) and begging (0xB2).
#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "features/minigames/minigames_module.h"
#include "features/org/drel_askmarry.h"
#include "features/org/drel_bookwedding.h"
#include "features/org/drel_rcvinvit.h"
#include "features/org/drel_readinvit.h"
#include "features/org/drel_wedgift.h"
#include "features/org/org_received.h"
#include "features/org/org_state.h"
#include "features/org/wedding_common.h"
#include "features/rewards/rewards_module.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "scene/mib_eventpack.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/drel_letcharfire.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npcmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/qm_rolebonds.h"

namespace {

// The players table's entry of an id (null for a player not listed).
const Tqm_Player* WeddingPlayer(int32_t id) { return qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr; }

// An id that is not listed gives an empty string. Handlers that must not show a nameless note
// therefore test WeddingPlayer first.
std::string WeddingPlayerName(int32_t id) {
  const Tqm_Player* player = WeddingPlayer(id);
  return player ? player->GetName() : std::string();
}

// A name text of the bond messages: cut to 16 bytes, empty when only blanks.
std::string BondNameText(std::string_view text) {
  // Trimming serves only the blank test. The kept text is the untrimmed start, so leading blanks
  // stay and count towards the 16 bytes: 20 bytes keep the first 16, three blanks give "".
  return TrimBlanks(text).empty() ? std::string() : std::string(text.substr(0, 16));
}

// Registers a window made for a message.
template <typename T>
T* OpenWeddingWindow(OwnedForm<T>& instance) {
  // The caller must have checked qm_MenuHandler, since it is used here without a test. The
  // returned pointer is for immediate use only; the instance stays the owner.
  instance.reset(new T());
  qm_MenuHandler->AddForm(instance.get());
  return instance.get();
}

// Runs a window's fill; a fill that fails on its input closes the window
// again before the error goes on.
template <typename T, typename Fill>
void FillWeddingWindow(OwnedForm<T>& instance, Fill fill) {
  // The pointer is taken before the fill runs, so the catch block can still name this form and can
  // tell whether the instance holds it or something else by then.
  T* form = instance.get();
  try {
    fill(*form);
  } catch (...) {
    if (instance.get() == form) instance.release();
    CloseWeddingWindow(form);
    throw;
  }
}

// The die-for-love question: yes on map 4345 runs map event 17 for the
// current event object.
void AnswerLoveQuestion(uint8_t answer) {
  // The map and the event object are tested when the answer arrives, not when the question is put,
  // so a player who has left map 4345 meanwhile starts nothing.
  const Tqm_Man* own = OwnMan();
  if (answer != 1 || !own || own->MapNo != 4345 || !Mib_Event) return;
  // The event's subject is the map's first NPC.
  Mib_Event->RunEvent(17, NPCManager ? NPCManager->Items(0) : nullptr);
}

// Each caller here passes 1 as the flag; they differ in the step they start from: 0, 65 or 1000.
// Without a map control the call does nothing.
void SetFireworks(int16_t count, uint8_t flag) {
  if (!qm_MapCtrl) return;
  qm_MapCtrl->FireStep = count;
  qm_MapCtrl->FireActive = flag;
}

}  // namespace

// The first byte picks the case. The Next calls then read on in order, while Rest takes an offset
// counted from the payload's start. Cases that only open a window give up when there is no menu
// handler; notes do not depend on it. The string views point into the payload, so nothing that
// outlives this call may keep them.
void OnMarriage(const std::string& payload) {
  FieldReader in(payload, "marriage message (0xAE)");
  const uint8_t sub = in.NextU8("sub-code");
  const std::string_view data = in.Rest(1);
  const bool windows = qm_MenuHandler != nullptr;
  switch (sub) {
    case 1:
    case 16: {
      if (OrgState::Of(OrgModule::Get()).DrelBookWedding || !windows) return;
      // The value itself is not used. The read stands before the window is made, so if it fails on
      // short data there is no window to close again.
      FieldReader(data, "wedding bookings").U32(0, "base time");
      OpenWeddingWindow(OrgState::Of(OrgModule::Get()).DrelBookWedding);
      return FillWeddingWindow(OrgState::Of(OrgModule::Get()).DrelBookWedding,
                               [&](TDrel_BookWedding& w) { w.ShowBookings(sub == 1 ? 1 : 2, data); });
    }
    case 2: {
      if (in.NextU16("result") == 0) return AddNote("预约失败", 0);
      AddNote("预约成功", 0);
      // The 2000 is taken only when the gift step really follows: no gift window open, no booking
      // already marked in the command form, and enough money. A repeated success message thus
      // stops here after its note.
      if (OrgState::Of(OrgModule::Get()).DrelWedGift || (qm_CommandForm && qm_CommandForm->WeddingBooked == 1)) return;
      if (!qm_Role1 || qm_Role1->FMoney < 2000) return;
      // Attribute 60 takes the new total, not a difference. The test above keeps it from going
      // below zero: 2000 becomes 0, 5000 becomes 3000.
      qm_Role1->SetAttribute(60, static_cast<int64_t>(qm_Role1->FMoney) - 2000);
      AddNote("请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)", 0);
      if (!windows) return;
      OpenWeddingWindow(OrgState::Of(OrgModule::Get()).DrelWedGift)->ShowGifts(1, "");
      return;
    }
    case 3: {
      static constexpr const char* kResults[] = {"设定抽奖礼品成功", "设定抽奖礼品失败", "没预约", "婚礼已经结束"};
      const uint8_t result = in.NextU8("result");
      // Results count from 1 and the table from 0, so 1 shows the first text and 4 the last. The
      // range test guards the index; other values show nothing.
      if (result >= 1 && result <= 4) AddNote(kResults[result - 1], 0);
      return;
    }
    case 4: {
      const uint8_t kind = in.NextU8("kind");
      const std::string_view names = in.Rest(2);
      // Kind 1 brings the list itself. Other kinds report a result, which goes into the open list,
      // or becomes a failure note when no list is open.
      if (kind == 1) {
        if (!windows) return;
        // A list already open is filled again.
        if (!OrgState::Of(OrgModule::Get()).DrelRcvInvit) OpenWeddingWindow(OrgState::Of(OrgModule::Get()).DrelRcvInvit);
        OrgState::Of(OrgModule::Get()).DrelRcvInvit->ShowList(names);
      } else if (OrgState::Of(OrgModule::Get()).DrelRcvInvit) {
        OrgState::Of(OrgModule::Get()).DrelRcvInvit->ShowResult(names);
      } else {
        AddNote("发送喜帖失败", 0);
      }
      return;
    }
    case 5: {
      const int32_t suitor = in.NextI32("suitor id");
      // The pointer may be null. The question is then an empty text, but the window still opens
      // and keeps the suitor's id.
      const Tqm_Player* player = WeddingPlayer(suitor);
      const std::string text =
          player ? WeddingOwnName() + "，你愿意和" + player->GetName() + "白头偕老，不离不弃，携手共渡一辈子吗？" : "";
      if (OrgState::Of(OrgModule::Get()).DrelAskMarry || !windows) return;
      OpenWeddingWindow(OrgState::Of(OrgModule::Get()).DrelAskMarry)->SuitorId = suitor;
      OrgState::Of(OrgModule::Get()).DrelAskMarry->ShowQuestion(text);
      return;
    }
    case 6: {
      // Separate declarators are read strictly left to right. Moving both reads into the arguments
      // of one call would leave their order open and could swap the ids.
      const int32_t first = in.NextI32("first spouse id"), second = in.NextI32("second spouse id");
      if (!WeddingPlayer(first) || !WeddingPlayer(second)) return;
      SetFireworks(0, 1);
      if (qm_MapCtrl) qm_MapCtrl->FirePendingFirst = 1;
      AddNote("恭喜" + WeddingPlayerName(first) + "与" + WeddingPlayerName(second) + "结婚", 0);
      // A spouse on the map with the wedding pet starts the celebration.
      for (int32_t id : {first, second}) {
        // FindMan takes an unsigned id, so a negative one is stopped first; -1 would turn into
        // 4294967295. One matching spouse is enough, and a second only sets the same value again.
        const Tqm_Man* man = ManManager && id >= 0 ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
        if (man && man->PetKind == 52016 && qm_MapCtrl) qm_MapCtrl->Celebration = 1;
      }
      return;
    }
    case 7: {
      const int32_t first = in.NextI32("first id"), second = in.NextI32("second id");
      // Offset 9 is the sub-code byte plus two ids of 4 bytes. The text is copied out of the
      // payload.
      const std::string text(in.Rest(9));
      if (!WeddingPlayer(first) || !WeddingPlayer(second)) return;
      AddNote(WeddingPlayerName(first) + "与" + WeddingPlayerName(second) + "拒绝结成连理，" + text, 0);
      return;
    }
    case 8: {
      const int32_t sender = in.NextI32("sender id");
      in.Skip(4, "card words");
      if (WeddingPlayer(sender)) AddNote(WeddingPlayerName(sender) + "寄喜帖给你", 0);
      return;
    }
    // This shares the gift window with sub-code 2, so a window opened by either one blocks the
    // other. Mode 2 shows the received data, where mode 1 starts with an empty text.
    case 9:
      if (OrgState::Of(OrgModule::Get()).DrelWedGift || !windows) return;
      OpenWeddingWindow(OrgState::Of(OrgModule::Get()).DrelWedGift)->ShowGifts(2, data);
      return;
    case 10:
      if (OrgState::Of(OrgModule::Get()).DrelReadInvit || !windows) return;
      OpenWeddingWindow(OrgState::Of(OrgModule::Get()).DrelReadInvit);
      return FillWeddingWindow(OrgState::Of(OrgModule::Get()).DrelReadInvit, [&](TDrel_ReadInvit& w) { w.ShowCard(data); });
    case 11: {
      const int32_t id = in.NextI32("player id");
      if (!WeddingPlayer(id)) return;
      // The callback captures nothing and takes the player from its key. It looks up the command
      // form again, because the form may be gone by the time of the answer.
      AskOkCancel(id, WeddingPlayerName(id) + "提出离婚的要求，你答应吗？", [](uint8_t answer, int32_t key) {
        if (qm_CommandForm) qm_CommandForm->AnswerDivorceRequest(answer, key);
      });
      return;
    }
    case 12: {
      const int32_t first = in.NextI32("first id"), second = in.NextI32("second id");
      const uint8_t agreed = in.NextU8("agreed");
      // This comes before the lookup of the two players, so an agreed divorce clears the name even
      // when one of them is not listed and no note appears.
      if (agreed == 1) RoleBonds.SpouseName.clear();
      if (!WeddingPlayer(first) || !WeddingPlayer(second)) return;
      AddNote(WeddingPlayerName(first) + "与" + WeddingPlayerName(second) + (agreed == 1 ? "同意离婚" : "不同意离婚"), 0);
      return;
    }
    case 13:
      return SetFireworks(65, 1);
    case 14:
    case 15: {
      const std::string name = BondNameText(data);
      (sub == 14 ? RoleBonds.SpouseName : RoleBonds.BondName) = name;
      // Only an empty name resets the attribute, 67 for the spouse and 81 for the other bond. A
      // real name leaves the attribute as it is.
      if (name.empty() && qm_Role1) qm_Role1->SetAttribute(sub == 14 ? 67 : 81, 0);
      return;
    }
    case 17: {
      const int32_t id = in.NextI32("player id");
      if (!WeddingPlayer(id)) return;
      AskOkCancel(0, "你是否肯为了爱你眼前的人而死？", [](uint8_t answer, int32_t) { AnswerLoveQuestion(answer); });
      return;
    }
    case 18: {
      const uint8_t kind = in.NextU8("kind");
      const int32_t referrer = in.NextI32("referrer id"), newcomer = in.NextI32("new player id");
      std::string line = WeddingPlayer(referrer) ? WeddingPlayerName(referrer) + "推荐优质玩家" : "";
      // An unlisted newcomer replaces the whole line, including the referrer's part built above.
      // The else belongs to this test, not to the conditional before it.
      if (WeddingPlayer(newcomer)) line += WeddingPlayerName(newcomer) + "，获得回馈红利 1 点";
      else line = "推荐介绍人成功，对方获得回馈红利 1 点";
      // The line is shown for kind 1 only. For other kinds the refusal note appears just for the
      // player whose own id is the referrer's.
      if (kind == 1) AddTalkLine(line, 11, -1, false);
      else if (referrer == OwnManOrRoleId()) AddNote("你不是新玩家或尚未储值或已推荐过", 0);
      return;
    }
    case 19: {
      const uint8_t result = in.NextU8("result");
      const uint16_t points = in.NextU16("points");
      if (result == 1) {
        AddNote("兑换成功，剩余红利点数：" + std::to_string(points), 0);
        AddNote("玩家可至灯笼中的装备，点选”其它”查看及核对物品", 0);
      } else {
        AddNote("红利点数不足，剩余红利点数：" + std::to_string(points), 0);
      }
      return;
    }
    case 20:
    case 21:
      return RewardsModule::Get().AskReferrer(sub == 21);
    default:
      // No other sub-code carries a meaning.
      LogWarning("message 174 sub-code " + std::to_string(sub) + " without a meaning: ignored");
      return;
  }
}

void OnFireworks(const std::string& payload) {
  FieldReader in(payload, "fireworks message (0xB1)");
  const uint8_t sub = in.NextU8("sub-code");
  // The reset runs for each sub-code, unknown ones too, so sub-codes 5 and 6 must set their kind
  // after it.
  if (qm_MapCtrl) qm_MapCtrl->FireLauncherKind = 0;
  int32_t x = 0, y = 0;
  uint8_t a = 0, b = 0;
  // Only these sub-codes carry the point and the two bytes. Reading them for sub-code 3 would eat
  // the first 10 bytes of its text.
  if (sub == 1 || sub == 2 || sub == 5) {
    x = in.NextI32("x");
    y = in.NextI32("y");
    a = in.NextU8("a");
    b = in.NextU8("b");
  }
  switch (sub) {
    case 1:
      SetFireworks(1000, 1);
      // The point is made relative to the map's origin: x 1200 with OriginX 1000 gives 200. Note
      // that b is passed before a.
      if (qm_MapCtrl) qm_MapCtrl->AddFireworks(x - qm_MapCtrl->OriginX, y - qm_MapCtrl->OriginY, b, a);
      return;
    case 4:
      return SetFireworks(0, 1);
    case 5:
      SetFireworks(0, 1);
      if (qm_MapCtrl) qm_MapCtrl->FireLauncherKind = b;
      return;
    case 6:
      SetFireworks(0, 1);
      // Adding 1 turns a draw of 0 into kind 1, since 0 is the value the reset leaves.
      if (qm_MapCtrl) qm_MapCtrl->FireLauncherKind = static_cast<uint8_t>(1 + platform::Random(3));
      return;
    case 2:
    case 3: {
      // A firework text: at the point in the colour (style 1), or at the own
      // character in style 2; a burst of particles goes up with it.
      const Tqm_Man* own = OwnMan();
      if (sub == 3) {
        if (!own) return;
        x = own->X;
        y = own->Y;
      }
      // The text starts where the reader stands: at byte 11 for sub-code 2 (1 + 4 + 4 + 1 + 1), at
      // byte 1 for sub-code 3.
      const std::string_view text = in.Rest(in.Position(), "text");
      // Sub-code 3: 8 particles for each started 32 bytes of the text, 32 at most.
      const int32_t particles = sub == 2 ? 8 : 8 * std::min<int32_t>(4, static_cast<int32_t>(text.size() / 32) + 1);
      // The burst follows only when the text was started. For sub-code 3, 31 bytes give 8
      // particles, 32 give 16, and 96 or more give 32.
      if (StartFireText(sub == 2 ? 1 : 2, x, y, a, text)) MiniGamesModule::Get().EmitParticles(x, y, particles, 0);
      return;
    }
    default:
      // Only the fireworks kind was reset; no other sub-code carries a meaning.
      LogWarning("message 177 sub-code " + std::to_string(sub) + " without a meaning: ignored");
      return;
  }
}

void OnBegging(const std::string& payload) {
  FieldReader in(payload, "begging message (0xB2)");
  const uint8_t sub = in.NextU8("sub-code");
  // Sub-code 5 has no such figures. For the others they are read even without a role, because the
  // reader must move past them to reach the fields of each case.
  if (sub != 5) {
    const uint16_t jing = in.NextU16("jing"), shen = in.NextU16("shen");
    if (qm_Role1) {
      qm_Role1->SetAttribute(22, jing);
      qm_Role1->SetAttribute(26, shen);
    }
  }
  switch (sub) {
    case 1: {
      std::string line = "乞讨成功，共获得：";
      bool first = true;
      // An entry takes 5 bytes (2 + 2 + 1). With 12 bytes left, two entries are read and the last
      // 2 bytes are ignored; with none, the note shows only its opening words.
      while (in.Has(5)) {
        const uint16_t id = in.NextU16("item id"), word = in.NextU16("item word");
        const uint8_t itemByte = in.NextU8("item byte");
        if (qm_Role1) qm_Role1->AddItem(id, word, itemByte, 0);
        // Index 0 means the id is not in the item table. The name stays empty then, but the item
        // has already been added to the role and its separator is still written.
        const std::string name = gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : "";
        line += (first ? "" : "_") + name;
        first = false;
      }
      return AddNote(line, 0);
    }
    case 2:
      return AddNote("乞讨失败", 0);
    case 3: {
      const uint16_t amount = in.NextU16("amount");
      const int32_t money = in.NextI32("money");
      // The money is the new total and replaces the old one. The amount serves the note only and
      // must not be added on top.
      if (qm_Role1) qm_Role1->SetAttribute(60, money);
      return AddNote("化缘成功，获得银两：" + std::to_string(amount), 0);
    }
    case 4:
      return AddNote("化缘失败", 0);
    case 5:
      return AddNote("刚刚才化缘过", 0);
    default:
      // Only the jing and shen were set; no other sub-code carries a meaning.
      LogWarning("message 178 sub-code " + std::to_string(sub) + " without a meaning: ignored");
      return;
  }
}
