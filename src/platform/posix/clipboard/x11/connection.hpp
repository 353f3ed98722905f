// A connection to the X server of DISPLAY on which every wait has a bound,
// so that a server that has died or stopped answering never hangs a caller.
// Internal to the library.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform::x11 {

// How long one step may wait on the X server: the connection, each reply or
// event awaited, the owner process's acknowledgement.
inline constexpr std::chrono::milliseconds kStepTimeout{2000};

inline Clock::time_point stepDeadline() { return Clock::now() + kStepTimeout; }

// xcb hands out replies and events allocated with malloc.
struct FreeWithFree {
  void operator()(void* block) const { std::free(block); }
};
template <class T>
using XcbPointer = std::unique_ptr<T, FreeWithFree>;
using Event = XcbPointer<xcb_generic_event_t>;

// The atoms the clipboard speaks in, interned in one round trip.
struct Atoms {
  xcb_atom_t clipboard = XCB_ATOM_NONE;
  xcb_atom_t targets = XCB_ATOM_NONE;
  xcb_atom_t utf8String = XCB_ATOM_NONE;
  xcb_atom_t text = XCB_ATOM_NONE;
  xcb_atom_t timestamp = XCB_ATOM_NONE;
  xcb_atom_t incr = XCB_ATOM_NONE;
  xcb_atom_t textPlain = XCB_ATOM_NONE;
  xcb_atom_t textPlainUtf8 = XCB_ATOM_NONE;
  // The property of our own window where converted selections arrive.
  xcb_atom_t transfer = XCB_ATOM_NONE;
};

// An event's kind, whether or not another client sent it.
inline std::uint8_t eventKind(const xcb_generic_event_t& event) {
  return event.response_type & 0x7f;
}

class Connection {
 public:
  // Connects to DISPLAY. Null when it is not set or nobody serves it
  // (`timedOut` false), or when the server has not completed the connection
  // by the deadline (`timedOut` true). While a connection attempt to a
  // silent server is still pending, later ones fail at once instead of
  // waiting again.
  static std::unique_ptr<Connection> open(Clock::time_point deadline, bool& timedOut);
  // Connects for as long as the server takes: for the owner process, whose
  // parent ends it when it does not answer in time.
  static std::unique_ptr<Connection> openUnbounded();

  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  xcb_connection_t* get() const { return connection_; }
  const xcb_screen_t& screen() const { return *screen_; }
  bool broken() const { return xcb_connection_has_error(connection_) != 0; }

  // The reply to the request of `sequence`; null for an error reply, a broken
  // connection or a deadline passed.
  void* waitReply(unsigned int sequence, Clock::time_point deadline);
  template <class Reply>
  XcbPointer<Reply> reply(unsigned int sequence, Clock::time_point deadline) {
    return XcbPointer<Reply>(static_cast<Reply*>(waitReply(sequence, deadline)));
  }
  // The next event (errors included), or null once the connection is broken
  // or the deadline has passed.
  Event waitEvent(Clock::time_point deadline);
  // An event that has arrived, without waiting; null when there is none.
  Event pendingEvent();
  // An event already read from the server, without reading more.
  Event queuedEvent() { return Event(xcb_poll_for_queued_event(connection_)); }

  bool internAtoms(Atoms& atoms, Clock::time_point deadline);
  // Whether the server answers a request by the deadline.
  bool answers(Clock::time_point deadline);
  // A window of our own, never mapped, that gets the events of `eventMask`.
  xcb_window_t createWindow(std::uint32_t eventMask);
  // The window that owns CLIPBOARD as the server says now (XCB_NONE for no
  // owner); nullopt when the server did not say.
  std::optional<xcb_window_t> clipboardOwner(const Atoms& atoms, Clock::time_point deadline);

  // Sets a property of `length` items of `format` bits on `window`.
  void setProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                   std::uint32_t length, const void* data);

 private:
  Connection(xcb_connection_t* connection, const xcb_screen_t* screen)
      : connection_(connection), screen_(screen) {}
  // Takes a connection that xcb_connect made; null when it failed.
  static std::unique_ptr<Connection> adopt(xcb_connection_t* connection, int screenNumber);
  // Waits until the server has sent something; false past the deadline or
  // once the connection is broken.
  bool waitReadable(Clock::time_point deadline);

  xcb_connection_t* connection_;
  const xcb_screen_t* screen_;
};

}  // namespace cmdcode::platform::x11
