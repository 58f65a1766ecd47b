// A master as a prospective or curious apprentice sees him: his name and
// sect, the sect's features, his introduction, the arts he teaches and the
// arts the viewer can learn from him now. Opened with answer buttons when
// the master offers to take the player as apprentice, without them when
// the player only looks his teaching up.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class TDrel_ScrollBar;

class TPelk_WuGonTrainInfo : public Tqm_Form {
 public:
  static constexpr int kLearnableMax = 31;

  struct LearnableRow {
    std::string Name;
    uint16_t Level = 0;
  };

  // With answer buttons (willing, unwilling) when offer is true.
  explicit TPelk_WuGonTrainInfo(bool offer);
  ~TPelk_WuGonTrainInfo() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The combat experience an art of strength coefficient p asks of the
  // viewer (more than it passes); 0 for none.
  static uint32_t ExperienceThreshold(double power);
  // The coefficient of an art: its strength at level 100, or for a
  // self-made art (id above 10000) its power byte; 0 for a self-made art
  // without one.
  static double ArtPower(uint16_t artId);
  // Fills the window: master's name and sect, the introduction, the
  // learnable rows built from the taught list; raised modal.
  void Fill(const std::string& introduction, int32_t masterId);
  void BuildLearnable();
  void AcceptClick();
  void RefuseClick();
  // Closes; a pending offer not yet answered gets "unwilling".
  void Close();
  bool HasAnswerButtons() const { return AcceptButton != nullptr; }

  int32_t OfferMasterId = 0;
  std::string OfferMasterName;
  std::string MasterName;
  std::string SectName;
  std::string Introduction;
  std::vector<LearnableRow> Learnable;
  uint8_t Answered = 0;
  // The sect's features while present.
  bool FeaturesPresent = false;
  std::array<int16_t, 10> Features{};
  Tqm_Button* AcceptButton = nullptr;
  Tqm_Button* RefuseButton = nullptr;
  // The taught list's and the learnable list's bars: the rows drawn are
  // those from their positions on.
  TDrel_ScrollBar* TaughtBar = nullptr;
  TDrel_ScrollBar* LearnableBar = nullptr;

 private:
  int32_t Background = -1;
  int32_t IntroPicture = -1, PanelPicture = -1;
};
