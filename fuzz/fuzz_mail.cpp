// The built messages of features/org/org_received_mail.cpp through the dispatcher
// (fuzz/handler_file_fuzz.h).
#include "handler_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<HandlerFileRow> rows = HandlerFileRows("features/org/org_received_mail");
  return RunHandlerFileFuzz(rows, data, size);
}
