// A window's widget record (with its labels) read from arbitrary bytes: a
// short or bad record is refused with EStreamError, never an overread; what a
// loaded window writes loads again and writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 16)) return 0;
  Tqm_Stream in(std::string(reinterpret_cast<const char*>(data), size));
  Tqm_Form form;
  try {
    form.LoadFromStream(in);
  } catch (const EStreamError&) {
    return 0;
  }
  Tqm_Stream out;
  form.SaveToStream(out);
  out.Seek(0);
  Tqm_Form again;
  again.LoadFromStream(out);
  Tqm_Stream out2;
  again.SaveToStream(out2);
  if (out2.Bytes != out.Bytes || out.Left() != 0) std::abort();
  return 0;
}
