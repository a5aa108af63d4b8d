// How keys are read for the panes and lists (the last of a burst), for an answer (the first
// of a burst), and what a paste is to them: nothing at all.
#include "ui/key_press.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/memory_console.h"

namespace vorn {
namespace {

const std::string kPasteStart{'\0', static_cast<char>(key::PasteStart)};
const std::string kPasteEnd{'\0', static_cast<char>(key::PasteEnd)};

// Keys as the console queues them: each string a burst, a single byte a key typed alone.
struct ReadCase {
  std::string name;
  std::vector<std::string> bursts;
  std::vector<KeyPress> last;   // what readKeyPress reads, in order
  std::vector<KeyPress> first;  // what readFirstKeyPress reads
};

KeyPress plain(char c) {
  return {static_cast<std::uint8_t>(c), key::PlainPrefix};
}
KeyPress extended(std::uint8_t scanCode) {
  return {scanCode, key::ExtendedPrefix};
}

std::vector<KeyPress> readAll(const std::vector<std::string>& bursts, KeyPress (*read)(Console&)) {
  MemoryConsole console;
  for (const std::string& burst : bursts) console.pushBurst(burst);
  std::vector<KeyPress> presses;
  try {
    for (;;) presses.push_back(read(console));
  } catch (const KeyQueueEmpty&) {
  }
  return presses;
}

void expectPresses(const std::vector<KeyPress>& got, const std::vector<KeyPress>& expected,
                   const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_EQ(got[k].code, expected[k].code) << what << ", press " << k;
    EXPECT_EQ(got[k].prefix, expected[k].prefix) << what << ", press " << k;
  }
}

TEST(KeyPress, BurstsAndPastes) {
  const std::vector<ReadCase> cases{
      {"keys typed one by one", {"a", "b"}, {plain('a'), plain('b')}, {plain('a'), plain('b')}},
      {"a burst", {"abc"}, {plain('c')}, {plain('a')}},
      {"extended keys in a burst",
       {std::string("\0H\0P", 4)},
       {extended(key::Down)},
       {extended(key::Up)}},
      {"a paste alone is no key", {kPasteStart + "vh\r" + kPasteEnd}, {}, {}},
      {"a paste, then a key", {kPasteStart + "v" + kPasteEnd, "x"}, {plain('x')}, {plain('x')}},
      {"keys around a paste in one burst",
       {"a" + kPasteStart + "v" + kPasteEnd + "b"},
       {plain('b')},
       {plain('a')}},
      {"a paste over several bursts",
       {kPasteStart + "ab", "cd", "e" + kPasteEnd, "x"},
       {plain('x')},
       {plain('x')}},
      {"a key before a paste that ends in a later burst",
       {"q" + kPasteStart + "ab", "e" + kPasteEnd},
       {plain('q')},
       {plain('q')}},
      {"paste marks do not nest",
       {kPasteStart + kPasteStart + kPasteEnd + "z"},
       {plain('z')},
       {plain('z')}},
      {"an end mark alone is nothing", {kPasteEnd + "y"}, {plain('y')}, {plain('y')}},
      {"a paste that does not end yet waits", {kPasteStart + "ab"}, {}, {}},
  };
  for (const ReadCase& c : cases) {
    expectPresses(readAll(c.bursts, readKeyPress), c.last, c.name + " (last)");
    expectPresses(readAll(c.bursts, readFirstKeyPress), c.first, c.name + " (first)");
  }
}

}  // namespace
}  // namespace vorn
