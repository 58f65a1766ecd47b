// The self-made martial arts' received code (182): the lists of made arts,
// the steps of a creation and their results. Byte 1 of the payload is the
// sub-code.
#include <algorithm>
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "features/sea/sea_module.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/skills_module.h"
#include "features/skills/skills_received.h"
#include "features/skills/zor_kfdemo.h"
#include "gamedata/wex_kfdata.h"
#include "graphics/wex_kfmanager.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/docks.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// A full page takes 2700 * 24 = 64800 bytes after the sub-code byte.
constexpr size_t kMadeRecordSize = 24;
constexpr size_t kMadePageSize = 2700;
// The eight pages hold every made art there is.
constexpr size_t kMadeSkillMax = 8 * kMadePageSize;

// The records of one page of made arts, stored from entry `first` on.
void StoreMadePage(const FieldReader& r, size_t first) {
  // Byte 0 is the sub-code, which OnSelfArts has read before it calls here, so the subtraction has
  // a byte to take away. The division drops a record cut short at the end: 50 bytes after the
  // sub-code give 2 records, and the last 2 bytes are ignored.
  const size_t n = (r.Size() - 1) / kMadeRecordSize;
  std::vector<gamedata::MadeSkillRec>& list = KFManager->MadeSkills;
  // The list ends where this page ends, so entries held past it are dropped and a gap before it is
  // filled with default records. The pages therefore have to come in ascending order, and the
  // first one starts the list afresh. A second page of 100 records gives 2700 + 100 = 2800
  // entries.
  list.resize(first + n);
  for (size_t i = 0; i < n; ++i)
    list[first + i] = gamedata::ParseMadeSkill(r.Span(1 + i * kMadeRecordSize, kMadeRecordSize, "made art record"));
}

// Learning points lowered by `by`, to 0 when they are fewer.
void LowerLearningPoints(Tqm_Role& role, uint32_t by) {
  // The comparison comes before the subtraction so that the result can't pass below 0: 9000 points
  // lowered by 10000 leave 0.
  role.SetAttribute(40, role.FLearnPoints < by ? 0 : role.FLearnPoints - by);
}

// Ends a joint creation: the creation window, the light bar and builder,
// the preview.
void CloseCreation() {
  SkillsModule::Get().CloseArtCreation();
}

// Only sends the request; unlike CloseCreation it closes no window, so a caller that wants one
// gone closes it itself. Without a sender nothing happens.
void CancelCreation() {
  if (qm_MsgSender) SendSelfWugonRequest(*qm_MsgSender, 0x0A, "");
}

// A made art learnt: the entry in use with its id takes the level and
// experience 0; otherwise it is appended after the entries in use and counted
// with them. With all 50 in use the role keeps its list and the warning log
// says so.
void LearnMadeArt(Tqm_Role& role, uint16_t id, uint16_t level) {
  const int used = role.SkillsInUse();
  for (int i = 0; i < used; ++i) {
    RoleSkillRec& s = role.FSkills[static_cast<size_t>(i)];
    if (s.SkillId != id) continue;
    // The whole record is rebuilt, which resets the experience; only the entry's flag is carried
    // over.
    s = RoleSkillRec{s.Flag, level, 0, id};
    return;
  }
  if (used >= Tqm_Role::kSkillCount) {
    LogWarning("self-made art " + std::to_string(id) + ": all 50 skill entries are in use, not stored");
    return;
  }
  RoleSkillRec& s = role.FSkills[static_cast<size_t>(used)];
  s = RoleSkillRec{s.Flag, level, 0, id};
  // Counted only once the entry is filled. used is at most 49 here, so the sum fits the byte.
  role.FSkillCount = static_cast<uint8_t>(used + 1);
}

}  // namespace

// Offsets count from 0, so the sub-code is at 0 and the fields start at 1. Cases that need an
// object which may not exist yet (battle state, art manager, own role) test for it and otherwise
// leave the message without effect.
void OnSelfArts(const std::string& payload) {
  const FieldReader r(payload, "self-made arts (0xB6)");
  const uint8_t sub = r.U8(0, "sub-code");
  if (qm_Qo) {
    qm_Qo->ArtsState = sub;
    // Sub-codes 0 to 2 clear their own value before their case runs. 0 and 2 then fill it from the
    // payload, while 1 leaves it at 0 and fills the flags instead.
    if (sub < 3) qm_Qo->ArtsValues[sub] = 0;
  }
  switch (sub) {
    case 0:
      if (qm_Qo) qm_Qo->ArtsValues[0] = r.U8(1, "value");
      return;
    case 1:
      if (!qm_Qo) return;
      // The message is the full set of flags, not a change to it: bytes 2 and 5 leave just flags 2
      // and 5 set, and a bare sub-code clears them all.
      qm_Qo->ArtsFlags.fill(0);
      for (size_t at = 1; at < payload.size(); ++at) {
        const uint8_t k = r.U8(at, "flag");
        // k is used as an index on the next line, so this check has to stay ahead of it.
        if (k >= qm_Qo->ArtsFlags.size()) r.BadValue(at, k, "flag");
        qm_Qo->ArtsFlags[k] = 1;
      }
      return;
    case 2:
      if (qm_Qo) qm_Qo->ArtsValues[2] = r.U16(1, "value");
      return;
    case 19:
      // Peer skills, appended (the list is not cleared first).
      for (size_t at = 1; at + 8 <= payload.size(); at += 8) {
        const Wex_KFManager::PeerSkill peer{static_cast<uint32_t>(r.NonNegativeI32(at, "character id")),
                                            r.U16(at + 4, "skill id"), r.U16(at + 6, "level")};
        if (!KFManager) return;
        const size_t count = KFManager->PeerSkills.size();
        // At most 255 peers are held. The check runs for each record, so those appended before the
        // limit is met stay in the list.
        if (count >= 255) r.BadValue(at, static_cast<int64_t>(count), "peer skill count");
        KFManager->PeerSkills.push_back(peer);
      }
      return;
    case 3:
      if (KFManager) StoreMadePage(r, 0);
      // Called for the first page only, and even when there is no manager to store it; the later
      // pages don't announce themselves.
      if (SkillsHooks.MadeArtsListed) SkillsHooks.MadeArtsListed();
      return;
    case 21: case 22: case 23: case 24: case 25: case 26: case 27:
      // Sub-code 21 starts at entry 2700 and 27 at 18900, so a full last page ends at 21600, which
      // is kMadeSkillMax.
      if (KFManager) StoreMadePage(r, (sub - 20u) * kMadePageSize);
      return;
    case 4:
      AddNote(r.U8(1, "result") == 1 ? "自创一般武学成功" : "自创一般武学失败", 0);
      return;
    case 7: {
      const uint8_t phase = r.U8(1, "phase");
      const uint8_t result = r.U8(2, "result");
      if (phase == 1 && result == 1) {
        SkillsModule::Get().ArtChallengeWon();
      } else if (phase == 1 && result == 2) {
        AddNote("自我挑战失败", 0);
        SkillsModule::Get().CloseMadeArtWindow();
        CancelCreation();
      } else if (phase == 2 && result == 1) {
        const int32_t creator = r.NonNegativeI32(3, "creator id");
        // Read only to have a negative id refused; the id itself reaches the joint setting inside
        // the 8-byte span of both makers.
        r.NonNegativeI32(7, "partner id");
        OpenJointSetting(creator, r.Span(3, 8, "makers"));
      } else if (phase == 2 && result == 2) {
        const int32_t creator = r.NonNegativeI32(3, "creator id");
        const Tqm_Man* own = OwnMan();
        // The creator is told that the other side failed and sends nothing; the other side sends
        // the cancel, so it goes out from one of the two. Both then drop the partner.
        if (own && own->Id == creator) {
          AddNote("对方自我挑战失败", 0);
        } else {
          AddNote("自我挑战失败", 0);
          CancelCreation();
        }
        SkillsModule::Get().DropArtPartner();
      }
      return;
    }
    case 5: {
      const int32_t inviter = r.NonNegativeI32(1, "inviter id");
      ReceiveJointInvite(inviter, r.U8(5, "weapon kind"));
      return;
    }
    case 6: {
      const int32_t partner = r.NonNegativeI32(1, "partner id");
      JointInviteAnswered(partner, r.U8(5, "answer"));
      return;
    }
    case 17:  // ends a hold on map presses, which this client never starts
      return;
    case 20:
      if (r.U8(1, "lock") != 1) {
        if (qm_CommandForm) qm_CommandForm->HqWarBlocked = 0;
        return;
      }
      if (qm_CommandForm) qm_CommandForm->HqWarBlocked = 1;
      if (SeaModule::Get().SeaBuildOpen()) {
        // The lock also ends an open sea build: the zone is first reported as unchanged, then the
        // edit is closed.
        if (qm_MsgSender) SendSeaZoneUnchanged(*qm_MsgSender);
        SeaModule::Get().EndSeaZoneEdit();
      }
      return;
    case 8:
      SkillsModule::Get().ShowArtPartnerChoice(r.Rest(1, "partner choice"));
      return;
    case 9: {
      const int32_t creator = r.NonNegativeI32(1, "creator id");
      const int32_t partner = r.NonNegativeI32(5, "partner id");
      std::array<uint8_t, 4> lights{};
      for (size_t i = 0; i < lights.size(); ++i) lights[i] = r.U8(9 + i, "light");
      const uint8_t sound = r.U8(13, "sound number");
      // Checked before the preview opens, so a number outside 1 to 120 never reaches it.
      if (sound < 1 || sound > 120) r.BadValue(13, sound, "sound number");
      OpenJointPreview(creator, partner, lights, sound);
      return;
    }
    case 12:
      if (r.U8(1, "maker") == 1) OpenLightChange();
      else AddNote("非创始者", 0);
      return;
    case 10:
      AddNote(r.U8(1, "result") == 1 ? "自创合体技成功" : "自创合体技失败", 0);
      CloseCreation();
      return;
    case 11: {
      const uint8_t reason = r.U8(1, "reason");
      // Any other reason closes the creation without a note.
      if (reason == 1) AddNote("自创者取消，自创武功失败", 0);
      else if (reason == 2) AddNote("对方离线，自创武功失败", 0);
      CloseCreation();
      return;
    }
    case 13:
      if (r.U8(1, "result") != 1) {
        AddNote("修改光影失败", 0);
        return;
      }
      AddNote("修改光影成功", 0);
      if (qm_Role1) {
        LowerLearningPoints(*qm_Role1, 10000);
        qm_Role1->SetAttribute(22, 0);
        qm_Role1->SetAttribute(26, 0);
        qm_Role1->SetAttribute(27, 0);
      }
      return;
    case 14:
      JointFailure(r.U8(1, "reason"));
      return;
    case 15: {
      // Both fields are read before the role is tested, so the payload is checked even when no
      // role is there to learn the art.
      const uint16_t id = r.U16(1, "art id");
      const uint16_t level = r.U16(3, "level");
      if (!qm_Role1) return;
      LearnMadeArt(*qm_Role1, id, level);
      LowerLearningPoints(*qm_Role1, 65200);
      qm_Role1->SetAttribute(22, 1);
      qm_Role1->SetAttribute(26, 1);
      qm_Role1->SetAttribute(27, 1);
      return;
    }
    case 16: {
      if (!KFManager) return;
      gamedata::MadeSkillRec rec;
      // A single art has its own layout: nine bytes of fixed fields from offset 1, then the name
      // as the rest of the payload, cut to 14 bytes.
      rec.Id = r.U16(1, "art id");
      rec.Base = r.U8(3, "base");
      rec.Byte3 = r.U8(4, "byte 3");
      for (size_t i = 0; i < rec.Pictures.size(); ++i) rec.Pictures[i] = r.U8(5 + i, "picture");
      rec.Byte8 = r.U8(9, "byte 8");
      rec.Name = std::string(r.Rest(10, "name").substr(0, 14));
      std::vector<gamedata::MadeSkillRec>& list = KFManager->MadeSkills;
      const auto at = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.Id == rec.Id; });
      // A known id is replaced where it stands, so the list keeps its order and length; only a new
      // id needs room and can be turned away at 21600 entries.
      if (at != list.end()) *at = rec;
      else if (list.size() < kMadeSkillMax) list.push_back(rec);
      else LogWarning("made art " + std::to_string(rec.Id) + " not kept: the list holds " + std::to_string(kMadeSkillMax));
      return;
    }
    case 18:
      BeginSelfArt(r.U8(1, "arts made"));
      return;
    // An unknown sub-code changes nothing beyond ArtsState, which was set before the switch.
    default:
      return;
  }
}
