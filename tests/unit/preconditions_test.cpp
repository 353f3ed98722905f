// What the functions that take pointers accept: the null pointers given a
// meaning keep it in every build, and a debug build stops at any other null
// pointer with a message that names the function.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cmdcode/cmdcode.hpp"

namespace cmdcode {
namespace {

TEST(Preconditions, NullPointersWithAMeaningKeepIt) {
  EXPECT_EQ(commandCode(static_cast<char*>(nullptr)), 0);
  EXPECT_FALSE(console.setTitle(nullptr));
  // No room, so nothing to write through the null buffer.
  EXPECT_EQ(formatSigned(5, nullptr, 0), 0);
  EXPECT_EQ(formatUnsigned(5, nullptr, -1), 0);

  Md5Context fed;
  md5Init(fed);
  md5Update(fed, nullptr, 0);
  md5Update(fed, nullptr, -4);
  Md5Context unfed;
  md5Init(unfed);
  unsigned char fedDigest[16];
  unsigned char unfedDigest[16];
  md5Final(fed, fedDigest);
  md5Final(unfed, unfedDigest);
  EXPECT_EQ(std::string(fedDigest, fedDigest + 16), std::string(unfedDigest, unfedDigest + 16));
}

#ifndef NDEBUG

struct Violation {
  const char* function;
  std::function<void()> call;
};

TEST(PreconditionsDeathTest, DebugBuildsStopAtANullPointerNamingTheFunction) {
  char buffer[300] = "text";
  Md5Context context;
  md5Init(context);
  const Violation violations[] = {
      {"textLength", [] { (void)textLength(nullptr); }},
      {"copyText", [&] { (void)copyText(nullptr, buffer, 3); }},
      {"copyText", [] { (void)copyText("abc", nullptr, 3); }},
      {"lowerText", [] { (void)lowerText(nullptr); }},
      {"upperText", [] { (void)upperText(nullptr); }},
      {"lowerTextHead", [] { lowerTextHead(nullptr); }},
      {"formatSigned", [] { (void)formatSigned(5, nullptr, 12); }},
      {"formatSigned", [] { (void)formatInt(5, nullptr, 12); }},
      {"formatUnsigned", [] { (void)formatUnsigned(5, nullptr, 11); }},
      {"parseInteger", [] { (void)parseInteger(nullptr); }},
      {"parseInteger", [] { (void)parseInt(nullptr); }},
      {"parseReal", [] { (void)parseReal(nullptr); }},
      {"md5Update", [&] { md5Update(context, nullptr, 1); }},
      {"md5Final", [&] { md5Final(context, nullptr); }},
      {"md5Hex", [&] { md5Hex(nullptr, buffer); }},
      {"md5Hex", [] { md5Hex("abc", nullptr); }},
      {"Console::write", [] { console.write(static_cast<const char*>(nullptr)); }},
      {"Console::read", [] { console.read(static_cast<char*>(nullptr)); }},
      {"clipboardCopyText", [] { (void)clipboardCopyText(nullptr, 10); }},
  };
  for (const Violation& violation : violations) {
    EXPECT_DEATH(violation.call(), violation.function) << violation.function;
  }
}

#endif  // NDEBUG

}  // namespace
}  // namespace cmdcode
