// The table of backends. A row's place is its place in the order of
// preference: a Wayland session is asked about before an X11 one, since
// XWayland sets DISPLAY in it too, and the file store comes last, taking
// every session that no display claimed.
#include "platform/posix/clipboard/backends.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/posix/clipboard/choice.hpp"
#include "platform/posix/clipboard/choice_rules.hpp"
#include "platform/posix/clipboard/store.hpp"
#include "platform/posix/clipboard/wayland/backend.hpp"
#include "platform/posix/clipboard/wayland/selection.hpp"
#include "platform/posix/clipboard/wl_clipboard/programs.hpp"
#include "platform/posix/clipboard/x11/backend.hpp"
#include "platform/posix/clipboard/x11/selection.hpp"

namespace cmdcode::platform {
namespace {

bool alwaysBuilt() { return true; }

constexpr BackendRow kBackends[] = {
    {.name = BackendName::wayland,
     .forcedValue = "wayland",
     .built = wayland::available,
     .automatic = chooseForWaylandSession,
     .forced = forceWayland,
     .shared = true,
     .make = [](const ClipboardSession& session) -> std::unique_ptr<ClipboardBackend> {
       return makeWaylandClipboard(session.waylandDisplay);
     }},
    {.name = BackendName::waylandPrograms,
     .forcedValue = "",
     .built = alwaysBuilt,
     .automatic = nullptr,
     .forced = nullptr,
     .shared = true,
     .make = [](const ClipboardSession& session) -> std::unique_ptr<ClipboardBackend> {
       return makeWaylandPrograms(session.waylandDisplay, session.wlCopy, session.wlPaste);
     }},
    {.name = BackendName::x11,
     .forcedValue = "x11",
     .built = x11::available,
     .automatic = chooseForX11Session,
     .forced = forceX11,
     .shared = true,
     .make = [](const ClipboardSession& session) -> std::unique_ptr<ClipboardBackend> {
       return makeX11Clipboard(session.display);
     }},
    {.name = BackendName::fileStore,
     .forcedValue = "file",
     .built = alwaysBuilt,
     .automatic = chooseWithoutDisplay,
     .forced = forceFileStore,
     .shared = false,
     .make = [](const ClipboardSession&) -> std::unique_ptr<ClipboardBackend> {
       return makeFileStore();
     }},
};

constexpr std::size_t indexOf(BackendName name) { return static_cast<std::size_t>(name); }

// Checked while compiling, so that a BackendName without a row, or with
// two, stops the build rather than a clipboard operation.
constexpr bool eachNameHasOneRow() {
  std::array<int, kBackendCount> rows{};
  for (const BackendRow& row : kBackends) {
    if (indexOf(row.name) >= kBackendCount) {
      return false;
    }
    ++rows[indexOf(row.name)];
  }
  return std::ranges::all_of(rows, [](int count) { return count == 1; });
}

static_assert(std::size(kBackends) == kBackendCount && eachNameHasOneRow(),
              "one row for each BackendName");
// The rows' functions are checked by the choice test rather than here: with
// AddressSanitizer GCC does not take a function's address as a constant.

constexpr std::array<std::size_t, kBackendCount> kRowOf = [] {
  std::array<std::size_t, kBackendCount> rowOf{};
  for (std::size_t row = 0; row < std::size(kBackends); ++row) {
    rowOf[indexOf(kBackends[row].name)] = row;
  }
  return rowOf;
}();

}  // namespace

std::span<const BackendRow> clipboardBackends() { return kBackends; }

const BackendRow& backendRow(BackendName name) { return kBackends[kRowOf[indexOf(name)]]; }

const BackendRow* forcedBackend(std::string_view value) {
  if (value.empty()) {
    return nullptr;
  }
  for (const BackendRow& row : kBackends) {
    if (row.forcedValue == value) {
      return &row;
    }
  }
  return nullptr;
}

std::string forcedValuesListed() {
  std::vector<std::string_view> values;
  for (const BackendRow& row : kBackends) {
    if (!row.forcedValue.empty()) {
      values.push_back(row.forcedValue);
    }
  }
  std::string listed;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) {
      listed += i + 1 == values.size() ? " or " : ", ";
    }
    listed += values[i];
  }
  return listed;
}

}  // namespace cmdcode::platform
