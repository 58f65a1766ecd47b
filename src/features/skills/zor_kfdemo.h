// The light-effect preview of a self-made art (scene mode 10): the engine
// (TZOR_EditLight) plays the four chosen lights in sequence with the chosen
// sound over a scene of its own, with the maker's figure (and the
// partner's) and three targets; the small window (TZOR_KFDemo) holds the
// replay and close buttons and the makers' names. At most one of each.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_wextime.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_Mem8bit;
class Tqm_MemSur;

class TZOR_EditLight {
 public:
  static constexpr uint8_t kNothing = 5;
  static constexpr int32_t kEffectSize = 350;

  // Places of the scene: the makers' figures, the three targets (model
  // kTargetModel) and the background's top.
  static constexpr int32_t kTargetModel = 10507;
  static constexpr int32_t kBackgroundTop = -100;

  // Decodes the scene's background, saves the scene's mode and shows mode
  // 10; makes the preview window when there is none, hides the panel
  // windows and loads the bars' picture.
  TZOR_EditLight();
  ~TZOR_EditLight();

  // Mode 1 loads the four effect pictures anew, mode 2 keeps them. Plays
  // the sound and starts the sequence from its first step.
  void Setup(int32_t creatorId, int32_t partnerId, const std::array<uint8_t, 4>& lights, const std::string& soundEntry,
             uint8_t mode);
  // One frame: the timer, then a step when its period has passed.
  void Update();
  // The frame's step, given whether the period has passed.
  void Step(bool due);
  // The scene onto the work surface: the background, the makers' figures
  // with their bars, the three targets, then the two effect layers.
  void Render(Tqm_MemSur& screen);
  // The sequence from its start, with the sound again.
  void Replay();

  // Frames a light lasts (12 above light 80, else 6) and its picture entry
  // ("1005" for light 5).
  static uint8_t FrameCount(int32_t light);
  static std::string EffectEntry(int32_t light);

  std::array<uint8_t, 4> Lights{};
  std::array<uint8_t, 4> FrameEnds{};  // cumulative frame counts
  int32_t FigureAction = 5, FigureFrame = 0, FigureDirection = 2;
  int32_t BackgroundX = -300, FrameCounter = 0;
  int32_t EffectX = 200, EffectY = 50;
  int32_t CreatorId = 0, PartnerId = 0;
  std::string SoundEntry;
  uint8_t LayerALight = kNothing, LayerBLight = kNothing;
  uint8_t LayerAFrame = 0, LayerBFrame = 0;
  TRect LayerARect{}, LayerBRect{};
  int32_t StepIndex = 0;
  uint32_t Period = 50;
  uint8_t SavedSceneKind = 0;
  WexTime Timer;

  // The background (1200 x 600, empty when its picture is missing) and the
  // buffer it was decoded through.
  Tqm_PlainPic Background;
  std::vector<uint8_t> BackgroundBgr;

 private:
  // A maker's figure at (x, y) with its life and force bars beside it.
  void DrawMaker(int32_t id, int32_t x, int32_t y, Tqm_MemSur& screen);

  std::array<std::unique_ptr<Tqm_Mem8bit>, 4> Effects;
  std::unique_ptr<Tqm_Mem8bit> Chip;
};

class TZOR_KFDemo : public Tqm_Form {
 public:
  TZOR_KFDemo();

  Tqm_Button* ReplayButton = nullptr;  // children
  Tqm_Button* CloseButton = nullptr;
  int32_t HorizontalOffset = -300;

  // The scene's press while the preview shows: a left press in the preview
  // area moves the effects there and replays.
  void SceneClick(int32_t x, int32_t y, uint8_t button);
  // The arrow keys move the offset by 50 within -400..-40.
  void KeyScroll(uint16_t key);
  void ReplayClick();
  // Only the creator's (or a local) preview closes from its button.
  void CloseClick();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
};

// Ends the preview: the window and the engine go, the scene's mode comes
// back (the light bar shows again for its maker).
void ClosePreview();
// The maker's own preview of an ordinary art or a light change.
void OpenLocalPreview(const std::array<uint8_t, 4>& lights, const std::string& soundEntry);
// The server's joint preview (both makers): sound number 1..120.
void OpenJointPreview(int32_t creatorId, int32_t partnerId, const std::array<uint8_t, 4>& lights, uint8_t soundNumber);
