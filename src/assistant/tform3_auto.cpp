// The assistant's automation: potions and rest in battle, timed item use,
// travel requests from the place list, automatic compose and donations.
#include <algorithm>
#include <string>

#include "assistant/tform3.h"
#include "battle/qo_fight.h"
#include "gamedata/plugin_common.h"
#include "gamedata/qm_displaytext.h"
#include "platform/nativeform.h"
#include "protocol/requests/c1.h"
#include "protocol/requests/org.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

using platform::NativeControl;

namespace {

// The row of a list: its switch, threshold edit, count label and the role
// attribute it watches (0 none).
struct AutoRow {
  const char* check;
  const char* edit;
  const char* label;
  uint16_t attribute;
};
// Indexed by list number less one. BattleTick compares the first five with their attribute; the
// last two have none, because their edits hold seconds and not a threshold.
constexpr AutoRow kAutoRows[7] = {
    {"CheckBox2", "Edit4", "lbl1", 24}, {"CheckBox3", "Edit5", "lbl2", 27}, {"CheckBox4", "Edit6", "lbl3", 55},
    {"CheckBox5", "Edit7", "lbl4", 22}, {"CheckBox6", "Edit8", "lbl5", 26}, {"CheckBox8", "Edit10", "lbl6", 0},
    {"CheckBox9", "Edit11", "lbl7", 0},
};

int64_t AutoAttr(uint16_t code) {
  int64_t v = 0;
  // Without a role the value stays 0, which is below every positive threshold, so whoever acts on
  // it has to test the role again, as UseRowItem does.
  if (qm_Role1) qm_Role1->AttributeValue(code, v);
  return v;
}

// In the order of the names in cbb2, not in ascending order.
constexpr uint16_t kAutoMaterialIds[4] = {37155, 37152, 37154, 37153};

}  // namespace

const std::vector<uint16_t>& ComposeProducts() {
  // Built once, on the first call. The runs give 11 + 14 + 2 + 7 = 34 products, so index 11 is
  // 49009.
  static const std::vector<uint16_t> ids = [] {
    std::vector<uint16_t> v;
    for (uint16_t id = 49053; id <= 49063; ++id) v.push_back(id);
    for (uint16_t id = 49009; id <= 49022; ++id) v.push_back(id);
    v.push_back(49025);
    v.push_back(49026);
    for (uint16_t id = 49064; id <= 49070; ++id) v.push_back(id);
    return v;
  }();
  return ids;
}

bool ComposeRankEnough(int32_t ownRank, int32_t needRank) {
  if (needRank == 0) return true;
  // Must come before the comparison, where -1 would pass every positive need. For members, own
  // rank 2 meets a need of 3 and own rank 4 does not.
  if (ownRank == -1) return needRank >= 5;
  return ownRank <= needRank;
}

// ---- potions, rest and timed use ------------------------------------------------------

void TForm3::FindTickControls() {
  // Rows 5 and 6 are the timed uses. The pointers spare a search by name on every stage tick.
  for (size_t k = 0; k < 2; ++k) timedUseEdits_[k] = &Ctl(kAutoRows[5 + k].edit);
  composeEdit_ = &Ctl("edt1");
  placeTree_ = &Ctl("TreeView1");
}

void TForm3::UseRowItem(int list, bool use) {
  // There is no range test: list has to be 1 to 7.
  const AutoRow& row = kAutoRows[list - 1];
  const uint16_t id = ItemIdOfList(list);
  int32_t n = 0;
  if (id > 0 && qm_Role1) {
    n = qm_Role1->CountItem(id);
    if (use && n > 0) {
      qm_Role1->UseItemById(1, id);
      // Lowered by hand instead of counting again, so the label shows what is left after this use.
      --n;
    }
  }
  ShowCount(row.label, n);
  // Using the last item brings n to 0 and switches the row off; no choice or no role does the
  // same.
  if (n == 0) Ctl(row.check).Checked = false;
}

void TForm3::UseItemNow(int which) {
  const int list = 5 + which;
  const uint16_t id = ItemIdOfList(list);
  if (id == 0 || !qm_Role1) return;
  const int32_t n = qm_Role1->CountItem(id);
  if (n <= 0) return;
  qm_Role1->UseItemById(3, id);
  // Unlike UseRowItem, this leaves the row's tick alone even when the last item goes.
  ShowCount(kAutoRows[list - 1].label, n - 1);
}

bool TForm3::RestAllowed() const {
  // The life-and-death arena refuses rest.
  return !(QoFight && QoFight->BattleMode == 12 && QoFight->ViewMode == 3 && QoFight->BattleMap == 100 &&
           TQo_Fight::IsOnMap2807());
}

void TForm3::StageTick() {
  if (PlugInAllowed() == 0) return;
  if (SettingsPending) ShowAssistant(false);
  BattleTick();
  UnlockPlaceList();
  ComposeTick();
}

void TForm3::BattleTick() {
  // A negative entry is raised to 0 before the cast, which would otherwise turn it into a very
  // long wait.
  if (QoFight && QoFight->PlayerCount > 0 && BattleCheckTimer.Passed(static_cast<uint32_t>(std::max(0, EditValue("Edit1"))))) {
    BattleCheckTimer.Start();
    NativeControl& high = Ctl("Edit3");
    if (Ctl("CheckBox1").Checked && !high.Text.empty() && !Ctl("Edit2").Text.empty() && RestAllowed()) {
      // An upper value above attribute 23 is cleared. This round still goes on, but from the next
      // one the empty field keeps the whole rest branch off.
      if (EditValue("Edit3") > AutoAttr(23)) high.Text.clear();
      if (EditValue("Edit2") > AutoAttr(24)) {
        // With no maximum there is nothing to rest for.
        const int64_t maxSpirit = AutoAttr(21), maxGod = AutoAttr(25);
        // Multiplying by 5 tests for less than a fifth without rounding: of a maximum of 1000, 199
        // gives 995 and switches rest off, while 200 lets it go on.
        if (maxSpirit <= 0 || maxGod <= 0 || AutoAttr(22) * 5 < maxSpirit || AutoAttr(26) * 5 < maxGod) {
          Ctl("CheckBox1").Checked = false;
        } else if (RestTimer.Passed(500)) {
          RestTimer.Start();
          QoFight->CurCommand.ChosenKind = 9;
          // Raised just around the command, because the AssistantNotesOff hook reads it while the
          // command is being checked.
          RestNotesOff = 1;
          QoFight->AttackCommand(0);
          RestNotesOff = 0;
        }
      }
    }
    for (int list = 1; list <= 5; ++list) {
      const AutoRow& row = kAutoRows[list - 1];
      // The comparison is strict: with a threshold of 500, a value of 499 uses one item and 500
      // uses none. Each row uses at most one item a round.
      if (Ctl(row.check).Checked && !Ctl(row.edit).Text.empty() && EditValue(row.edit) > AutoAttr(row.attribute))
        UseRowItem(list, true);
    }
  }
  for (int k = 0; k < 2; ++k) {
    WexTime_New& timer = k == 0 ? ItemTimer1 : ItemTimer2;
    const AutoRow& row = kAutoRows[5 + k];
    // Seconds beyond the 32-bit milliseconds wait the longest period.
    const int64_t ms = std::clamp<int64_t>(int64_t{ValueOf(*timedUseEdits_[k])} * 1000, 0, UINT32_MAX);
    if (!timer.Passed(static_cast<uint32_t>(ms))) continue;
    // Restarts even when the row is not ticked, so a fresh tick waits only for the rest of the
    // running period.
    timer.Start();
    if (Ctl(row.check).Checked && !timedUseEdits_[k]->Text.empty()) UseRowItem(6 + k, true);
  }
}

// ---- the place list --------------------------------------------------------------------

void TForm3::BuildPlaceTree() {
  NativeControl& tree = Ctl("TreeView1");
  tree.Nodes.clear();
  tree.Selected = -1;
  bool underHeading = false;
  for (const gamedata::PlaceRecord& p : places_->Places()) {
    // A record's flag marks a group heading; places follow their heading.
    const bool heading = p.shown != 0;
    if (heading) underHeading = true;
    // One node for each record, headings included, keeps node and record indexes equal, which
    // TreeView1DblClick depends on. Places before the first heading stay at level 0.
    tree.Nodes.push_back({ToDisplayText(p.name), heading || !underHeading ? 0 : 1});
  }
}

void TForm3::TreeView1DblClick() {
  NativeControl& tree = Ctl("TreeView1");
  const int i = tree.Selected;
  const auto& places = places_->Places();
  if (i < 0) return;
  // Headings return before the lock timer is touched, so clicking one costs no wait.
  if (i < static_cast<int>(places.size()) && places[static_cast<size_t>(i)].shown != 0) return;
  if (!MoveLockTimer.Passed(3000)) return;
  MoveLockTimer.Start();
  if (i >= static_cast<int>(places.size()) || places[static_cast<size_t>(i)].number != i) return;
  const gamedata::PlaceRecord& p = places[static_cast<size_t>(i)];
  tree.Enabled = false;
  // The request carries this value in 16 bits; a larger one would be cut short by the cast, so
  // nothing is sent for it.
  if (qm_MsgSender && p.first <= 65535)
    SendMoveTo(*qm_MsgSender, i, static_cast<uint16_t>(p.first), p.second, p.third);
  Form().Repaint();
}

void TForm3::UnlockPlaceList() {
  NativeControl& tree = *placeTree_;
  if (tree.Enabled || !MoveLockTimer.Passed(3000)) return;
  tree.Enabled = true;
  Form().Repaint();
}

// ---- compose and donations --------------------------------------------------------------

void TForm3::ComposeTick() {
  const int32_t value = ValueOf(*composeEdit_);
  if (!ComposeTimer.Passed(static_cast<uint32_t>(std::max(1000, value)))) return;
  ComposeTimer.Start();
  // The floor above changes only the wait: an entry of 500 is looked at every 1000 ms and still
  // composes nothing.
  if (!Ctl("chk1").Checked || composeEdit_->Text.empty() || value < 1000) return;
  const int i = Ctl("cbb1").ItemIndex;
  const std::vector<uint16_t>& products = ComposeProducts();
  if (i < 0 || i >= static_cast<int>(products.size())) return;
  const uint16_t id = products[static_cast<size_t>(i)];
  // These first eleven entries can be chosen but are not composed automatically, and
  // ComposeProduct keeps its earlier value.
  if (id >= 49053 && id <= 49063) return;
  ComposeProduct = id;
  ComposeOnce();
}

void TForm3::ComposeOnce() {
  int32_t recipe = 0, need = 0;
  if (!RecipeOf || !RecipeOf(static_cast<uint16_t>(ComposeProduct), recipe, need)) {
    // Nothing to ask for without a recipe.
    Ctl("chk1").Checked = false;
    AddNote("product " + std::to_string(ComposeProduct) + " has no recipe: automatic compose stopped", 0);
    return;
  }
  if (need != 0) {
    // A missing manager or role counts as rank -1, the case of no organisation.
    const int32_t own = (qm_OrgManager && qm_Role1) ? qm_OrgManager->GetOwnRank(qm_Role1->GetOwnOrgId(), qm_Role1->FCharacterId) : -1;
    if (!ComposeRankEnough(own, need)) {
      // The switch stays on, so the next period tries again.
      AddNote("组织位阶不够", 0);
      return;
    }
  }
  // The compose request carries the recipe and a message serial.
  if (qm_MsgSender) SendAssistantEntry(*qm_MsgSender, 3, static_cast<uint16_t>(recipe));
}

void TForm3::ComposeResult(int result) {
  // Until the assistant has composed something, results are ignored.
  if (ComposeProduct == 0) return;
  switch (result) {
    case 41:
    case 68:
    case 105:
    // These results end the automatic compose; 104 and -1 only count and let it run on.
    case 106: Ctl("chk1").Checked = false; break;
    case 104:
      ++ComposeSuccesses;
      Ctl("lbl10").Text = ToDisplayText("成功：" + std::to_string(ComposeSuccesses));
      break;
    case -1:
      ++ComposeFailures;
      Ctl("lbl11").Text = ToDisplayText("失败：" + std::to_string(ComposeFailures));
      break;
    default: return;
  }
  Form().Repaint();
}

uint16_t TForm3::MaterialIdOfList() {
  const int i = Ctl("cbb2").ItemIndex;
  return i >= 0 && i < 4 ? kAutoMaterialIds[i] : 0;
}

void TForm3::ShowMaterialCount() {
  const uint16_t id = MaterialIdOfList();
  // Without a choice or a role the label keeps its last text.
  if (id > 0 && qm_Role1) ShowCount("lbl12", qm_Role1->CountItem(id));
}

void TForm3::DonateMaterials() {
  const int32_t asked = EditValue("Edit16");
  if (Ctl("Edit16").Text.empty() || asked <= 0 || !qm_Role1) return;
  const uint16_t id = MaterialIdOfList();
  int32_t have = qm_Role1->CountItem(id);
  if (id == 0 || have < 1) return;
  // Asking for 10 with 3 in hand makes 3 single uses.
  for (int32_t n = std::min(asked, have); n > 0; --n) {
    qm_Role1->UseItemById(1, id);
    --have;
    ShowCount("lbl12", have);
  }
}

void TForm3::DonateMoney(bool give) {
  if (Ctl("edt2").Text.empty() || !qm_MsgSender) return;
  const uint32_t amount = static_cast<uint32_t>(EditValue("edt2"));
  SendOrgMoney(*qm_MsgSender, give ? 2 : 1, static_cast<int32_t>(amount));
}
