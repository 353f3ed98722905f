// Where the characters of a line begin, for moving and deleting by
// character. A character is a UTF-8 character with the zero-width marks that
// follow it; a byte that starts no well-formed character is one on its own,
// and so is a mark at the very start of the line, with the marks after it.
//
// Every step looks only at the bytes it crosses and at most three before
// them, never at the line from its start: UTF-8 finds the start of a
// character from any byte within a few bytes back, so that a key costs no
// more than the part of the line it moves over. Internal to the library.
#pragma once

#include <cstddef>
#include <string_view>

namespace cmdcode::editing {

// Where the character after `at` ends (the size at the end).
std::size_t nextBoundary(std::string_view line, std::size_t at);
// Where the character holding the byte before `at` begins (0 at the start).
std::size_t previousBoundary(std::string_view line, std::size_t at);
// `at` if a character begins there, else where the next one begins.
std::size_t alignedBoundary(std::string_view line, std::size_t at);
// The longest start of `text` of whole characters within `capacity` bytes.
std::string_view cutToCapacity(std::string_view text, std::size_t capacity);

}  // namespace cmdcode::editing
