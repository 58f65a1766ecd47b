// The items' received codes of the bag's small changes: code 169, sub-code
// 56, the server asks for the empty drop request.
#include <string>

#include "handlers/handler_context.h"
#include "handlers/handlers.h"
#include "protocol/requests/item.h"

// 56: no fields.
void OnAutoDropRequest(HandlerContext& ctx, const std::string&) {
  if (ctx.Sender()) SendDropItem(*ctx.Sender(), 0, 0, 0, 0, 0);
}
