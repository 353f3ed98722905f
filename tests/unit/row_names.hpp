// Names for the rows of a parameterised test's table, so that a row's test
// says which row it runs and a listing of the tests stays narrow:
//
//   INSTANTIATE_TEST_SUITE_P(Table, Test, testing::Values(...),
//                            RowNames{[](const Case& c) { return std::string(c.text); }});
//
// gives Table/Test.Name/3_minus2_5 for the fourth row, whose text is "-2.5".
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace cmdcode::test {

// The row's number in its table (which keeps names unique), then its
// description in the letters, digits and underscores a test name allows:
// signs spelled out, any other byte an underscore, cut after 40 bytes.
inline std::string rowName(std::size_t index, std::string_view description) {
  std::string name = std::to_string(index);
  if (!description.empty()) {
    name += '_';
  }
  for (const char c : description.substr(0, 40)) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (c == '-') {
      name += "minus";
    } else if (c == '+') {
      name += "plus";
    } else {
      name += '_';
    }
  }
  return name;
}

// The name generator INSTANTIATE_TEST_SUITE_P takes, from a function that
// describes a row in a few words.
template <typename Describe>
struct RowNames {
  Describe describe;

  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return rowName(info.index, describe(info.param));
  }
};
// Spelled out for compilers that deduce no aggregate's arguments (clang 14).
template <typename Describe>
RowNames(Describe) -> RowNames<Describe>;

}  // namespace cmdcode::test
