// The quizzes' steps in the game's input: a guessing lantern on the map
// is selected by a press.
#include "features/quiz/quiz_module.h"

#include "features/quiz/drel_guesslight.h"
#include "ui/input/qm_inputregistry.h"

void QuizModule::WireInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  input.MapObjectPresses.Add(R::kMapObjectGuessLight,
                             [](TObject* hover, const TInputMouse&) -> std::optional<TMapPressEnd> {
                               auto* light = dynamic_cast<TDrel_GuessLight*>(hover);
                               if (!light) return std::nullopt;
                               light->Select();
                               return TMapPressEnd::Close;
                             });
}
