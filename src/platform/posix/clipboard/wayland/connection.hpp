// A connection to the compositor of WAYLAND_DISPLAY with the seat and the
// data-control manager bound, on which every wait has a bound, so that a
// compositor that has died or stopped answering never hangs a caller.
// Internal to the library.
#pragma once

#include <wayland-client.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/clipboard/wayland/binding.hpp"
#include "platform/posix/clipboard/wayland/selection.hpp"
#include "platform/posix/system_calls.hpp"

namespace cmdcode::platform::wayland {

inline Clock::time_point stepDeadline() { return Clock::now() + kStepTimeout; }

class Connection {
 public:
  enum class Opened { ready, noCompositor, noDataControl, timedOut };

  // Connects to `display` and binds the first seat and the manager of the
  // first binding the compositor offers, in one round trip by the deadline.
  static Opened open(std::string_view display, Clock::time_point deadline,
                     std::unique_ptr<Connection>& connection);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  wl_display* display() const { return display_; }
  const Binding& binding() const { return *binding_; }
  wl_proxy* manager() const { return manager_; }
  wl_proxy* seat() const { return seat_; }

  // Sends what is queued, by the deadline.
  bool flush(Clock::time_point deadline);
  // Dispatches what has come; else waits for more by the deadline, then
  // dispatches it. False once the deadline has passed or the connection is
  // broken (the compositor gone, or a protocol error).
  bool dispatchOnce(Clock::time_point deadline);
  // Until the compositor has handled every request sent so far.
  bool roundTrip(Clock::time_point deadline);

 private:
  Connection() = default;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_proxy* seat_ = nullptr;
  wl_proxy* manager_ = nullptr;
  const Binding* binding_ = nullptr;
};

// What a call that could not open a connection reports.
inline SelectionOutcome outcomeOf(Connection::Opened failed) {
  return failed == Connection::Opened::timedOut ? SelectionOutcome::timedOut
                                                : SelectionOutcome::noServer;
}

// The seat's data device and the selection it reports: the offer in force,
// with the types it is offered as. Every offer but that one is destroyed as
// soon as it is known not to be the selection.
class Device {
 public:
  explicit Device(Connection& connection);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  wl_proxy* get() const { return device_; }
  // Null when there is none (or none was reported yet).
  wl_proxy* selection() const { return selection_; }
  const std::vector<std::string>& selectionTypes() const;
  // The seat has gone: the device no longer works.
  bool finished() const { return finished_; }

 private:
  static void dataOffer(void* data, wl_proxy* device, wl_proxy* offer);
  static void selectionChanged(void* data, wl_proxy* device, wl_proxy* offer);
  static void primarySelection(void* data, wl_proxy* device, wl_proxy* offer);
  static void finishedNow(void* data, wl_proxy* device);
  static void typeOffered(void* data, wl_proxy* offer, const char* type);
  void forget(wl_proxy* offer);

  wl_proxy* device_;
  wl_proxy* selection_ = nullptr;
  std::map<wl_proxy*, std::vector<std::string>> offers_;
  bool finished_ = false;
};

}  // namespace cmdcode::platform::wayland
