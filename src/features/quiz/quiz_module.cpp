#include "features/quiz/quiz_module.h"

QuizModule& QuizModule::Get() {
  static QuizModule module;
  return module;
}
