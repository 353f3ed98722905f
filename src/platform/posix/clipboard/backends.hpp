// The clipboard backends of this library, each declared once, in one table
// (backends.cpp): what CMDCODE_CLIPBOARD calls it, whether this build has
// it, in which sessions it is chosen and how it is made. The choice, the
// look at the session and the operations all read the table, so that none
// of them spells a backend's setting or its place in the order of
// preference. Internal to the library.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/posix/clipboard/backend.hpp"

namespace cmdcode::platform {

struct ClipboardSession;
struct ClipboardChoice;

enum class BackendName { fileStore, x11, wayland, waylandPrograms };
// One row of the table for each BackendName; the table checks that it has
// them all.
inline constexpr std::size_t kBackendCount = 4;

struct BackendRow {
  BackendName name;
  // CMDCODE_CLIPBOARD's value that asks for it; "" for a backend reached
  // only through another one's rules (wl-clipboard's programs, through
  // wayland's).
  std::string_view forcedValue;
  // Whether this build has it, asked once a session.
  bool (*built)();
  // Its choice for a session that may be its own, nullopt when the session
  // is none of its business: the rows are asked in the table's order, and
  // the last one answers every session. nullptr for a backend reached only
  // through another one's rules.
  std::optional<ClipboardChoice> (*automatic)(const ClipboardSession& session, bool terminalWanted);
  // Its choice when CMDCODE_CLIPBOARD asks for it; nullptr without a
  // forcedValue.
  ClipboardChoice (*forced)(const ClipboardSession& session);
  // Whether other programs paste from it, so that the terminal (OSC 52) is
  // the last resort of a text it does not take. The file store, which only
  // programs of this library read, has the terminal beside it instead, in
  // the sessions where the terminal reaches the user.
  bool shared;
  std::unique_ptr<ClipboardBackend> (*make)(const ClipboardSession& session);
};

// In the order of preference.
std::span<const BackendRow> clipboardBackends();

const BackendRow& backendRow(BackendName name);
// The row whose forcedValue is `value`, or nullptr when none is.
const BackendRow* forcedBackend(std::string_view value);
// CMDCODE_CLIPBOARD's values, for a person: "wayland, x11 or file".
std::string forcedValuesListed();

}  // namespace cmdcode::platform
