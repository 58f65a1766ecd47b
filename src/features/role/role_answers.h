// The own player's answer to a couple-pose request (code 190 sub-code 11).
#pragma once

struct HandlerContext;

// 0xA3 sub-code 10 with the byte 1 (yes) or 2 (no).
void OnLoveAnswer(HandlerContext& ctx, bool ok);
