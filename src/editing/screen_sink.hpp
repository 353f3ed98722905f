// Where the line reader draws: the terminal's output and the width of its
// rows. Internal to the library.
#pragma once

#include <string_view>

namespace cmdcode::editing {

class ScreenSink {
 public:
  // Bytes for the terminal, escape sequences and all.
  virtual void write(std::string_view bytes) = 0;

  // The width of the terminal's rows now, in columns; 0 or less when the
  // terminal does not say.
  virtual int columns() = 0;

 protected:
  ~ScreenSink() = default;
};

}  // namespace cmdcode::editing
