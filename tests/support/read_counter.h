// Test support: how many bytes this process has read so far through read(2) and its kin,
// as the kernel counts them, so that a test can bound what some work reads from a file
// without timing it.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace vorn::testing {

// The "rchar" count of /proc/self/io; empty where the system does not keep it.
inline std::optional<std::uint64_t> bytesReadByProcess() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return std::nullopt;
}

}  // namespace vorn::testing
