// The received-message dispatcher (the stage controller drains the received
// lists into it).
//
// The table of the 256 message codes is made from the list of received codes
// (handlers/received_codes.inc, which takes in the features' and the
// battle's row files): each row gives a code its handler, and the
// route it takes: the plain (payload) shape, the battle route (the code goes
// along) or a split by the first payload byte (codes 0x97, 0xAC, 0xB4), each
// with the context or as a routine that needs none.
//
// A code without a handler, a code outside 0..255, a sub-code outside every
// row of its code and a handler that is not built yet are never skipped
// silently: each one writes a line with its number to the warning log.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"

namespace {

using Method = void (*)(HandlerContext&, const std::string&);
using BattleMethod = void (*)(HandlerContext&, int, const std::string&);
using Plain = void (*)(const std::string&);
using BattlePlain = void (*)(int, const std::string&);

enum class Route : uint8_t { None, Payload, Plain, Battle, Sub };

// One row of the list. The handler pointers stay nullptr while not built.
struct Row {
  int code;
  const char* name;
  const char* family;
  Route route;
  Method method;
  BattleMethod battle;
  Plain plain;  // a Plain row or a Sub row without context, built
  BattlePlain battlePlain;
  int first, last;  // the sub-code range of a Sub row
};

#define HANDLER_NAME(handler) #handler
constexpr Row kRows[] = {
#define RECEIVED(code, handler, family) \
  {code, HANDLER_NAME(handler), #family, Route::Payload, &handler, nullptr, nullptr, nullptr, 0, 0},
#define RECEIVED_TODO(code, handler, family) \
  {code, HANDLER_NAME(handler), #family, Route::Payload, nullptr, nullptr, nullptr, nullptr, 0, 0},
#define RECEIVED_ROUTINE(code, routine, family) \
  {code, #routine, #family, Route::Plain, nullptr, nullptr, &routine, nullptr, 0, 0},
#define RECEIVED_ROUTINE_TODO(code, routine, family) \
  {code, #routine, #family, Route::Plain, nullptr, nullptr, nullptr, nullptr, 0, 0},
#define RECEIVED_BATTLE(code, handler, family) \
  {code, HANDLER_NAME(handler), #family, Route::Battle, nullptr, &handler, nullptr, nullptr, 0, 0},
#define RECEIVED_BATTLE_ROUTINE(code, routine, family) \
  {code, #routine, #family, Route::Battle, nullptr, nullptr, nullptr, &routine, 0, 0},
#define RECEIVED_SUB(code, first, last, handler, family) \
  {code, HANDLER_NAME(handler), #family, Route::Sub, &handler, nullptr, nullptr, nullptr, first, last},
#define RECEIVED_SUB_TODO(code, first, last, handler, family) \
  {code, HANDLER_NAME(handler), #family, Route::Sub, nullptr, nullptr, nullptr, nullptr, first, last},
#define RECEIVED_SUB_ROUTINE(code, first, last, routine, family) \
  {code, #routine, #family, Route::Sub, nullptr, nullptr, &routine, nullptr, first, last},
#define RECEIVED_SUB_ROUTINE_TODO(code, first, last, routine, family) \
  {code, #routine, #family, Route::Sub, nullptr, nullptr, nullptr, nullptr, first, last},
#include "handlers/received_codes.inc"
};
#undef HANDLER_NAME

// Every code 0x00..0xFF at most once, except the rows of one Sub code, whose
// sub-code ranges do not overlap.
constexpr bool RowsAreConsistent() {
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const Row& a = kRows[i];
    if (a.code < 0 || a.code > 0xFF) return false;
    if (a.route == Route::Sub && (a.first < 0 || a.first > a.last || a.last > 0xFF)) return false;
    for (size_t j = i + 1; j < std::size(kRows); ++j) {
      const Row& b = kRows[j];
      if (a.code != b.code) continue;
      if (a.route != Route::Sub || b.route != Route::Sub) return false;
      if (a.first <= b.last && b.first <= a.last) return false;
    }
  }
  return true;
}
static_assert(RowsAreConsistent(), "received_codes.inc or a row file it includes: a code listed twice");

struct Entry {
  const char* name = "";
  const char* family = "";
  Route route = Route::None;
  const Row* row = nullptr;  // the code's row (the first one of a Sub code)
};

std::array<Entry, 256> BuildTable() {
  // The name of a Sub code: its handlers' names joined by '/' in the order
  // of their sub-codes ("OnA/OnB"), whichever row files the rows are in; the
  // code's file is that of its lowest sub-codes.
  static std::array<std::string, 256> subNames;
  std::array<Entry, 256> t{};
  std::vector<const Row*> rows;
  for (const Row& r : kRows) rows.push_back(&r);
  std::stable_sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) {
    return a->code != b->code ? a->code < b->code : a->first < b->first;
  });
  for (const Row* row : rows) {
    const Row& r = *row;
    Entry& e = t[static_cast<size_t>(r.code)];
    if (r.route != Route::Sub) {
      e = Entry{r.name, r.family, r.route, &r};
      continue;
    }
    std::string& joined = subNames[static_cast<size_t>(r.code)];
    if (joined.empty()) {
      joined = r.name;
      e = Entry{"", r.family, Route::Sub, &r};
    } else {
      joined += '/';
      joined += r.name;
    }
    e.name = joined.c_str();
  }
  return t;
}

const std::array<Entry, 256>& Table() {
  static const std::array<Entry, 256> table = BuildTable();
  return table;
}

void Warn(const char* format, int code, const char* name, size_t bytes) {
  char line[200];
  std::snprintf(line, sizeof line, format, code, name, bytes);
  LogWarning(line);
}

void NotYetHandled(int code, const char* name, size_t bytes) {
  Warn("received message %d (%s, %zu bytes): its handler is not built", code, name, bytes);
}

void WithoutHandler(int code, const char* what, size_t bytes) {
  Warn("received message code %d%s without a handler (%zu bytes), dropped", code, what, bytes);
}

// ---- family rows ---------------------------------------------------------------
using FamilyMethod = void (*)(HandlerContext&, const std::string&);
using FamilyRangeMethod = void (*)(HandlerContext&, uint8_t, const std::string&);
using FamilyPlain = void (*)(const std::string&);
using FamilyRangePlain = void (*)(uint8_t, const std::string&);

struct FamilyRow {
  int code;
  int first, last;  // one sub-code: first == last
  const char* name;
  FamilyMethod method;          // a one-sub-code row, built
  FamilyRangeMethod range;      // a range row, built
  FamilyPlain plain;            // a one-sub-code routine without context, built
  FamilyRangePlain rangePlain;  // a range routine without context, built
};

#define HANDLER_NAME(handler) #handler
constexpr FamilyRow kFamilyRows[] = {
#define RECEIVED_FAMILY(code, sub, handler, family) \
  {code, sub, sub, HANDLER_NAME(handler), &handler, nullptr, nullptr, nullptr},
#define RECEIVED_FAMILY_TODO(code, sub, handler, family) \
  {code, sub, sub, HANDLER_NAME(handler), nullptr, nullptr, nullptr, nullptr},
#define RECEIVED_FAMILY_RANGE(code, first, last, handler, family) \
  {code, first, last, HANDLER_NAME(handler), nullptr, &handler, nullptr, nullptr},
#define RECEIVED_FAMILY_RANGE_TODO(code, first, last, handler, family) \
  {code, first, last, HANDLER_NAME(handler), nullptr, nullptr, nullptr, nullptr},
#define RECEIVED_FAMILY_RANGE_ROUTINE(code, first, last, routine, family) \
  {code, first, last, #routine, nullptr, nullptr, nullptr, &routine},
#define RECEIVED_FAMILY_RANGE_ROUTINE_TODO(code, first, last, routine, family) \
  {code, first, last, #routine, nullptr, nullptr, nullptr, nullptr},
#define RECEIVED_FAMILY_ROUTINE(code, sub, routine, family) \
  {code, sub, sub, #routine, nullptr, nullptr, &routine, nullptr},
#define RECEIVED_FAMILY_ROUTINE_TODO(code, sub, routine, family) \
  {code, sub, sub, #routine, nullptr, nullptr, nullptr, nullptr},
#include "handlers/received_codes.inc"
};
#undef HANDLER_NAME

// Family rows name a listed code, stay inside 0..255 and do not overlap.
constexpr bool FamilyRowsAreConsistent() {
  for (size_t i = 0; i < std::size(kFamilyRows); ++i) {
    const FamilyRow& a = kFamilyRows[i];
    if (a.first < 0 || a.first > a.last || a.last > 0xFF) return false;
    bool listed = false;
    for (const Row& r : kRows) listed = listed || r.code == a.code;
    if (!listed) return false;
    for (size_t j = i + 1; j < std::size(kFamilyRows); ++j) {
      const FamilyRow& b = kFamilyRows[j];
      if (a.code == b.code && a.first <= b.last && b.first <= a.last) return false;
    }
  }
  return true;
}
static_assert(FamilyRowsAreConsistent(),
              "received_codes.inc or a row file it includes: a family sub-code listed twice");

// The family row of (code, sub-code), or null.
const FamilyRow* FindFamilyRow(int code, int sub) {
  static const auto index = [] {
    std::array<std::array<const FamilyRow*, 256>, 256> t{};
    for (const FamilyRow& r : kFamilyRows)
      for (int s = r.first; s <= r.last; ++s) t[static_cast<size_t>(r.code)][static_cast<size_t>(s)] = &r;
    return t;
  }();
  if (code < 0 || code > 0xFF || sub < 0 || sub > 0xFF) return nullptr;
  return index[static_cast<size_t>(code)][static_cast<size_t>(sub)];
}

}  // namespace

void RouteFamily(HandlerContext& ctx, int code, const std::string& payload, int first, int last) {
  const int sub = FieldReader(payload, "family message").U8(0, "sub-code");
  const FamilyRow* row = sub >= first && sub <= last ? FindFamilyRow(code, sub) : nullptr;
  if (!row) {
    char what[32];
    std::snprintf(what, sizeof what, " sub-code %d", sub);
    WithoutHandler(code, what, payload.size());
    return;
  }
  const std::string rest = payload.substr(1);
  if (row->method) {
    row->method(ctx, rest);
  } else if (row->range) {
    row->range(ctx, static_cast<uint8_t>(sub), rest);
  } else if (row->plain) {
    row->plain(rest);
  } else if (row->rangePlain) {
    row->rangePlain(static_cast<uint8_t>(sub), rest);
  } else {
    char line[200];
    std::snprintf(line, sizeof line, "received message %d sub-code %d (%s, %zu bytes): its handler is not built", code,
                  sub, row->name, rest.size());
    LogWarning(line);
  }
}

const char* FamilyHandlerName(int code, int sub) {
  const FamilyRow* row = FindFamilyRow(code, sub);
  return row ? row->name : "";
}

bool FamilyHandlerBuilt(int code, int sub) {
  const FamilyRow* row = FindFamilyRow(code, sub);
  return row && (row->method || row->range || row->plain || row->rangePlain);
}

const char* HandlerName(int code) {
  if (code < 0 || code > 0xFF) return "";
  return Table()[code].name;
}

const char* HandlerFamily(int code) {
  if (code < 0 || code > 0xFF) return "";
  return Table()[code].family;
}

bool HandlerBuilt(int code) {
  if (code < 0 || code > 0xFF) return false;
  const Entry& e = Table()[code];
  switch (e.route) {
    case Route::Payload: return e.row->method != nullptr;
    case Route::Plain: return e.row->plain != nullptr;
    case Route::Battle: return e.row->battle != nullptr || e.row->battlePlain != nullptr;
    case Route::Sub:
      // Built when every sub-code row of the code is.
      for (const Row& r : kRows)
        if (r.code == code && !r.method && !r.plain) return false;
      return true;
    default: return false;
  }
}

void DispatchReceived(HandlerContext& ctx, int code, const std::string& payload) {
  if (code < 0 || code > 0xFF) {
    Warn("received message code %d%s out of range (%zu bytes), dropped", code, "", payload.size());
    return;
  }
  const Entry& e = Table()[code];
  switch (e.route) {
    case Route::None:
      WithoutHandler(code, "", payload.size());
      return;
    case Route::Payload:
      if (e.row->method) {
        e.row->method(ctx, payload);
      } else {
        NotYetHandled(code, e.name, payload.size());
      }
      return;
    case Route::Plain:
      if (e.row->plain) {
        e.row->plain(payload);
      } else {
        NotYetHandled(code, e.name, payload.size());
      }
      return;
    case Route::Battle:
      if (e.row->battle) {
        e.row->battle(ctx, code, payload);
      } else {
        e.row->battlePlain(code, payload);
      }
      return;
    case Route::Sub: {
      const int sub = FieldReader(payload, "sub-coded message").U8(0, "sub-code");
      for (const Row& r : kRows) {
        if (r.code != code || sub < r.first || sub > r.last) continue;
        if (r.method) {
          r.method(ctx, payload);
        } else if (r.plain) {
          r.plain(payload);
        } else {
          NotYetHandled(code, r.name, payload.size());
        }
        return;
      }
      char what[32];
      std::snprintf(what, sizeof what, " sub-code %d", sub);
      WithoutHandler(code, what, payload.size());
      return;
    }
  }
}

Tqm_MsgSender* HandlerContext::Sender() const { return Stage.Sender; }
Tqm_ReconnectRecord& HandlerContext::Reconnect() const { return Stage.Reconnect; }
bool HandlerContext::HasPermittedNameChars(std::string_view text) const { return Stage.HasPermittedNameChars(text); }
bool HandlerContext::HasBannedWord(std::string_view text) const { return Stage.HasBannedWord(text); }
const std::string& HandlerContext::ServerCheckReply() const { return Stage.ServerCheckReply(); }
bool HandlerContext::ServerShipCheckSet() const { return Stage.ServerShipCheckSet(); }
uint32_t HandlerContext::ServerShipCheckValue() const { return Stage.ServerShipCheckValue(); }
uint32_t HandlerContext::ServerValue() const { return Records.ServerValue; }
void HandlerContext::SetNewRoleBaseAttrs(std::string_view attrs) const {
  for (size_t i = 0; i < Stage.NewRoleBaseAttrs.size() && i < attrs.size(); ++i)
    Stage.NewRoleBaseAttrs[i] = static_cast<uint8_t>(attrs[i]);
}
void HandlerContext::MarkInContest() const { Records.InContest = 1; }
uint16_t HandlerContext::WaitingPose() const { return Stage.WaitingPose; }
void HandlerContext::KeepWaitingPose(uint16_t pose) const { Stage.WaitingPose = pose; }
bool HandlerContext::GmReportOn() const { return Stage.GmReportOn(); }
void HandlerContext::SetChatAllowed(uint8_t allowed) const { Stage.SetChatAllowed(allowed); }
void HandlerContext::SetChannelChatAllowed(uint8_t allowed) const { Stage.SetChannelChatAllowed(allowed); }
bool HandlerContext::TakeFreePkNotice() const {
  if (Records.FreePkNoticeShown) return false;
  Records.FreePkNoticeShown = 1;
  return true;
}
void HandlerContext::QuitGame() const { Stage.QuitGame(); }

void HandlerContext::SystemNotice(uint8_t kind, const std::string& text) const { ShowSystemNotice(kind, text, 0, 0); }
