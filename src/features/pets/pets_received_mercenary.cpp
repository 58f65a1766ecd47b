// The own character's hired mercenaries (code 183 sub-codes 1..9): hiring,
// storing, the list of the four slots (shown or not), the current slot,
// dismissal, the action mode, the current mercenary's values and the
// mercenary followers of the men in view. The role's slots change only here.
#include <algorithm>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "battle/qm_qo.h"
#include "features/pets/pets_received.h"
#include "features/pets/pets_state.h"
#include "features/pets/rf_mercenaryform.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

void EndMercenaryAction() {
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
}

// The claim or dismiss list (kind 3) came back empty.
void NoMercenaryToClaim() {
  // The window's own kind picks the wording. A window of another kind, or no window at all, gets
  // no note.
  if (const Trf_MercenaryForm* form = PetsState::Of(PetsModule::Get()).MercenaryForm.get()) {
    if (form->Kind == Trf_MercenaryForm::kClaim)
      AddNote("目前无多余佣兵可供领取...", 0);
    else if (form->Kind == 3)
      AddNote("目前无佣兵可解雇", 0);
  }
  // Outside the kind test, so the scene moves on to its next action whichever note was shown, or
  // none.
  EndMercenaryAction();
}

// Sub-code 1: the hiring result, the role's money and the mercenary's name.
void MercenaryHired(const std::string& rest) {
  FieldReader r(rest, "mercenary hired");
  r.Skip(1, "unused");
  const uint8_t result = r.NextU8("result");
  std::string text;
  // Money and name are read only for results 1 and 2; with any other result the role keeps its
  // money and its slots.
  if (result == 1 || result == 2) {
    const uint32_t money = r.NextU32("money");
    // The name has no length byte: it is whatever follows the money. After the unused byte, the
    // result and four money bytes it starts at byte 6.
    const std::string name(r.Rest(r.Position(), "name"));
    if (qm_Role1) qm_Role1->FMoney = money;
    if (result == 1) {
      text = "雇用佣兵" + name + "成功" + "," + "欲使用佣兵请至佣兵商人处领取";
      // Only marks the first free slot as taken. With states 1, 1, 0, 0 the third slot becomes 1;
      // with no free slot nothing changes. The name and values are not in this message, they are
      // written to the slot by MercenaryList.
      if (qm_Role1)
        for (RoleMercenaryRec& slot : qm_Role1->FMercenaries)
          if (slot.State == 0) {
            slot.State = 1;
            break;
          }
    } else {
      text = "雇用佣兵" + name + "失败" + "!";
    }
  }
  ShowMessage(text);
}

// Sub-codes 3 (shows the window) and 7 (hides it): the four slots.
void MercenaryList(const std::string& rest, bool show) {
  // An empty payload is handled before the window is made, so it never creates one. A count of 0
  // further down is read after EnsureManagedForm.
  if (rest.empty()) {
    if (show && PetsState::Of(PetsModule::Get()).MercenaryForm) NoMercenaryToClaim();
    return;
  }
  Trf_MercenaryForm& form = EnsureManagedForm(PetsState::Of(PetsModule::Get()).MercenaryForm);
  FieldReader r(rest, "mercenary list");
  const uint8_t count = r.NextU8("count");
  if (count == 0) {
    if (show) NoMercenaryToClaim();
    return;
  }
  // Cleared only once the count is known not to be 0, so an empty list leaves the earlier records
  // in the window.
  form.ClearRecords();
  for (int i = 0; i < count; ++i) {
    const uint8_t kind = r.NextU8("kind");
    // The role has four slots and the kind table ten kinds: the list ends
    // at a record past them, and the window is neither shown nor hidden.
    if (i >= Tqm_Role::kMercenaryCount || kind < 1 || kind > MercenaryKinds.size()) {
      LogWarning("mercenary list: record " + std::to_string(i + 1) + " of kind " + std::to_string(kind) +
                 " does not fit (four slots of kinds 1..10); the list ends there");
      return;
    }
    Trf_Mercenary m;
    // Kinds count from 1 and the table from 0: kind 1 reads element 0. The range check above must
    // stay ahead of this line.
    m.Id = MercenaryKinds[kind - 1u].Id;
    const uint8_t length = r.NextU8("name length");
    // The reader takes the full sent length and the cut to 10 comes afterwards, so the level is
    // still read from the right byte. A 14-byte name moves the reader by 14 and keeps 10.
    m.Name = std::string(r.NextBytes(length, "name")).substr(0, 10);
    m.Level = r.NextU8("level");
    m.Exp = r.NextU32("experience");
    m.Qi = r.NextU32("qi");
    m.MaxQi = r.NextU32("maximum qi");
    m.Mode = r.NextU8("action mode");
    form.AddRecord(m);
    // Record order is slot order: record i fills the role's slot i, which the messages with a slot
    // number call i + 1.
    if (qm_Role1) {
      RoleMercenaryRec& slot = qm_Role1->FMercenaries[static_cast<size_t>(i)];
      slot.Name = m.Name;
      slot.Id = m.Id;
      slot.Level = m.Level;
      slot.Exp = m.Exp;
      slot.Qi = m.Qi;
      slot.MaxQi = m.MaxQi;
      slot.Mode = m.Mode;
      slot.State = 1;
    }
  }
  if (show) form.ShowKind(form.Kind);
  else form.HideWindow();
}

void MercenaryDismissed(const std::string& rest) {
  FieldReader r(rest, "mercenary dismissed");
  const uint8_t slot = r.NextU8("slot");
  const uint8_t result = r.NextU8("result");
  std::string text;
  if (result == 1) {
    text = "解雇佣兵成功";
    // Slots in the message count from 1; a number outside 1..4 still reports success but leaves
    // the role alone.
    if (qm_Role1 && slot >= 1 && slot <= Tqm_Role::kMercenaryCount) {
      // A reference, so the changes land in the role. The current number keeps following the same
      // mercenary as those behind the dismissed one move up: current 3 with slot 1 dismissed
      // becomes 2, with slot 3 dismissed becomes 0 (none current), and current 1 with slot 3
      // dismissed stays 1.
      uint8_t& current = qm_Role1->FMercenaryIndex;
      if (current == slot) current = 0;
      else if (current > slot) --current;
      qm_Role1->RemoveMercenary(slot);
    }
  } else if (result == 2) {
    text = "解雇佣兵失败";
  }
  ShowMessage(text);
}

void MercenaryModeChanged(const std::string& rest) {
  FieldReader r(rest, "mercenary mode");
  const uint8_t mode = r.NextU8("mode");
  const uint8_t result = r.NextU8("result");
  std::string text;
  if (result == 1) {
    text = "更改佣兵属性成功";
    // The role and the battle object take the new mode together, and only on success; after a
    // failure both keep the old one.
    if (qm_Role1) qm_Role1->SetMercenaryMode(mode);
    if (qm_Qo) qm_Qo->ApplyMercenaryMode(mode);
  } else if (result == 2) {
    text = "更改佣兵属性失败";
  }
  ShowMessage(text);
}

void MercenaryValues(const std::string& rest) {
  if (rest.empty()) return;
  FieldReader r(rest, "mercenary values");
  const uint8_t level = r.NextU8("level");
  const uint32_t exp = r.NextU32("experience");
  const uint32_t qi = r.NextU32("qi");
  const uint32_t maxQi = r.NextU32("maximum qi");
  if (!qm_Role1) return;
  qm_Role1->SetMercenaryLevel(level);
  qm_Role1->SetMercenaryExp(exp);
  qm_Role1->SetMercenaryQi(qi);
  qm_Role1->SetMercenaryMaxQi(maxQi);
  if (PetsState::Of(PetsModule::Get()).MercenaryForm && !PetsState::Of(PetsModule::Get()).MercenaryForm->Records.empty()) {
    // Filled from the role's getters after the setters above, not from the message, so the
    // window's record agrees with what the role now holds.
    Trf_Mercenary& first = PetsState::Of(PetsModule::Get()).MercenaryForm->Records.front();
    first.Level = qm_Role1->GetMercenaryLevel();
    first.Exp = qm_Role1->GetMercenaryExp();
    first.Qi = qm_Role1->GetMercenaryQi();
    first.MaxQi = qm_Role1->GetMercenaryMaxQi();
  }
}

void MercenaryFollowers(const std::string& rest) {
  FieldReader r(rest, "mercenary followers");
  // Records of 16 bytes (4 id, 2 kind, 10 name) up to the end of the message. Each is read whole
  // before the man is looked up, so skipping an unknown man leaves the reader at the next record.
  while (r.Remaining() > 0) {
    const uint32_t id = r.NextU32("man id");
    const uint16_t kind = r.NextU16("kind");
    const std::string_view name = r.NextBytes(10, "name");
    Tqm_Man* man = ManManager ? ManManager->FindMan(id) : nullptr;
    if (!man) continue;
    // The name field has a fixed width and ends at its first zero byte; without one, all 10 bytes
    // are the name. Kind 0 passes an empty name whatever the field holds.
    if (kind != 0) man->SetMercenary(kind, std::string(name.substr(0, name.find('\0'))));
    else man->SetMercenary(0, "");
  }
}

}  // namespace

void OnMercenaryMessage(uint8_t sub, const std::string& rest) {
  switch (sub) {
    case 1:
      MercenaryHired(rest);
      break;
    case 2: {
      FieldReader r(rest, "mercenary stored");
      const uint8_t result = r.NextU8("result");
      // 0 means that no mercenary is current. A successful storing shows no message; the scene's
      // next action follows either result.
      if (result == 1 && qm_Role1) qm_Role1->FMercenaryIndex = 0;
      if (result == 2) ShowMessage("存放佣兵失败");
      EndMercenaryAction();
      break;
    }
    case 3: case 7:
      MercenaryList(rest, sub == 3);
      break;
    case 4: {
      FieldReader r(rest, "current mercenary");
      const uint8_t slot = r.NextU8("slot");
      // Slot 0 passes, as it means no current mercenary. A number above 4 leaves the previous
      // index in place.
      if (slot > Tqm_Role::kMercenaryCount) {
        LogWarning("current mercenary: slot " + std::to_string(slot) + " outside 0..4 ignored");
        break;
      }
      if (qm_Role1) qm_Role1->FMercenaryIndex = slot;
      break;
    }
    case 5:
      MercenaryDismissed(rest);
      break;
    case 6:
      MercenaryModeChanged(rest);
      break;
    case 8:
      MercenaryValues(rest);
      break;
    case 9:
      MercenaryFollowers(rest);
      break;
    default:
      break;
  }
}
