/*
 * Turns a yes or no into a one-byte string, the raw value 1 or 2, for SendCoupleRequest.
 */
#include "protocol/couple_answers.h"

#include <string>

#include "protocol/requests/stall.h"

void OnLoveAnswer(HandlerContext& ctx, bool ok) {
  if (ctx.Sender()) SendCoupleRequest(*ctx.Sender(), 10, std::string(1, ok ? '\1' : '\2'));
}

void OnChildWishAnswer(HandlerContext& ctx, bool ok) {
  if (ctx.Sender()) SendCoupleRequest(*ctx.Sender(), 12, std::string(1, ok ? '\1' : '\2'));
}
