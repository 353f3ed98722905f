// Properties of the lenient number readers over any text.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cmdcode/parse.hpp"
#include "fuzz_check.hpp"

using cmdcode::fuzz::bitsOf;
using cmdcode::fuzz::require;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isMark(char c) { return c == '.' || c == ','; }

// The reading by the rule's own steps, three rounded operations per digit
// and one multiplication by 0.1 per fraction digit, as a magnitude; false
// when a step leaves the normal doubles.
bool stepwiseMagnitude(const std::string& text, double& magnitude) {
  double value = 0.0;
  std::size_t fractionDigits = 0;
  bool fraction = false;
  for (const char* at = text.c_str(); *at != '\0'; ++at) {
    if (isMark(*at)) {
      fraction = true;
    }
    if (!isDigit(*at)) {
      continue;
    }
    value = value * 10.0;
    value = value + static_cast<double>(*at);
    value = value - 48.0;
    if (fraction) {
      ++fractionDigits;
    }
  }
  if (std::isinf(value)) {
    return false;
  }
  for (std::size_t i = 0; i < fractionDigits; ++i) {
    value = value * 0.1;
    if (value != 0.0 && value < DBL_MIN) {
      return false;
    }
  }
  magnitude = value;
  return true;
}

// The number the digits write: those before the first mark, a point, all the
// others, read by the C library to the nearest double.
double writtenMagnitude(const std::string& text) {
  std::string number = "0";
  bool fraction = false;
  for (const char* at = text.c_str(); *at != '\0'; ++at) {
    if (isMark(*at) && !fraction) {
      fraction = true;
      number += '.';
    } else if (isDigit(*at)) {
      number += *at;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The readers stop at the first NUL, as the text does.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::int32_t integer = cmdcode::parseInteger(text.c_str());
  const double real = cmdcode::parseReal(text.c_str());
  require(cmdcode::parseInt(text.c_str()) == integer);
  require(!std::isnan(real));

  // Only digits, minus signs and decimal marks count; a point and a comma
  // are alike.
  std::string kept;
  std::string pointsOnly;
  int digits = 0;
  bool marked = false;
  for (const char* at = text.c_str(); *at != '\0'; ++at) {
    if (!isDigit(*at) && !isMark(*at) && *at != '-') {
      continue;
    }
    kept += *at;
    pointsOnly += *at == ',' ? '.' : *at;
    digits += isDigit(*at) ? 1 : 0;
    marked = marked || isMark(*at);
  }
  require(cmdcode::parseInteger(kept.c_str()) == integer);
  require(bitsOf(cmdcode::parseReal(kept.c_str())) == bitsOf(real));
  require(bitsOf(cmdcode::parseReal(pointsOnly.c_str())) == bitsOf(real));

  // Below 2^53 the real is the exact signed integer of the digits, and the
  // integer reader keeps that value modulo 2^32.
  if (digits <= 15 && !marked) {
    const double magnitude = std::fabs(real);
    require(magnitude < 1e15 && magnitude == std::floor(magnitude));
    auto wrapped = static_cast<std::uint32_t>(static_cast<std::uint64_t>(magnitude));
    if (std::signbit(real)) {
      wrapped = 0u - wrapped;
    }
    require(static_cast<std::int32_t>(wrapped) == integer);
  }

  // Within the normal doubles the steps decide, bit for bit; past them the
  // number written does.
  double magnitude = 0.0;
  if (stepwiseMagnitude(text, magnitude)) {
    require(bitsOf(std::fabs(real)) == bitsOf(magnitude));
  } else {
    require(bitsOf(std::fabs(real)) == bitsOf(writtenMagnitude(text)));
  }
  return 0;
}
