// Output that a command holds back until it knows that it succeeds (--get prints no value
// when one of its paths is bad): kept in memory up to a piece, and beyond that in an unnamed
// temporary file, so that memory does not grow with however many lines a script asks for.
#pragma once

#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace vorn {

class HeldOutput {
 public:
  // Throws IoError when the temporary file cannot be made or written.
  void append(std::string_view text);
  // Writes everything held to out, in order, and holds nothing more.
  void release(std::ostream& out);

 private:
  void spill();

  std::string piece_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
};

}  // namespace vorn
