// The received-message handlers and the routines they share.
//
// Every handler is a free function taking the handler context (when it uses
// it; a routine without it otherwise) and the message's payload (the bytes
// after the code; after the sub-code for a family row), in the file its row
// names: a feature's own file or a family
// file of handlers/. The declarations come from the rows of received_codes.inc,
// the same rows the dispatch table is made from (handlers/dispatch.cpp).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/handler_context.h"

class FieldReader;

// ---- the handlers of the rows -------------------------------------------------
// Every row's, the features' too (handlers/received_codes.inc includes their
// row files; a feature's files take theirs from features/<f>/<f>_received.h).
#include "protocol/received_declare.inc"
#include "handlers/received_codes.inc"

// ---- the dispatch table (handlers/dispatch.cpp) ---------------------------------
// The table's name for a code: the handler routine, or "" for a code without
// one ("" too outside 0..255).
const char* HandlerName(int code);
// True when the code's handler runs (false for codes without one and for
// handlers not built yet).
bool HandlerBuilt(int code);
// The file of the code's handler as its row names it (its path below src/
// without ".cpp"), or "" for a code without one.
const char* HandlerFamily(int code);
// The family row's handler name ("" without a row) and whether it is built.
const char* FamilyHandlerName(int code, int sub);
bool FamilyHandlerBuilt(int code, int sub);
// Hands one received message to its handler (the code 0..255 and the bytes
// after it). A code without a handler, a sub-code outside every row and a
// handler not built yet each write a warning-log line and change nothing.
void DispatchReceived(HandlerContext& ctx, int code, const std::string& payload);
// A family handler's routing: takes the sub-code (payload byte 1; an empty
// payload raises the field reader's error) and calls the handler of the
// code's family row with the rest. A sub-code outside first..last or without
// a row writes a warning-log line, a row not built yet too; nothing else
// changes.
void RouteFamily(HandlerContext& ctx, int code, const std::string& payload, int first, int last);

// ---- the login (handlers/account.cpp) -------------------------------------------
void ShowRetryBox(HandlerContext& ctx, const std::string& text);
void ShowDarkCodeForm(HandlerContext& ctx);
void ReadAccountRecord(HandlerContext& ctx, const FieldReader& r, size_t at);

// ---- the characters in view (handlers/men.cpp) ------------------------------------
class Tqm_ReceivedState;
// The slow effect of worn item 27173 follows what the own character wears
// now (set on, or taken off with the battle's move range given back).
void ReconcileSlowWornItem(Tqm_ReceivedState& records);

// ---- small services (handlers/stage_services.cpp) --------------------------------
// Looks for server.ini in the program's folder when the game stage is
// entered on the main game server: a missing one is a warning-log line and
// the stage goes on.
void CheckServerIni(HandlerContext& ctx);
// While TestIdFlag is set: true when the id (0: the own character's) is one
// of the test characters.
bool IsListedTestId(HandlerContext& ctx, int32_t id);
// The money buttons were moved: their positions (left, top, in button
// order) go to the account's money-button file in the data folder; a
// failure is a warning-log line and the old file stays. False on failure.
bool SaveMoneyButtons(HandlerContext& ctx, const std::vector<std::pair<int32_t, int32_t>>& positions);
// (A name for narrow places: TruncateName, protocol/handler_context.h.)


// ---- the chat (handlers/chat.cpp) -----------------------------------------------------
// The reaction to a system notice of kind 1..13 (others do nothing); b and c
// are the two numbers of kind 4.
void ShowSystemNotice(uint8_t kind, const std::string& text, uint32_t b, uint32_t c);
