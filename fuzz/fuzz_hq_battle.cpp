// The built messages of features/building/building_received_hq_battle.cpp through the dispatcher
// (fuzz/handler_file_fuzz.h).
#include "handler_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<HandlerFileRow> rows = HandlerFileRows("features/building/building_received_hq_battle");
  return RunHandlerFileFuzz(rows, data, size);
}
