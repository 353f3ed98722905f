// Which console calls compile, and the colour names: every integer type and
// every text type writes without ambiguity, whatever the widths of long and std::size_t (64
// and 64 bits on Linux, 32 and 64 on 64-bit Windows, 32 and 32 on 32-bit
// Windows), and a line read takes arrays, bounded pointers and strings but
// no pointer it cannot write through. Built by every preset, so that a call
// that is ambiguous on one platform fails the build there.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cmdcode/console.hpp"

namespace {

using cmdcode::Console;

template <typename T>
constexpr bool writes = requires(Console& console, T value) {
  console.write(value);
};

template <typename T>
constexpr bool reads = requires(Console& console, T destination) {
  console.read(destination);
};

template <typename... Types>
constexpr bool allWrite = (writes<Types> && ...);

static_assert(allWrite<signed char, unsigned char, short, unsigned short, int, unsigned, long,
                       unsigned long, long long, unsigned long long>);
static_assert(allWrite<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                       std::uint32_t, std::int64_t, std::uint64_t, std::size_t, std::ptrdiff_t,
                       std::intmax_t, std::uintmax_t, std::intptr_t, std::uintptr_t>);
static_assert(allWrite<bool, char, float, double>);
static_assert(allWrite<const char*, char*, const char (&)[4], std::string, const std::string&,
                       std::string_view>);

static_assert(reads<char (&)[8]> && reads<char (&)[1024]> && reads<char*> && reads<std::string&>);
static_assert(reads<char&> && reads<int&> && reads<long&> && reads<double&>);
static_assert(!reads<const char*> && !reads<std::nullptr_t> && !reads<const std::string&>);
static_assert(requires(Console & console, char* buffer) { console.read(buffer, std::size_t{8}); });

// The colour names are the attribute bits the console takes.
using cmdcode::Colour;
static_assert(cmdcode::textAttribute(Colour::yellow, Colour::blue) == 0x1E);
static_assert(static_cast<int>(Colour::yellow) ==
              (cmdcode::foregroundRed | cmdcode::foregroundGreen | cmdcode::foregroundIntensity));
static_assert(cmdcode::textAttribute(Colour::black, Colour::white) ==
              (cmdcode::backgroundRed | cmdcode::backgroundGreen | cmdcode::backgroundBlue |
               cmdcode::backgroundIntensity));
static_assert(static_cast<int>(Colour::brown) == 6 && static_cast<int>(Colour::lightGrey) == 7);

// A literal of each integer suffix, as callers write them.
TEST(ConsoleOverloads, LiteralsOfEverySuffixWrite) {
  static_assert(writes<decltype(1)> && writes<decltype(1u)> && writes<decltype(1l)> &&
                writes<decltype(1ul)> && writes<decltype(1ll)> && writes<decltype(1ull)>);
  static_assert(writes<decltype(std::string().size())>);
  SUCCEED();
}

}  // namespace
