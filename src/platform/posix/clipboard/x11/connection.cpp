// xcb waits without end on a server that accepted the connection and then
// stopped (a stopped Xvfb, a frozen desktop): its own reads poll with no
// timeout. So the connection is made on a thread of its own that the caller
// stops waiting for, and afterwards nothing calls a blocking xcb function:
// replies and events are polled for against a deadline.
#include "platform/posix/clipboard/x11/connection.hpp"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcbext.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/posix/environment.hpp"

namespace cmdcode::platform::x11 {
namespace {

// One connection attempt, shared by the caller and the thread that makes it;
// whichever is last to let go of it frees it.
struct Attempt {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool abandoned = false;
  xcb_connection_t* connection = nullptr;
  int screen = 0;
};

// The process whose abandoned attempt still waits for its server: a server
// that has not answered one connection will not answer the next one either,
// and each waiting attempt holds a thread. A fork of that process has no
// such thread.
std::atomic<pid_t> silentAttemptOf{0};

bool silentAttemptPending() { return silentAttemptOf.load() == ::getpid(); }

// xcb_connect is not safe on two threads at once: it reads the user's
// authority file through libXau, which keeps the file's name in a static
// buffer.
std::mutex connecting;

}  // namespace

std::unique_ptr<Connection> Connection::adopt(xcb_connection_t* connection, int screenNumber) {
  if (connection == nullptr) {
    return nullptr;
  }
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return nullptr;
  }
  auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int skip = screenNumber; roots.rem > 0 && skip > 0; --skip) {
    xcb_screen_next(&roots);
  }
  if (roots.rem == 0) {
    xcb_disconnect(connection);
    return nullptr;
  }
  return std::unique_ptr<Connection>(new Connection(connection, roots.data));
}

std::unique_ptr<Connection> Connection::open(Clock::time_point deadline, bool& timedOut) {
  timedOut = silentAttemptPending();
  if (!isSet("DISPLAY") || timedOut) {
    return nullptr;
  }
  auto attempt = std::make_shared<Attempt>();
  try {
    std::thread([attempt] {
      int screen = 0;
      xcb_connection_t* connection = nullptr;
      {
        const std::lock_guard one(connecting);
        connection = xcb_connect(nullptr, &screen);
      }
      std::unique_lock lock(attempt->mutex);
      if (attempt->abandoned) {
        lock.unlock();
        xcb_disconnect(connection);
        silentAttemptOf = 0;
        return;
      }
      attempt->connection = connection;
      attempt->screen = screen;
      attempt->done = true;
      attempt->finished.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    return nullptr;
  }
  std::unique_lock lock(attempt->mutex);
  if (!attempt->finished.wait_until(lock, deadline, [&] { return attempt->done; })) {
    attempt->abandoned = true;
    silentAttemptOf = ::getpid();
    timedOut = true;
    return nullptr;
  }
  return adopt(attempt->connection, attempt->screen);
}

std::unique_ptr<Connection> Connection::openUnbounded() {
  if (!isSet("DISPLAY")) {
    return nullptr;
  }
  int screen = 0;
  return adopt(xcb_connect(nullptr, &screen), screen);
}

Connection::~Connection() { xcb_disconnect(connection_); }

bool Connection::waitReadable(Clock::time_point deadline) {
  return !broken() && waitUntilReady(xcb_get_file_descriptor(connection_), POLLIN, deadline);
}

void* Connection::waitReply(unsigned int sequence, Clock::time_point deadline) {
  xcb_flush(connection_);
  for (;;) {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(connection_, sequence, &reply, &error) != 0) {
      std::free(error);
      return reply;
    }
    if (!waitReadable(deadline)) {
      return nullptr;
    }
  }
}

Event Connection::waitEvent(Clock::time_point deadline) {
  xcb_flush(connection_);
  for (;;) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      return Event(event);
    }
    if (!waitReadable(deadline)) {
      return nullptr;
    }
  }
}

Event Connection::pendingEvent() { return Event(xcb_poll_for_event(connection_)); }

bool Connection::internAtoms(Atoms& atoms, Clock::time_point deadline) {
  const struct {
    std::string_view name;
    xcb_atom_t* atom;
  } wanted[] = {
      {"CLIPBOARD", &atoms.clipboard},        {"TARGETS", &atoms.targets},
      {"UTF8_STRING", &atoms.utf8String},     {"TEXT", &atoms.text},
      {"TIMESTAMP", &atoms.timestamp},        {"INCR", &atoms.incr},
      {"text/plain", &atoms.textPlain},       {"text/plain;charset=utf-8", &atoms.textPlainUtf8},
      {"CMDCODE_SELECTION", &atoms.transfer},
  };
  // All the requests go out before the first reply is awaited.
  xcb_intern_atom_cookie_t cookies[std::size(wanted)];
  for (std::size_t i = 0; i < std::size(wanted); ++i) {
    cookies[i] = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(wanted[i].name.size()),
                                 wanted[i].name.data());
  }
  bool interned = true;
  for (std::size_t i = 0; i < std::size(wanted); ++i) {
    auto atom = interned ? reply<xcb_intern_atom_reply_t>(cookies[i].sequence, deadline) : nullptr;
    if (atom == nullptr) {
      interned = false;
      xcb_discard_reply(connection_, cookies[i].sequence);
      continue;
    }
    *wanted[i].atom = atom->atom;
  }
  return interned;
}

bool Connection::answers(Clock::time_point deadline) {
  const auto cookie = xcb_get_input_focus(connection_);
  return reply<xcb_get_input_focus_reply_t>(cookie.sequence, deadline) != nullptr;
}

xcb_window_t Connection::createWindow(std::uint32_t eventMask) {
  const xcb_window_t window = xcb_generate_id(connection_);
  xcb_create_window(connection_, 0, window, screen_->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                    &eventMask);
  return window;
}

std::optional<xcb_window_t> Connection::clipboardOwner(const Atoms& atoms,
                                                       Clock::time_point deadline) {
  const auto cookie = xcb_get_selection_owner(connection_, atoms.clipboard);
  const auto owner = reply<xcb_get_selection_owner_reply_t>(cookie.sequence, deadline);
  if (owner == nullptr) {
    return std::nullopt;
  }
  return owner->owner;
}

void Connection::setProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                             std::uint8_t format, std::uint32_t length, const void* data) {
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, format, length,
                      data);
}

}  // namespace cmdcode::platform::x11
