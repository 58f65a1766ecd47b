// Code 181 sub-code 33: the server's check.
#include <string>

#include "base/qm_filelog.h"
#include "features/quiz/quiz_received.h"
#include "protocol/requests/chat.h"

// Sub-code 33: the server's check, answered at once with the bytes agreed
// with it (a setting; without one the check goes unanswered, logged).
void OnFixedReply(HandlerContext& ctx, const std::string&) {
  if (ctx.ServerCheckReply().size() != 7) return AddErrorLog("server check (181/33) not answered: setting\\Setting.ini has no [Server] CheckReply");
  if (ctx.Sender()) SendFixedReply(*ctx.Sender(), ctx.ServerCheckReply());
}
