// The conversation window's received code: the text of its first page
// (code 94).
#include <string>

#include "features/npctalk/npctalk_received.h"
#include "features/npctalk/npctalk_module.h"

void OnTalkPageText(const std::string& p) {
  // The whole payload is the first page of the conversation window.
  NpcTalkModule::Get().SetTalkPageText(p);
}
