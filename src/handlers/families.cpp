// The family codes' dispatchers: each takes the sub-code off and routes the
// rest by the family rows of its code in the list of received codes
// (RouteFamily, handlers/dispatch.cpp). Every sub-handler reads its rest
// with the checked field reader: a rest shorter than its layout ends the
// handler at the missing field with the effects before it kept, and the
// receive pass drops the message. A handler that needs a window or object
// which does not exist (a character not on the map, a window not open, no
// battle) skips only the part that needs it; the rest of the message is
// still handled.
#include <string>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"

// Code 188: the estate family, sub-codes 0..99.
void OnEstateMessage(HandlerContext& ctx, const std::string& payload) { RouteFamily(ctx, 0xBC, payload, 0, 99); }

// Code 187: the home family, sub-codes 0..20.
void OnHouseMessage(HandlerContext& ctx, const std::string& payload) { RouteFamily(ctx, 0xBB, payload, 0, 20); }

// Code 184: the leisure family, sub-codes 0..210.
void OnLeisureMessage(HandlerContext& ctx, const std::string& payload) { RouteFamily(ctx, 0xB8, payload, 0, 210); }

// Code 185: the carts, apprentices, strongbox and map-event family, sub-codes
// 0..48.
void OnFamily185(HandlerContext& ctx, const std::string& payload) { RouteFamily(ctx, 0xB9, payload, 0, 48); }

// Code 186: the sea family, sub-codes 1..108; an empty message does nothing.
void OnFamily186(HandlerContext& ctx, const std::string& payload) {
  if (!payload.empty()) RouteFamily(ctx, 0xBA, payload, 1, 108);
}

// Code 194: the sea headquarters, sub-codes 0..6.
void OnSeaHeadquarters(HandlerContext& ctx, const std::string& payload) { RouteFamily(ctx, 0xC2, payload, 0, 6); }

// Code 189: the life-skill family, sub-codes 0..74.
void OnLifeSkillMessage(HandlerContext& ctx, const std::string& payload) { RouteFamily(ctx, 0xBD, payload, 0, 74); }

// Code 181: practice and rest, war days, quizzes, renaming, sub-codes 1..35.
void OnFamily181(HandlerContext& ctx, const std::string& payload) { RouteFamily(ctx, 0xB5, payload, 1, 35); }

// Code 191: the sect, child and work-settings family, sub-codes 1..103.
void OnSectAndChildFamily(HandlerContext& ctx, const std::string& payload) { RouteFamily(ctx, 0xBF, payload, 1, 103); }

// Code 183: the mercenary messages 1..9 and the Q-pet family 10..55.
void OnFamily183(HandlerContext& ctx, const std::string& payload) { RouteFamily(ctx, 0xB7, payload, 1, 55); }

// Code 190: the assorted results, sub-codes 1..52 (0, 6..8 and 30..49 have
// no handler).
void OnFamily190(HandlerContext& ctx, const std::string& payload) { RouteFamily(ctx, 0xBE, payload, 1, 52); }

// Code 169: sub-codes 1 and 2 (the race sign-up) and the event family 3..215.
void OnEventMessage(HandlerContext& ctx, const std::string& payload) { RouteFamily(ctx, 0xA9, payload, 1, 215); }

// Code 50 by its first byte k: 12 and more are the event family; 10 and 11,
// and 3..9 while a battle runs, are battle events; 0 and 2 are duel
// challenges (1 is nothing there); 3..9 outside a battle do nothing.
void OnDuelMessage(HandlerContext& ctx, const std::string& payload) {
  const int k = FieldReader(payload, "duel message").U8(0, "kind");
  if (k >= 12) {
    HandleEventMessage(payload);
  } else if (k == 10 || k == 11 || (k >= 3 && QoFight)) {
    RouteFamily(ctx, 0x32, payload, 3, 11);
  } else if (k <= 2) {
    RouteFamily(ctx, 0x32, payload, 0, 2);
  }
}

void HandleEventMessage(const std::string& payload) {
  if (StageOfHandlers()) RouteFamily(StageOfHandlers()->Handlers, 0x32, payload, 12, 130);
  // The message may change what the own fighter can use (the weapon tables
  // behind buttons 30..33): the command bar is set up again.
  if (QoFight) QoFight->SetUpCommandButtons();
}
