// The built messages of battle/battle_received_hero_field.cpp through the dispatcher
// (fuzz/handler_file_fuzz.h).
#include "handler_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<HandlerFileRow> rows = HandlerFileRows("battle/battle_received_hero_field");
  return RunHandlerFileFuzz(rows, data, size);
}
