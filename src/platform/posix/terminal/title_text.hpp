// What of a window title may reach a terminal. Internal to the library.
#pragma once

#include <string>

namespace cmdcode::platform::tty {

// The title without anything a terminal could take as a control: the C0
// controls (ESC and BEL among them, which would end the title sequence and
// start another) and DEL; the C1 controls, whether as raw bytes 0x80-0x9F,
// which an 8-bit terminal obeys, or encoded in UTF-8 as U+0080-U+009F.
// For a `utf8` terminal, well-formed UTF-8 and the bytes 0xA0-0xFF of 8-bit
// code pages are kept. Any other terminal reads each byte as a character of
// its own, so there every byte 0x80-0x9F goes, inside UTF-8 text too (where
// 0x9B would be a CSI and 0x9C an ST), and 0xA0-0xFF are kept.
std::string titleText(const char* title, bool utf8);

// Whether the locale named by LC_ALL, else LC_CTYPE, else LANG (the first
// that is set and not empty, as the C library chooses) has the UTF-8
// character set, such as "en_US.UTF-8" or "C.utf8". No locale at all is the
// C locale, which has not.
bool utf8Locale(const char* lcAll, const char* lcCtype, const char* lang);

// utf8Locale of this process's environment: what the terminal it was started
// from is taken to speak.
bool environmentIsUtf8();

}  // namespace cmdcode::platform::tty
