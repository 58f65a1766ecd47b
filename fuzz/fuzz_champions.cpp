// The built messages of features/competitions/competitions_received_champions.cpp
// through the dispatcher (fuzz/handler_file_fuzz.h).
#include "handler_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<HandlerFileRow> rows = HandlerFileRows("features/competitions/competitions_received_champions");
  return RunHandlerFileFuzz(rows, data, size);
}
