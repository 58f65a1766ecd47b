/*
 * Shows a master's teaching to a player: name and sect, the sect's features, the introduction, the
 * taught list and the arts the viewer can learn now. Fill sets the texts and has BuildLearnable
 * derive the learnable rows from the shared KFTeachLists and the player's own role. Draw reads the
 * taught list straight from KFTeachLists but the learnable rows from that stored result, so a list
 * that changes later needs another BuildLearnable. With answer buttons the window also carries an
 * offer, which the two click methods answer before they close it.
 */
#include "features/skills/pelk_wugontraininfo.h"

#include <cstdio>

#include "features/skills/pelk_wugontrain.h"
#include "features/skills/skills_state.h"
#include "features/skills/wex_teachlists.h"
#include "gamedata/const_texts.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/services.h"
#include "ui/qm_commandform.h"
#include "ui/service_window.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// Pads the name to 28 bytes and right-aligns the level in 3, so level 85 becomes a space and 85. A
// longer name pushes its level to the right, and snprintf cuts the row at 63 bytes.
std::string InfoRowText(const std::string& name, int32_t level) {
  char text[64];
  std::snprintf(text, sizeof text, "%-28s%3s", name.c_str(), std::to_string(level).c_str());
  return text;
}

}  // namespace

TPelk_WuGonTrainInfo::TPelk_WuGonTrainInfo(bool offer) {
  Background = BuildTeachFrame(*this, [this] { Close(); });
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  IntroPicture = canvas.FindPicture("teach04");
  PanelPicture = canvas.FindPicture("teach07");
  TaughtBar = MakeTeachListBar(*this, 329, 337, 334);
  LearnableBar = MakeTeachListBar(*this, 658, 665, 662);
  // Without an offer both button pointers stay null; HasAnswerButtons reads that, and Paint and
  // Close choose their course by it.
  if (!offer) return;
  AcceptButton = new Tqm_Button(this);
  AcceptButton->SetBounds(348, 80, 48, 20);
  AcceptButton->Picture = canvas.FindPicture("yes001");
  AcceptButton->OnMouseDown = [this] { AcceptClick(); };
  RefuseButton = new Tqm_Button(this);
  RefuseButton->SetBounds(348, 120, 48, 20);
  RefuseButton->Picture = canvas.FindPicture("yes002");
  RefuseButton->OnMouseDown = [this] { RefuseClick(); };
}

TPelk_WuGonTrainInfo::~TPelk_WuGonTrainInfo() {
  // If the shared holder still points to this window, it gives the pointer up without deleting,
  // because the destruction is already under way.
  if (SkillsState::Of(SkillsModule::Get()).WuGonTrainInfo.get() == this) SkillsState::Of(SkillsModule::Get()).WuGonTrainInfo.release();
}

// The bounds differ in kind: 21 and 31 belong to the higher step, 25 to the lower. So 25 asks
// 2000000, 25.5 asks 4000000, 31 asks 8000000, and below 21 nothing is asked.
uint32_t TPelk_WuGonTrainInfo::ExperienceThreshold(double p) {
  if (p >= 31) return 8000000;
  if (p > 25) return 4000000;
  if (p >= 21) return 2000000;
  return 0;
}

double TPelk_WuGonTrainInfo::ArtPower(uint16_t artId) {
  if (artId <= 10000) return KFManager ? KFManager->AttributeCurve(artId, 100) : 0.0;
  // A self-made art without a power entry has no coefficient of its own:
  // 0, never the previous art's.
  for (const Wex_TeachLists::SpecialLevel& s : SkillsState::Of(SkillsModule::Get()).KFTeachLists.SpecialLevels)
    if (s.SkillId == artId) return s.Level;
  return 0.0;
}

void TPelk_WuGonTrainInfo::BuildLearnable() {
  Learnable.clear();
  const uint64_t experience = GetOwnCombatExp();
  for (int slot = 0; slot < TPelk_WuGonTrain::kSlots; ++slot) {
    const Wex_TeachLists::SkillEntry& taught = SkillsState::Of(SkillsModule::Get()).KFTeachLists.Study[static_cast<size_t>(slot)];
    // The first empty slot ends the taught list; entries behind a gap are not looked at.
    if (taught.SkillId == 0) break;
    if (static_cast<int>(Learnable.size()) >= kLearnableMax) break;
    const uint16_t art = taught.SkillId;
    // The comparison is strict: at a threshold of 2000000, exactly that much experience fails.
    // Threshold 0 is tested apart, or a viewer with no experience would fail it.
    const auto passes = [&] {
      const uint32_t threshold = ExperienceThreshold(ArtPower(art));
      return threshold == 0 || experience > threshold;
    };
    const std::string name = KFManager ? KFManager->GetSkillName(art, 0) : taught.Name;
    int32_t own = 0;
    bool ownArt = false;
    if (qm_Role1) {
      for (int i = 0; i < qm_Role1->SkillsInUse(); ++i) {
        const RoleSkillRec& s = qm_Role1->FSkills[static_cast<size_t>(i)];
        if (s.SkillId != 0 && s.SkillId == art) {
          ownArt = true;
          own = s.Level;
          break;
        }
      }
    }
    // An art the viewer already has is listed with his own level, not the taught one, or dropped
    // when his experience falls short. The continue keeps it from getting a second row at level 0.
    if (ownArt) {
      if (passes()) Learnable.push_back({name, static_cast<uint16_t>(own)});
      continue;
    }
    // Basic arts are recognised by the taught entry's name, so it must match the names table
    // exactly. They are listed whatever the viewer's experience, at level 0 when there is no role.
    int basic = -1;
    for (int j = 0; j < TPelk_WuGonTrain::kBasicArts; ++j)
      if (taught.Name == gamedata::BasicSkillNames[static_cast<size_t>(j)]) basic = j;
    if (basic >= 0) {
      const uint16_t level = qm_Role1 ? qm_Role1->FSecondSkills[static_cast<size_t>(basic)].Level : 0;
      Learnable.push_back({taught.Name, level});
      continue;
    }
    if (passes()) Learnable.push_back({name, 0});
  }
}

void TPelk_WuGonTrainInfo::Fill(const std::string& introduction, int32_t masterId) {
  // A master the player manager does not find leaves the name and sect as they were.
  if (const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(masterId) : nullptr) {
    MasterName = p->GetName().substr(0, 16);
    SectName = p->GetSectName();
  }
  Introduction = introduction.substr(0, Wex_TeachLists::kRulesMax);
  RaiseServiceWindow(this, this);
  BuildLearnable();
}

void TPelk_WuGonTrainInfo::AcceptClick() {
  // Set before Close, which would otherwise take the offer as unanswered and send a refusal after
  // the acceptance.
  Answered = 1;
  if (qm_MsgSender) SendMasterOfferAnswer(*qm_MsgSender, OfferMasterId, true);
  Close();
}

void TPelk_WuGonTrainInfo::RefuseClick() {
  Answered = 1;
  if (qm_MsgSender) SendMasterOfferAnswer(*qm_MsgSender, OfferMasterId, false);
  Close();
}

void TPelk_WuGonTrainInfo::Close() {
  // Both values are copied before the window is let go, so that nothing after that point reads a
  // member of this object.
  const bool answer = HasAnswerButtons() && Answered == 0;
  const int32_t master = OfferMasterId;
  if (SkillsState::Of(SkillsModule::Get()).WuGonTrainInfo.get() == this)
    CloseServiceWindow(SkillsState::Of(SkillsModule::Get()).WuGonTrainInfo);
  else ReleaseServiceWindow(this);
  // The next teaching list is the own one again (or a new look-up's).
  if (qm_CommandForm) {
    qm_CommandForm->ApprenticeFlag = 0;
    qm_CommandForm->PartnerChoiceFlag = 0;
  }
  // Only an offer is answered: a window that only shows (no answer
  // buttons) sends nothing, whatever master id is left from an older offer.
  if (answer && qm_MsgSender) SendMasterOfferAnswer(*qm_MsgSender, master, false);
}

void TPelk_WuGonTrainInfo::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  if (IntroPicture != -1) {
    canvas.DrawPicture(IntroPicture, Left + 55, Top + 65, true);
    canvas.DrawPicture(IntroPicture, Left + 403, Top + 65, true);
  }
  if (PanelPicture != -1) {
    canvas.DrawPicture(PanelPicture, Left + 55, Top + 160, true);
    canvas.DrawPicture(PanelPicture, Left + 383, Top + 160, true);
  }
  if (HasAnswerButtons()) {
    canvas.DrawText(0, Left + 69, Top + 48, 0, 0x0841, 0, 320, 16, OfferMasterName + "要收你为徒 请点选愿意或不愿意",
                    true);
  } else {
    canvas.DrawText(0, Left + 69, Top + 48, 0, 0x0841, 0, 240, 16, MasterName, true);
    canvas.DrawText(0, Left + 165, Top + 48, 0, 0x0841, 0, 240, 16, SectName.empty() ? "尚无门派" : SectName, true);
  }
  canvas.DrawText(0, Left + 66, Top + 75, 0, 0x0015, 0, 240, 16, "门派特色:", true);
  static const char* const kLabels[10] = {"毒", "医", "刀", "剑", "拳掌", "鞭", "棍", "刺术", "暗器", "枪"};
  if (FeaturesPresent) {
    for (int i = 0; i < 10; ++i) {
      // Five labels to a column: feature 7 goes to the second column, third line, at x 233 and y
      // 73 + 16 * 2 = 105.
      const int32_t x = i < 5 ? 140 : 233, y = 73 + 16 * (i % 5);
      canvas.DrawText(0, Left + x, Top + y, 0, 0x0015, 0, 240, 16,
                      std::string(kLabels[i]) + std::to_string(Features[static_cast<size_t>(i)]), true);
    }
  } else {
    canvas.DrawText(0, Left + 140, Top + 75, 0, 0x0015, 0, 240, 16, "尚无门派特色", true);
  }
  canvas.DrawText(0, Left + 418, Top + 75, 0, 0x0015, 0, 240, 16, Introduction, true);
  const struct {
    const char* text;
    int32_t x, wrap;
  } headings[] = {{"师父所传授的武功", 64, 150}, {"传授等级", 260, 80}, {"目前能学到的武功", 393, 150}, {"目前等级", 586, 80}};
  for (const auto& h : headings) canvas.DrawText(0, Left + h.x, Top + 170, 0, 0xFFE0, 0, h.wrap, 20, h.text, true);
}

void TPelk_WuGonTrainInfo::Draw(Tqm_MenuHandler& handler) {
  Paint();
  const Wex_TeachLists& lists = SkillsState::Of(SkillsModule::Get()).KFTeachLists;
  const int32_t taughtCount = lists.ListCount, learnableCount = static_cast<int32_t>(Learnable.size());
  if (TaughtBar->Count != taughtCount) TaughtBar->SetCount(taughtCount);
  if (LearnableBar->Count != learnableCount) LearnableBar->SetCount(learnableCount);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  for (int r = 0; r < TPelk_WuGonTrain::kRowsShown; ++r) {
    const int32_t y = Top + 201 + 21 * r;
    const int32_t learnable = LearnableBar->Position + r;
    if (learnable < learnableCount) {
      const LearnableRow& row = Learnable[static_cast<size_t>(learnable)];
      canvas.DrawText(0, Left + 393, y, 0, 0xFFFF, 0, 256, 20, InfoRowText(row.Name, row.Level), true);
    }
    const int32_t taught = TaughtBar->Position + r;
    // Skips only the taught half of the line, as the learnable half is already drawn. The second
    // test keeps a ListCount larger than Study from reading past its end.
    if (taught >= taughtCount || taught >= static_cast<int32_t>(lists.Study.size())) continue;
    const Wex_TeachLists::SkillEntry& entry = lists.Study[static_cast<size_t>(taught)];
    if (entry.SkillId != 0) canvas.DrawText(0, Left + 64, y, 0, 0xFFFF, 0, 256, 20, InfoRowText(entry.Name, entry.Level), true);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
