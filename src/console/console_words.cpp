// What a line read offers beyond editing: the program's completion and its
// words, kept in the line session that every read shares.
#include <utility>

#include "cmdcode/console.hpp"
#include "console/style_sequence.hpp"
#include "editing/line_session.hpp"
#include "editing/word_list.hpp"

namespace cmdcode {

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): Console's public API
void Console::setCompletion(CompletionCallback complete) {
  editing::lineSession().completion = std::move(complete);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): Console's public API
void Console::setWords(std::span<const std::string_view> words) {
  editing::lineSession().words = editing::WordList(words);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): Console's public API
void Console::setWordStyle(const TextStyle& style) {
  char sequence[detail::kMaxStyleSequence];
  const std::size_t length = detail::styleSequence(style, sequence);
  // The terminal's own look is no look at all: nothing written for it.
  const bool plain = style.emphasis == Emphasis::none &&
                     style.foreground.kind() == TextColour::Kind::terminalDefault &&
                     style.background.kind() == TextColour::Kind::terminalDefault;
  editing::lineSession().wordLook = plain ? std::string() : std::string(sequence, length);
}

}  // namespace cmdcode
