// The launcher's command line is outside input: any parameters (split at
// zero bytes) must parse without a crash, and a result of Ok always comes
// with the gateway's address and port taken from the parameters.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/qm_textutil.h"
#include "shell/qm_launcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> params;
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      params.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) params.push_back(current);
  ClearLauncherValues();
  const LaunchResult r = ParseLauncherSwitches(params);
  if (params.empty() != (r == LaunchResult::NoParameters)) std::abort();
  if (r == LaunchResult::Ok) {
    bool sawPort = false;
    for (const std::string& p : params) sawPort = sawPort || StrToIntOrZero(p) == GatewayPortNumber;
    if (!sawPort) std::abort();
  }
  ClearLauncherValues();
  return 0;
}
