#include "editing/line_session.hpp"

#include "console/style_sequence.hpp"

namespace cmdcode::editing {
namespace {

// The hint is faint, as fish shows its suggestions.
constexpr std::string_view kFaintLook = "\x1b[0;2m";

}  // namespace

LineSession& lineSession() {
  static LineSession session;
  return session;
}

LineAssists assistsOf(const LineSession& session) {
  LineAssists assists;
  assists.complete = &session.completion;
  assists.words = &session.words;
  if (!detail::noColourAsked()) {
    assists.wordLook = session.wordLook;
    assists.hintLook = kFaintLook;
  }
  return assists;
}

}  // namespace cmdcode::editing
