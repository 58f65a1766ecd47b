/*
 * Registers command 8019, which opens the contest's score inquiry; on the alternate server the
 * command returns without opening anything.
 */
#include "features/quiz/quiz_module.h"

#include <cstdint>
#include <string>

#include "features/quiz/zor_inquireqa.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"

namespace {

void RunQuizScoreInquiry(Tqm_CommandForm&, int32_t) {  // 8019: the quiz contest's score inquiry
  if (cmdrule::OnAlternateServer()) return;
  OpenScoreInquiry();
}

}  // namespace

void QuizModule::AddUiEntries() {
  ui_registry::RegisterCommand(8019, RunQuizScoreInquiry);
}
