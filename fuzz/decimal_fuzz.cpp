// The integer and real writers: what they write, read back by std::from_chars,
// is the value (exactly for integers, to 10 significant digits for reals),
// and nothing is written past the room they are given. Every buffer is a heap
// block of exactly that room, so the address sanitizer sees any byte beyond.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cmdcode/decimal.hpp"
#include "fuzz_check.hpp"
#include "text/number_text.hpp"

using cmdcode::fuzz::require;

namespace {

template <typename T>
T take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t n = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of `text`, all of them, as a number; false if anything else is
// there or the number is not read whole.
bool readDigits(std::string_view text, std::uint64_t& value) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) {
    return false;
  }
  for (char c : text) {
    if (!isDigit(c)) {
      return false;
    }
  }
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::size_t digitCount(std::uint64_t magnitude) { return std::to_string(magnitude).size(); }

// formatSigned and formatUnsigned with any size: a text that fits is the
// value; one that does not leaves every byte as it was.
void checkFormats(std::int32_t value, std::int32_t size) {
  const std::size_t room = size > 0 ? static_cast<std::size_t>(size) : 1;
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(std::int64_t{value})
                : static_cast<std::uint64_t>(value);

  std::vector<char> buffer(room, '#');
  const std::int32_t length = cmdcode::formatSigned(value, buffer.data(), size);
  std::vector<char> viaInt(room, '#');
  require(cmdcode::formatInt(value, viaInt.data(), size) == length && viaInt == buffer);
  const auto needed = static_cast<std::int64_t>(digitCount(magnitude)) + 2;
  if (needed > size) {
    require(length == 0 && buffer == std::vector<char>(room, '#'));
  } else {
    require(length == needed - 1 && buffer[static_cast<std::size_t>(length)] == '\0');
    require(buffer[0] == (value < 0 ? '-' : ' '));
    std::uint64_t read = 0;
    require(readDigits(std::string_view(buffer.data() + 1, static_cast<std::size_t>(length) - 1),
                       read) &&
            read == magnitude);
  }

  const auto unsignedValue = static_cast<std::uint32_t>(value);
  std::vector<char> digits(room, '#');
  const std::int32_t unsignedLength = cmdcode::formatUnsigned(unsignedValue, digits.data(), size);
  const auto unsignedNeeded = static_cast<std::int64_t>(digitCount(unsignedValue)) + 1;
  if (unsignedNeeded > size) {
    require(unsignedLength == 0 && digits == std::vector<char>(room, '#'));
  } else {
    require(unsignedLength == unsignedNeeded - 1 &&
            digits[static_cast<std::size_t>(unsignedLength)] == '\0');
    std::uint64_t read = 0;
    require(readDigits(std::string_view(digits.data(), static_cast<std::size_t>(unsignedLength)),
                       read) &&
            read == unsignedValue);
  }
}

// The console's integer texts: '-' and the digits of the magnitude.
void checkIntegerTexts(std::int64_t value) {
  std::vector<char> buffer(cmdcode::detail::kMaxIntegerText + 1, '#');
  const int length = cmdcode::detail::integerText(value, buffer.data());
  require(length >= 1 && length <= cmdcode::detail::kMaxIntegerText &&
          buffer[static_cast<std::size_t>(length)] == '\0');
  const bool negative = value < 0;
  require((buffer[0] == '-') == negative);
  const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                           : static_cast<std::uint64_t>(value);
  std::uint64_t read = 0;
  const std::size_t first = negative ? 1 : 0;
  require(
      readDigits(std::string_view(buffer.data() + first, static_cast<std::size_t>(length) - first),
                 read) &&
      read == magnitude);

  const auto unsignedValue = static_cast<std::uint64_t>(value);
  std::vector<char> digits(cmdcode::detail::kMaxIntegerText + 1, '#');
  const int unsignedLength = cmdcode::detail::unsignedText(unsignedValue, digits.data());
  require(unsignedLength >= 1 && digits[static_cast<std::size_t>(unsignedLength)] == '\0');
  require(
      readDigits(std::string_view(digits.data(), static_cast<std::size_t>(unsignedLength)), read) &&
      read == unsignedValue);
}

// The decimal exponent of the first of 17 correctly rounded significant
// digits, as the C library writes them.
int exponentOf17Digits(double magnitude) {
  char text[40];
  std::snprintf(text, sizeof text, "%.16e", magnitude);
  return std::atoi(std::strchr(text, 'e') + 1);
}

void checkSpecial(double value, std::string_view text) {
  const bool negative = std::signbit(value);
  require(text.substr(0, negative ? 1 : 0) == (negative ? "-" : ""));
  const std::string_view name = text.substr(negative ? 1 : 0);
  if (std::isinf(value)) {
    require(name == "1.#INF");
  } else {
    require(name == "1.#IND" || name == "1.#QNAN" || name == "1.#SNAN");
  }
}

// The real text: the value to 10 significant digits, in the layout its
// exponent calls for.
void checkRealText(double value) {
  std::vector<char> buffer(cmdcode::detail::kMaxRealText + 1, '#');
  const int length = cmdcode::detail::realText(value, buffer.data());
  require(length >= 2 && length <= cmdcode::detail::kMaxRealText &&
          buffer[static_cast<std::size_t>(length)] == '\0');
  const std::string_view text(buffer.data(), static_cast<std::size_t>(length));
  if (!std::isfinite(value)) {
    checkSpecial(value, text);
    return;
  }
  if (value == 0.0) {
    require(text == "0.");
    return;
  }

  // Read back wider than a double: the text of the largest double, rounded
  // up, is past the double range.
  long double read = 0.0L;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), read);
  require(result.ec == std::errc() && result.ptr == text.data() + text.size());
  require(std::signbit(read) == std::signbit(value));

  // Rounded once to 17 digits and once to 10: the text is within half a unit
  // of the tenth digit plus half a unit of the seventeenth, and from_chars
  // adds half a unit in the last place of what it gives.
  const int exponent = exponentOf17Digits(std::fabs(value));
  const long double unit = std::pow(10.0L, exponent);
  const long double allowed = unit * (0.5e-9L + 0.5e-16L) + std::fabs(read) * 0x1p-63L;
  require(std::fabs(read - static_cast<long double>(value)) <= allowed);

  // The layout: fixed notation for exponents -1 to 9, with no point at 9;
  // otherwise one digit, a point, at most nine more, "e", a sign and three
  // digits. At most 10 significant digits, no zero ending a fraction.
  const std::string_view unsignedText = text.substr(value < 0 ? 1 : 0);
  const std::size_t e = unsignedText.find('e');
  const std::string_view mantissa = unsignedText.substr(0, e);
  const std::size_t point = mantissa.find('.');
  if (exponent >= -1 && exponent <= 9) {
    require(e == std::string_view::npos);
    require((point == std::string_view::npos) == (exponent == 9));
  } else {
    require(e != std::string_view::npos && point == 1);
    const std::string_view power = unsignedText.substr(e + 1);
    require(power.size() == 4 && (power[0] == '+' || power[0] == '-'));
    for (char c : power.substr(1)) {
      require(isDigit(c));
    }
  }
  if (point != std::string_view::npos) {
    require(mantissa.back() != '0');
  }
  std::size_t significant = 0;
  bool leading = true;
  for (char c : mantissa) {
    if (!isDigit(c)) {
      continue;
    }
    leading = leading && c == '0';
    if (!leading) {
      ++significant;
    }
  }
  // A whole number of 10 digits may have grown an eleventh by its carry.
  require(significant <= 10 || (point == std::string_view::npos && mantissa.size() == 11));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto value = take<std::int64_t>(data, size);
  const auto room = take<std::int8_t>(data, size);
  const auto real = take<double>(data, size);
  checkFormats(static_cast<std::int32_t>(value), room % 16);
  checkIntegerTexts(value);
  checkRealText(real);
  checkRealText(static_cast<double>(take<float>(data, size)));
  return 0;
}
