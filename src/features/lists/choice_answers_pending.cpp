/*
 * Logs a warning the first time an answer is called and ignores its arguments.
 */
#include "features/lists/choice_answers_pending.h"

#include <set>
#include <string>

#include "base/qm_filelog.h"

namespace {

void PendingAnswer(const char* name) {
  // Static, so names already logged are remembered between calls.
  static std::set<std::string> warned;
  if (!warned.insert(name).second) return;
  LogWarning(std::string("choice list answer ") + name + " not built: the chosen row does nothing");
}

}  // namespace

void SectNameInputChosen(int32_t, bool, const std::string&) { PendingAnswer("SectNameInputChosen"); }
