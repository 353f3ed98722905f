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
#include <charconv>
#include <optional>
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

// The length an owner of ours gave its text, when it is one of ours.
std::optional<std::size_t> announcedLength(const std::vector<std::string>& types) {
  for (const std::string& type : types) {
    if (type.starts_with(kTextLengthType)) {
      std::size_t length = 0;
      const char* digits = type.data() + kTextLengthType.size();
      const char* end = type.data() + type.size();
      if (std::from_chars(digits, end, length).ptr == end && digits != end) {
        return length;
      }
    }
  }
  return std::nullopt;
}

// Why a read of the pipe ran out of time: the compositor, which passes the
// request on, or the owner, while the compositor still answers at once.
SelectionOutcome whySilent(Connection& connection) {
  constexpr std::chrono::milliseconds kPing{500};
  return connection.roundTrip(Clock::now() + kPing) ? SelectionOutcome::ownerSilent
                                                     : SelectionOutcome::timedOut;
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
        return SelectionOutcome::ownerSilent;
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
  SelectionOutcome read = readToEnd(readEnd.get(), deadline, got);
  if (read == SelectionOutcome::ownerSilent) {
    read = whySilent(*connection);
  }
  // The UTF-8 types are served as they are: a length announced for the
  // text that does not match means the owner ended it early.
  const std::optional<std::size_t> length = announcedLength(device.selectionTypes());
  if (read == SelectionOutcome::done && type == kTextTypes[0] && length && got.size() != *length) {
    read = SelectionOutcome::cut;
  }
  if (read == SelectionOutcome::done) {
    got.resize(::strnlen(got.c_str(), got.size()));
    text = std::move(got);
  }
  return read;
}

SelectionOutcome selectionOffersText() {
  const auto deadline = stepDeadline();
  std::unique_ptr<Connection> connection;
  const auto opened = Connection::open(displayName(), deadline, connection);
  if (opened != Connection::Opened::ready) {
    return outcomeOf(opened);
  }
  Device device(*connection);
  if (!connection->roundTrip(deadline)) {
    return SelectionOutcome::timedOut;
  }
  return textTypeOf(device.selectionTypes()) != nullptr ? SelectionOutcome::done
                                                         : SelectionOutcome::noText;
}

}  // namespace cmdcode::platform::wayland
