// The built messages of features/skills/skills_received_training.cpp through the dispatcher
// (fuzz/handler_file_fuzz.h).
#include "handler_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<HandlerFileRow> rows = HandlerFileRows("features/skills/skills_received_training");
  return RunHandlerFileFuzz(rows, data, size);
}
