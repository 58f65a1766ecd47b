// The answers to the couple's questions: the love request's and the child
// wish's, 0xA3 sub-code 10 or 12 with the byte 1 (yes) or 2 (no), through
// the stage's message builder (nothing without one).
#pragma once
#include "protocol/handler_context.h"

void OnLoveAnswer(HandlerContext& ctx, bool ok);
void OnChildWishAnswer(HandlerContext& ctx, bool ok);
