// The NPC services: what an NPC does for the player when a map event's
// service effect names a service code (0..237): the gates before the code,
// then the service of the code, which refuses with a message-log line, asks
// yes or no, sends a request, lets the player pick a character or opens a
// feature window. Every service ends the scene controller's head action in
// the same call, except those that wait for their window or answer.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "features/npcservices/npcservices_module.h"

class TObject;

// The weapon tables the server fills (code 50), as the hooks read them: the
// raised weapons (sub-codes 74, 75, 77, 83) by their word, the ancient
// weapons (105..108) by their word and item id.
void WireNpcServiceWeaponTables();

// Carries out the NPC service of code for the head action's raising object
// (an NPC or an event object; may be null) and ends the head action, or
// leaves it waiting for the window or answer that ends it.
void NpcService(int32_t code, TObject* source);

// The answer of the wedding questions (dialog kind 0: book the wedding;
// 1: pick the partner on the map); answer 1 is yes.
void WeddingChoice(int32_t answer, int32_t dialogKind);
