// The answers to the questions the organisations' received messages ask:
// the support for another player's new sect and the new sect's name
// (features/org/org_received_sects.cpp), another player's confession
// (features/org/org_received_confessions.cpp).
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
// The confession question's answer: 0x31 0xB3 0x02 with 1 (OK) or 2 and
// the proposer (the question's kind); kind -1 sends nothing.
void AnswerConfession(HandlerContext& ctx, bool ok, int32_t kind);
