// libFuzzer entry point; the target's body and its checks are in rules_load_check.cpp.
#include <cstddef>
#include <cstdint>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorn::fuzz::checkRulesLoad({data, size});
  return 0;
}
