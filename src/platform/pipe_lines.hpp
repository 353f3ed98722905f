// Line-at-a-time reading of input that is not a console (a pipe or a file),
// shared by both platforms: what a console's line read would deliver, with
// whatever arrives after the line kept for the next read.
#pragma once

#include <cstdint>
#include <string>

#include "cmdcode/detail/handle.hpp"

namespace cmdcode::platform {

// Reads up to `capacity` bytes of `input`; the number read, 0 at the end of
// the input, or a negative number when the input could not be read.
// Interruptions are the caller's to retry.
using ReadBytes = std::int32_t (*)(Handle input, char* data, std::int32_t capacity);

// Delivers at most `capacity` characters of the next line followed by CR LF,
// as far as they fit; the rest of a longer line is dropped. A CR before the
// LF is part of the line end, not of the line. A last line without a line
// end arrives as it is, and so does the part of a line read before the input
// failed. Returns kEndOfInput when no byte is left, kReadFailed when the
// input failed before a byte of the line arrived.
std::int32_t readPipeLine(Handle input, char* buffer, std::int32_t capacity, ReadBytes read);

// Whether bytes read past the last line delivered are waiting: the next
// readPipeLine then starts without a read of its own.
bool hasReadAhead();

// Hands back the bytes read past the last line delivered, and forgets them.
std::string takeReadAhead();

}  // namespace cmdcode::platform
