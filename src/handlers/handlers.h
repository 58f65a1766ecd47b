// The received-message handlers and the routines they share.
//
// Every handler is a free function taking the handler context and the
// message's payload (the bytes after the code; after the sub-code for a
// family row), in the file its row names: a feature's own file or a family
// file of handlers/. The declarations come from the rows of received_codes.inc,
// the same rows the dispatch table is made from (handlers/dispatch.cpp).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "handlers/handler_context.h"

class FieldReader;

// ---- the handlers of the rows -------------------------------------------------
#define RECEIVED(code, handler, family) void handler(HandlerContext& ctx, const std::string& payload);
#define RECEIVED_SUB(code, first, last, handler, family) void handler(HandlerContext& ctx, const std::string& payload);
#define RECEIVED_BATTLE(code, handler, family) void handler(HandlerContext& ctx, int message, const std::string& payload);
#define RECEIVED_ROUTINE(code, routine, family) void routine(const std::string& payload);
#include "handlers/received_codes.inc"
#define RECEIVED_FAMILY(code, sub, handler, family) void handler(HandlerContext& ctx, const std::string& rest);
#define RECEIVED_FAMILY_RANGE(code, first, last, handler, family) \
  void handler(HandlerContext& ctx, uint8_t sub, const std::string& rest);
#define RECEIVED_FAMILY_ROUTINE(code, sub, routine, family) void routine(const std::string& rest);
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

// ---- battles (handlers/result_notice.cpp) ---------------------------------------
// Result 101 of the common answer: the running battle permits the escort
// token's use (nothing outside a battle). Always 0.
int32_t SetBattleFlag(HandlerContext& ctx);

// ---- small services (handlers/stage_services.cpp) --------------------------------
// Looks for server.ini in the program's folder when the game stage is
// entered on the main game server: a missing one is a warning-log line and
// the stage goes on.
void CheckServerIni(HandlerContext& ctx);
// A name for narrow places: its first 6 bytes, 5 while either of the main
// window's ShortNameFlags is set, never cutting a GBK character in two.
std::string TruncateName(HandlerContext& ctx, std::string_view text);
// While TestIdFlag is set: true when the id (0: the own character's) is one
// of the test characters.
bool IsListedTestId(HandlerContext& ctx, int32_t id);
// The money buttons were moved: their positions (left, top, in button
// order) go to the account's money-button file in the data folder; a
// failure is a warning-log line and the old file stays. False on failure.
bool SaveMoneyButtons(HandlerContext& ctx, const std::vector<std::pair<int32_t, int32_t>>& positions);
// Puts up to `count` free bag slots holding the item (state 0; in the
// third container also 4) of the container its kind chooses onto the
// quick-use bar, then saves the bar's page and comes back to the page
// shown before. A count below 1, an unknown kind or no own role: nothing.
void PutItemsOnShortcutBar(HandlerContext& ctx, uint16_t itemId, int32_t count);
// While a hired porter keeps the work supplied, the own postures 3
// (chopping), 4 (fishing) and 5 (digging) keep item 28007 on the quick bar
// (Supply: put one there when two are carried, else ask the porter) and
// ask the porter for the posture's tool when fewer than two are carried
// (Tool). Other postures, or no porter: nothing.
enum class WorkSupplyCheck : uint8_t { Supply, Tool, Both };
void RestockWorkSupplies(HandlerContext& ctx, uint8_t state, WorkSupplyCheck check);
// One of the modal feature windows that keep questions away is open: the
// martial-art study window, the shop window or the crafting choice window.
bool IsBlockingWindowOpen();
// The points and coins offered in a player trade are taken: trading is
// switched on and none of those windows nor the skill practice is open.
bool TradeOffersTaken();
// The love request's and the child wish's answers: 0xA3 sub-code 10 or 12
// with the byte 1 (yes) or 2 (no).
void OnLoveAnswer(HandlerContext& ctx, bool ok);
void OnChildWishAnswer(HandlerContext& ctx, bool ok);
// The strongbox rent question: on yes the renewal 0x99 0x28 with the byte
// 1, unless the rent is above the money carried (a line says so). On no
// nothing.
void OnStrongboxRentAnswer(HandlerContext& ctx, bool ok, int32_t rent);

// ---- the Q-pets (handlers/pet_bag.cpp) --------------------------------------------
// Empties the bag, its load and the message builder's two pending item
// lists (the own pet was abandoned).
void EmptyPetBag(HandlerContext& ctx);

// ---- estates (features/building/building_received_settlement.cpp, building_received_houses.cpp)
// The two steps of the land list (code 188 sub-code 16) and of one plot's
// change (sub-code 34), each run on the same rest: the home's plot lists,
// then the settlement map.
void OnLandList(HandlerContext& ctx, const std::string& rest);
void BuildVillageElements(HandlerContext& ctx, const std::string& rest);
void OnLandUpdate(HandlerContext& ctx, const std::string& rest);
void UpdateVillageElements(HandlerContext& ctx, const std::string& rest);
// The village or town name of the land-tax notices ("" for any other
// number).
std::string VillageName(int32_t number);
// True when the own character stands in the house of the plot: digits 4
// and 5 of its map number are a floor of that plot.
bool InOwnHouseOfPlot(int32_t plot);

// ---- the partner link (handlers/pills.cpp) ------------------------------------------
// The answer to the partner invitation: 0x90 action 2 with the inviter and
// 1 (yes) or 2 (no).
void AnswerPartnerInvite(HandlerContext& ctx, bool yes);

// ---- the reconnect's practice (features/skills/skills_received_resume.cpp) ----------
// The skill practice a lost link interrupted is taken up once the new
// login's art list has come (code 182 sub-code 3).
void ResumePracticeAfterReconnect(HandlerContext& ctx);

// ---- the sea zone (features/sea/sea_received.cpp) -----------------------------------
// Rebuilds the boat manager's sea-zone equipment from a list: u16 count,
// then 9-byte records (kind, x, y, strength).
void ReadSeaZoneEquipment(HandlerContext& ctx, const std::string& payload);

// ---- organisation merge and rank list (handlers/org.cpp) ----------------------------
// Code 173 sub-codes 11..15 and 17 (the payload with its sub-code first):
// the merge question to the other leader, the merge results, and a merge
// every client is told of.
void OnOrgMerge(HandlerContext& ctx, const std::string& payload);
// Code 173 sub-code 16 (the bytes after the sub-code): the rank names of
// the own organisation in the member window.
void OnOrgRankList(HandlerContext& ctx, const std::string& data);
// The answers of one merge question: each dialog keeps the asker it was
// asked for, so a later question never redirects an earlier answer. Yes
// asks for the organisation password (masked); no, or cancelling the
// password, refuses (0x4F 6). The typed password goes out with the asker
// (0x4F 5) and is wiped; it is never logged.
void MergeQuestionAnswered(HandlerContext& ctx, uint8_t answer, int32_t asker);
void MergePasswordEntered(HandlerContext& ctx, bool confirmed, const std::string& password, int32_t asker);

// ---- contested positions and confession (handlers/mail_lists.cpp) -------------------
// The confession question's answer: 0x31 0xB3 0x02 with 1 (OK) or 2 and
// the proposer (the question's kind); kind -1 sends nothing.
void AnswerConfession(HandlerContext& ctx, bool ok, int32_t kind);

// ---- notices and invitation answers (handlers/notices.cpp) --------------------------
// Asks the free-fight notice (the large yes/no dialog) the first time in a
// run; any answer but yes ends the program (the command panel's
// AnswerPkNotice: the main window closes as usual).
void AskFreePkConsent(HandlerContext& ctx);
// The answers to a sparring invitation of code 93 (0xC1 0x07 0x02) and of
// code 169 (the contest request 21 for a single, 24 for a party
// sparring, by the command panel's SparringKey; nothing for another
// kind): 1 yes or 2 no, and no whatever the answer on the maps closed to
// sparring and for a merchant's figure. A negative inviter sends nothing.
void AnswerSparInvitation(HandlerContext& ctx, uint8_t answer, int32_t inviter);
void AnswerContestInvitation(HandlerContext& ctx, uint8_t answer, int32_t inviter);

// ---- shared dialog answers (handlers/dialog_answers.cpp) ----------------------------
// The support for a new sect: 0xA1 32 with the asker and 1 yes / 0 no.
void OnFoundSupportAnswer(HandlerContext& ctx, bool yes, int32_t asker);
// The new sect's name (at most 16 characters): an empty or banned name is
// noted and asked again; a reserved school name or an invalid one is
// noted; a good one goes out as 0xA1 1.
void AskSectName(HandlerContext& ctx);
void OnSectNameEntered(HandlerContext& ctx, bool ok, const std::string& text);
// Takes one carried item of each id 53818..53842.
void RemoveSectItems(HandlerContext& ctx);
// The forced rename: the name is asked with the cancel button hidden; a
// valid one (cut to 16 bytes) goes out as 0x94 18, another is noted and
// asked again. A cancel only shows the button again.
void AskRename(HandlerContext& ctx);
void AnswerRename(HandlerContext& ctx, bool ok, const std::string& text);
