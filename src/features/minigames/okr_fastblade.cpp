/*
 * Runs the duel as a set of flags and time stamps: Step moves them on by the frame clock, KeyDown
 * judges the typed arrows and Draw turns them into a picture. An exchange goes from the spin to
 * the typing time, then to one fighter's attack and the blood, and ends in a new sequence or the
 * end of the game. Draw is part of this control flow, because it opens the keyboard and stamps the
 * blood that closes an exchange. Step alone would therefore never get past an attack.
 */
#include "features/minigames/okr_fastblade.h"

#include <cstdio>
#include <string>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/qm_minigames.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

constexpr const char* kBladeSprites = "pic\\DrelGame4.mrg";

void BladeWhole(Tqm_MemSur& dest, int32_t x, int32_t y, const Tqm_Mem8bit& picture) {
  DrelDrawRect(dest, x, y, picture, TRect{0, 0, picture.Width, picture.Height});
}

// The arrow value of a key, or -1.
int32_t BladeArrowOf(uint16_t key) {
  // These are the Windows virtual-key codes. Draw also uses the result as a cell number, so 3
  // takes columns 150 to 200 of the arrow pictures.
  switch (key) {
    case 38: return 0;
    case 40: return 1;
    case 37: return 2;
    case 39: return 3;
    default: return -1;
  }
}

}  // namespace

TOkr_FastBlade::TOkr_FastBlade() {
  DrelLoadJpeg("pic\\DrelGB3.mrg", "QKBG", 640, 480, Background, Bgr);
  struct Named {
    const char* name;
    Tqm_Mem8bit* picture;
  };
  for (const Named& n : {Named{"QKLeft", &LeftBar}, Named{"QKRight", &RightBar}, Named{"QKPStop", &OpponentStop},
                         Named{"QKNStop", &PlayerStop}, Named{"QKBarr", &SpinArrows}, Named{"QKInBG", &InputRow},
                         Named{"QKIN", &Slot}, Named{"QKOarr", &Typed}, Named{"QKPAtck1", &OpponentAttack1},
                         Named{"QKPAtck2", &OpponentAttack2}, Named{"QKNDefe", &PlayerDefend},
                         Named{"QKNAtck1", &PlayerAttack1}, Named{"QKNAtck2", &PlayerAttack2},
                         Named{"QKPDefe", &OpponentDefend}, Named{"QKBlood", &Blood}})
    DrelLoadSprite(kBladeSprites, n.name, *n.picture);
  // With these stamps left at 0, the first Step could find the four seconds of spinning already
  // over.
  SpinStamp = PhaseStamp = OpponentStamp = qm_NowTime;
  NewSequence();
}

void TOkr_FastBlade::NewSequence() {
  if (Strikes == 5 || Lives == 0) {
    Spinning = false;
    return;
  }
  for (uint8_t& a : Sequence) a = static_cast<uint8_t>(platform::Random(4));
  Spinning = true;
}

// Three strikes of 250 ms wind-up and 250 ms strike frame. With a fresh stamp, step becomes 1 when
// the first strike shows and 2 when it ends; 2 and 4 switch the attack on again, while 6 leaves it
// off after about 1.5 seconds. Both fighters count in AttackStep, so it must be back at 0 before
// the next exchange.
void TOkr_FastBlade::Animate(bool& attacking, bool& strikeFrame, int32_t& step, uint32_t& stamp) {
  if (strikeFrame) {
    if (MsSince(stamp) > 250) {
      attacking = false;
      strikeFrame = false;
      ++step;
      stamp = qm_NowTime;
    }
  } else if (MsSince(stamp) > 250) {
    strikeFrame = true;
    stamp = qm_NowTime;
    ++step;
  }
  if (step == 2 || step == 4) {
    strikeFrame = false;
    attacking = true;
  }
}

void TOkr_FastBlade::TimedStep(int32_t kind) {
  switch (kind) {
    case 1:
      Animate(OpponentAttacking, OpponentStrikeFrame, AttackStep, OpponentStamp);
      break;
    case 2:
      Animate(PlayerAttacking, PlayerStrikeFrame, AttackStep, PlayerStamp);
      break;
    case 3:
      if (MsSince(InputStart) > 3000) {
        KeysAccepted = false;
        TimedOut = true;
        InputPhase = false;
      }
      break;
    case 4:
      // Draw renews BloodStamp on each drawn strike frame. The 250 ms wind-ups between strikes are
      // too short to reach this limit, so it passes only about a second after the last strike.
      if (MsSince(BloodStamp) > 1000) {
        ExchangeOver = true;
        BloodShown = false;
      }
      break;
    case 5:
      if (MsSince(EndStamp) > 3000 && !gone_) {
        // Set before the call so that the end is reported once. Step does nothing after this, so
        // no member is used once EndMiniGame returns.
        gone_ = true;
        if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
      }
      break;
    default:
      break;
  }
}

void TOkr_FastBlade::Step() {
  if (gone_) return;
  if (Spinning) {
    if (MsSince(SpinStamp) >= 61) {
      // All eight arrows turn together, 3 going back to 0, so the differences between them stay as
      // NewSequence drew them.
      for (uint8_t& a : Sequence) a = static_cast<uint8_t>((a + 1) % 4);
      SpinStamp = qm_NowTime;
    }
    // Renewed on every spinning frame, so the three seconds for typing count from the last of
    // them.
    InputStart = CountdownStamp = qm_NowTime;
    InputPhase = true;
  }
  if (MsSince(PhaseStamp) > 4000) {
    Spinning = false;
    PhaseStamp = qm_NowTime;
  }
  if (OpponentAttacking) TimedStep(1);
  if (PlayerAttacking) TimedStep(2);
  if (InputPhase) {
    TimedStep(3);
    // Must come before the time-out block, which clears PromptShown again. Otherwise Draw would
    // reopen the keyboard after the time ran out.
    if (!Spinning) PromptShown = true;
  }
  if (TimedOut) {
    OpponentAttacking = true;
    PromptShown = TypingBegun = KeysAccepted = false;
    --Lives;
    OpponentStamp = qm_NowTime;
    TimedOut = false;
  }
  if (BloodShown) TimedStep(4);
  if (ExchangeOver) {
    // ExchangeOver stays set once the game is decided, so this runs again each frame. EndToTake
    // lets EndStamp be taken only the first time; without it the three-second wait would never
    // end.
    auto finish = [this](int32_t outcome, int32_t result) {
      Outcome = outcome;
      Ended = true;
      MiniGamesState::Of(MiniGamesModule::Get()).MiniGameResult = result;
      OpponentAttacking = PlayerAttacking = false;
      Spinning = false;
      if (EndToTake) {
        EndStamp = qm_NowTime;
        EndToTake = false;
      }
    };
    if (Strikes == 5) {
      finish(1, 1);
      PlayerStrikeFrame = false;
    } else if (Lives == 0) {
      finish(2, 0);
    } else {
      NewSequence();
      Spinning = true;
      PromptShown = OpponentAttacking = PlayerAttacking = KeysAccepted = PlayerStrikeFrame = InputPhase =
          ExchangeOver = false;
      PhaseStamp = OpponentStamp = qm_NowTime;
      TypedCount = 0;
      AttackStep = 0;
      Countdown = 3.0F;
    }
  }
  if (Ended) TimedStep(5);
}

void TOkr_FastBlade::KeyDown(uint16_t key) {
  // TypedCount is the index into Sequence, so 8 has to be refused here. Keys pressed during the
  // spin are dropped because KeysAccepted is still false.
  if (gone_ || !KeysAccepted || TypedCount >= 8) return;
  const int32_t arrow = BladeArrowOf(key);
  if (arrow < 0) return;
  if (arrow == Sequence[static_cast<size_t>(TypedCount)]) {
    TypedArrows[static_cast<size_t>(TypedCount)] = static_cast<uint8_t>(arrow);
    ++TypedCount;
    TypingBegun = true;
    // Closed until Draw runs again, so at most one arrow counts per drawn frame.
    KeysAccepted = false;
    if (TypedCount == 8) {
      InputPhase = KeysAccepted = false;
      PlayerAttacking = true;
      OpponentAttacking = false;
      PromptShown = TypingBegun = false;
      ++Strikes;
    }
    return;
  }
  // Ending the input phase here keeps the same exchange from also timing out and costing a second
  // life.
  InputPhase = OpponentStrikeFrame = KeysAccepted = false;
  OpponentAttacking = true;
  PromptShown = TypingBegun = false;
  --Lives;
  OpponentStamp = qm_NowTime;
}

void TOkr_FastBlade::Draw(Tqm_MemSur& dest) {
  if (gone_) return;
  if (Background.Width > 0) dest.Draw(74, 4, Background, false);
  // The opponent's bar loses 54 pixels from its left per strike. After two strikes it draws from
  // column 108 at x 193, and its right end stays at x 354.
  DrelDrawRect(dest, 85 + Strikes * 54, 29, LeftBar, TRect{Strikes * 54, 0, 269, 18});
  DrelDrawRect(dest, 430, 29, RightBar, TRect{0, 0, Lives * 54, 18});
  if (PromptShown) {
    DrelDrawRect(dest, 128, 141, InputRow, TRect{0, 0, 545, 50});
    DrelDrawRect(dest, 128, 141, Slot, TRect{50, 0, 100, 50});
    KeysAccepted = true;
    if (MsSince(CountdownStamp) > 80) {
      // Only the number on the screen; the time-out itself is measured from InputStart in
      // TimedStep.
      Countdown -= 0.0938F;
      CountdownStamp = qm_NowTime;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(Countdown));
    DrelBigText(dest, 364, 204, text, 0xFFE0, 0xF800, 20, 300);
  }
  if (TypingBegun) {
    for (int32_t j = 1; j <= TypedCount; ++j) {
      const int32_t a = TypedArrows[static_cast<size_t>(j - 1)];
      const int32_t x = 128 + 71 * (j - 1);
      DrelDrawRect(dest, x, 141, Typed, TRect{50 * a, 0, 50 * a + 50, 50});
      DrelDrawRect(dest, x, 141, Slot, TRect{0, 0, 50, 50});
    }
    if (TypedCount < 8) DrelDrawRect(dest, 128 + 71 * TypedCount, 141, Slot, TRect{50, 0, 100, 50});
  }
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t a = Sequence[static_cast<size_t>(i)];
    DrelDrawRect(dest, 128 + 71 * i, 73, SpinArrows, TRect{50 * a, 0, 50 * a + 50, 50});
  }
  auto blood = [&](int32_t x, int32_t y) {
    for (int32_t c = 0; c < 3; ++c) DrelDrawRect(dest, x, y, Blood, TRect{188 * c, 0, 188 * c + 188, 204});
    BloodShown = true;
    BloodStamp = qm_NowTime;
  };
  if (OpponentAttacking) {
    if (OpponentStrikeFrame) {
      BladeWhole(dest, 114, 149, OpponentAttack2);
      BladeWhole(dest, 264, 189, PlayerDefend);
      blood(404, 194);
    } else {
      BladeWhole(dest, 124, 149, OpponentAttack1);
    }
  }
  if (PlayerAttacking) {
    if (PlayerStrikeFrame) {
      BladeWhole(dest, 264, 189, PlayerAttack2);
      BladeWhole(dest, 124, 149, OpponentDefend);
      blood(194, 204);
    } else {
      BladeWhole(dest, 264, 189, PlayerAttack1);
    }
  }
  if (!PlayerStrikeFrame && !OpponentAttacking) BladeWhole(dest, 124, 149, OpponentStop);
  if (!PlayerAttacking && !OpponentStrikeFrame) BladeWhole(dest, 264, 189, PlayerStop);
  if (Outcome == 1) DrelBigText(dest, 364, 204, "Winer!", 0x001F, 0xF800, 20, 300);
  if (Outcome == 2) DrelBigText(dest, 364, 204, "Loser!", 0x001F, 0xF800, 20, 300);
}
