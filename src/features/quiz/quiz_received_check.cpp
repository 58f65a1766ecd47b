// Code 181 sub-code 33: the server's check.
#include <string>

#include "features/quiz/quiz_received.h"
#include "protocol/requests/chat.h"

// Sub-code 33: the server's check, answered at once with the seven bytes
// agreed with it.
void OnFixedReply(HandlerContext& ctx, const std::string&) {
  if (ctx.Sender()) SendFixedReply(*ctx.Sender(), ctx.ServerCheckReply());
}
