// What a client that does not own the selection asks of it. Each call makes
// its own connection and device; the device reports the selection in force
// with the types it is offered as, and the text comes through a pipe whose
// write end goes to the owner by way of the compositor.
//
// Every call has one deadline (ReadDeadline), which every wait takes what
// is left of.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/posix/clipboard/selection.hpp"
#include "platform/posix/clipboard/wayland/connection.hpp"
#include "platform/posix/clipboard/wayland/selection.hpp"
#include "platform/posix/environment.hpp"

namespace cmdcode::platform::wayland {
namespace {

std::string_view displayName() { return environmentValue("WAYLAND_DISPLAY"); }

// The first of the text types that `types` lists, in our order; null when
// it lists none.
const char* textTypeOf(const std::vector<std::string>& types) {
  for (const std::string_view type : kTextTypes) {
    if (std::find(types.begin(), types.end(), type) != types.end()) {
      return type.data();  // the literals end with a NUL
    }
  }
  return nullptr;
}

// Reads the pipe to its end, by the deadline, at most kSelectionTextLimit bytes.
SelectionOutcome readToEnd(int pipe, ReadDeadline& deadline, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = readRetrying(pipe, buffer, sizeof buffer);
    if (got == 0) {
      return SelectionOutcome::done;
    }
    if (got < 0 && errno != EAGAIN) {
      return SelectionOutcome::noText;
    }
    if (got < 0) {
      if (!waitUntilReady(pipe, POLLIN, deadline.get())) {
        return SelectionOutcome::timedOut;
      }
      continue;
    }
    if (text.size() + static_cast<std::size_t>(got) > kSelectionTextLimit) {
      return SelectionOutcome::tooLarge;
    }
    text.append(buffer, static_cast<std::size_t>(got));
    deadline.received(static_cast<std::size_t>(got));
  }
}

// The display on which a protocol was found, for the rest of the process.
class KnownDisplay {
 public:
  bool is(std::string_view display) {
    const std::lock_guard<std::mutex> held(guard_);
    return !display_.empty() && display_ == display;
  }
  void set(std::string_view display) {
    const std::lock_guard<std::mutex> held(guard_);
    display_ = display;
  }

 private:
  std::mutex guard_;
  std::string display_;
};

KnownDisplay& knownDisplay() {
  static KnownDisplay known;
  return known;
}

}  // namespace

bool available() { return true; }

bool dataControlKnown(std::string_view display) { return knownDisplay().is(display); }

DataControl dataControl(std::string_view display) {
  if (knownDisplay().is(display)) {
    return DataControl::offered;
  }
  std::unique_ptr<Connection> connection;
  switch (Connection::open(display, stepDeadline(), connection)) {
    case Connection::Opened::ready:
      knownDisplay().set(display);
      return DataControl::offered;
    case Connection::Opened::noDataControl:
      return DataControl::notOffered;
    case Connection::Opened::noCompositor:
    case Connection::Opened::timedOut:
      break;
  }
  return DataControl::noAnswer;
}

SelectionOutcome readSelectionText(std::string& text) {
  ReadDeadline deadline(kReadTimeCap);
  std::unique_ptr<Connection> connection;
  const auto opened =
      Connection::open(displayName(), std::min(stepDeadline(), deadline.get()), connection);
  if (opened != Connection::Opened::ready) {
    return outcomeOf(opened);
  }
  Device device(*connection);
  if (!connection->roundTrip(deadline.get())) {
    return SelectionOutcome::timedOut;
  }
  const char* type = textTypeOf(device.selectionTypes());
  if (type == nullptr) {
    return SelectionOutcome::noText;
  }
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    return SelectionOutcome::noText;
  }
  const Descriptor readEnd(ends[0]);
  receive(device.selection(), type, ends[1]);  // libwayland sends a copy of it
  ::close(ends[1]);
  if (!connection->flush(deadline.get())) {
    return SelectionOutcome::timedOut;
  }
  std::string got;
  const SelectionOutcome read = readToEnd(readEnd.get(), deadline, got);
  if (read == SelectionOutcome::done) {
    got.resize(::strnlen(got.c_str(), got.size()));
    text = std::move(got);
  }
  return read;
}

bool selectionOffersText() {
  const auto deadline = stepDeadline();
  std::unique_ptr<Connection> connection;
  if (Connection::open(displayName(), deadline, connection) != Connection::Opened::ready) {
    return false;
  }
  Device device(*connection);
  return connection->roundTrip(deadline) && textTypeOf(device.selectionTypes()) != nullptr;
}

}  // namespace cmdcode::platform::wayland
