// Code 181: the ten-question quiz and the lantern riddles.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/amusement/drel_guesslight.h"
#include "features/amusement/drel_stitchqa.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_mapctrl.h"

// Sub-code 15: ten answer codes of the ten-question quiz.
void Tqm_StageCtrl::OnStitchQuiz(const std::string& rest) { OpenStitchQuiz(1, rest); }

// Sub-codes 17 to 25: the lantern event (17 starts it, 18 ends it with its
// quiz); 19 to 25 are ignored while no event runs.
void Tqm_StageCtrl::OnQuizAndLanterns(uint8_t sub, const std::string& rest) {
  if (sub == 17) return OpenGuessLights();
  if (sub == 18) {
    if (DrelStitchQA) DrelStitchQA->Close();
    return CloseGuessLights();
  }
  TDrel_GuessLightHandler* h = DrelGuessLightHandler;
  if (!h) return;
  FieldReader in(rest, "lantern riddles (181)");
  switch (sub) {
    case 19:
    case 25:
      return h->SetRiddles(rest);
    case 20:
      for (char n : rest) h->HideLantern(static_cast<uint8_t>(n));
      return;
    case 21: {
      const uint8_t n = in.U8(0, "lantern");
      return h->SetRiddle(n, in.U16(1, "question number"));
    }
    case 22: {
      const uint8_t n = in.U8(0, "lantern");
      if (h->QuizOpen || DrelStitchQA || n != h->Current) return;
      OpenStitchQuiz(2, std::string(in.Rest(1, "answer code")));
      return;
    }
    case 23: {
      const uint8_t n = in.U8(0, "lantern");
      return h->Solved(n, in.U32(1, "player id"), in.U16(5, "item id"));
    }
    case 24:
      if (in.U8(0, "verdict") == 1) {
        if (qm_MapCtrl) {
          qm_MapCtrl->FireActive = 1;
          qm_MapCtrl->FireStep = 70;
        }
        return;
      }
      return AddNote("你猜错了！", 0);
    default:
      return;
  }
}
