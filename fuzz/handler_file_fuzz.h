// The harness of the fuzz targets of one handler file (its path below src/
// without ".cpp", the last column of handlers/received_codes.inc and of the
// features' row files it includes): messages
// of the built rows of that file,
// family rows with their sub-code in front, through the stage controller's
// dispatcher, each inside its own guard as the frame tick handles them. A
// row built later joins its file's target by itself.
//
// Input: one state byte (which objects exist, as game_fuzz.h says), then
// messages of a row byte (taken modulo the file's rows), a 16-bit length
// (low byte first) and that many payload bytes.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "game_fuzz.h"

struct HandlerFileRow {
  int code;
  int sub;  // -1: the payload goes as it is
  const char* file;
};

// The built rows of one handler file, in the list's order.
inline std::vector<HandlerFileRow> HandlerFileRows(const char* file) {
  static const std::vector<HandlerFileRow> all = [] {
    std::vector<HandlerFileRow> rows;
#define RECEIVED(code, handler, family) rows.push_back({code, -1, #family});
#define RECEIVED_ROUTINE(code, routine, family) rows.push_back({code, -1, #family});
#define RECEIVED_BATTLE(code, handler, family) rows.push_back({code, -1, #family});
#define RECEIVED_BATTLE_ROUTINE(code, routine, family) rows.push_back({code, -1, #family});
#define RECEIVED_SUB(code, first, last, handler, family) rows.push_back({code, -1, #family});
#define RECEIVED_SUB_ROUTINE(code, first, last, routine, family) rows.push_back({code, -1, #family});
#define RECEIVED_FAMILY(code, sub, handler, family) rows.push_back({code, sub, #family});
#define RECEIVED_FAMILY_ROUTINE(code, sub, routine, family) rows.push_back({code, sub, #family});
#define RECEIVED_FAMILY_RANGE(code, first, last, handler, family) \
  for (int s = first; s <= last; ++s) rows.push_back({code, s, #family});
#define RECEIVED_FAMILY_RANGE_ROUTINE(code, first, last, routine, family) \
  for (int s = first; s <= last; ++s) rows.push_back({code, s, #family});
#include "handlers/received_codes.inc"
#undef RECEIVED
#undef RECEIVED_ROUTINE
#undef RECEIVED_BATTLE
#undef RECEIVED_BATTLE_ROUTINE
#undef RECEIVED_SUB
#undef RECEIVED_SUB_ROUTINE
#undef RECEIVED_FAMILY
#undef RECEIVED_FAMILY_ROUTINE
#undef RECEIVED_FAMILY_RANGE
#undef RECEIVED_FAMILY_RANGE_ROUTINE
    return rows;
  }();
  std::vector<HandlerFileRow> mine;
  for (const HandlerFileRow& r : all)
    if (std::strcmp(r.file, file) == 0) mine.push_back(r);
  // A file without a built row is a mistyped target.
  if (mine.empty()) std::abort();
  return mine;
}

// rows: HandlerFileRows of the target's file, kept by the target (every
// target is linked into the one replay program).
inline int RunHandlerFileFuzz(const std::vector<HandlerFileRow>& rows, const uint8_t* data, size_t size) {
  FuzzGame game(size > 0 ? data[0] : 0);
  Tqm_StageCtrl& stage = game.Stage();
  size_t i = size > 0 ? 1 : 0;
  while (i + 3 <= size) {
    const HandlerFileRow& row = rows[data[i] % rows.size()];
    size_t n = static_cast<size_t>(data[i + 1] | data[i + 2] << 8);
    i += 3;
    std::string payload = TakePayload(data, size, i, n);
    if (row.sub >= 0) payload.insert(payload.begin(), static_cast<char>(row.sub));
    DispatchOrDrop(stage, row.code, payload);
    if (stage.Records.HiddenTitleCount > Tqm_ReceivedState::kHiddenTitleMax) std::abort();
  }
  return 0;
}
