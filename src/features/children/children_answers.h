// The own player's answer to the partner's child wish (code 190 sub-code 13).
#pragma once

struct HandlerContext;

// 0xA3 sub-code 12 with the byte 1 (yes) or 2 (no).
void OnChildWishAnswer(HandlerContext& ctx, bool ok);
