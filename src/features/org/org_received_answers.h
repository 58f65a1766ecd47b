// The answers to the questions the organisations' received messages ask:
// the support for another player's new sect and the new sect's name
// (features/org/org_received_sects.cpp).
#pragma once
#include <cstdint>
#include <string>

struct HandlerContext;

// The support for a new sect: 0xA1 32 with the asker and 1 yes / 0 no; a
// negative asker sends nothing.
void OnFoundSupportAnswer(HandlerContext& ctx, bool yes, int32_t asker);
// The new sect's name (at most 16 characters): an empty or banned name is
// noted and asked again; a reserved school name or an invalid one is
// noted; a good one goes out as 0xA1 1.
void AskSectName(HandlerContext& ctx);
void OnSectNameEntered(HandlerContext& ctx, bool ok, const std::string& text);
