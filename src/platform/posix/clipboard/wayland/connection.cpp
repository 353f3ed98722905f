// libwayland's own waits (wl_display_roundtrip, wl_display_dispatch) have no
// bound; these reads go through wl_display_prepare_read and a poll with the
// caller's deadline instead.
#include "platform/posix/clipboard/wayland/connection.hpp"

#include <algorithm>
#include <cstring>

#include "platform/posix/clipboard/wayland/socket.hpp"

namespace cmdcode::platform::wayland {
namespace {

// What the registry announced in the first round trip.
struct Globals {
  std::uint32_t seat = 0;  // its name; 0 when there is none
  // These arrays are indexed like bindings(): slot 0 holds ext and slot 1 holds wlr. A name of 0
  // means that manager was not announced.
  std::uint32_t managers[2] = {0, 0};
  std::uint32_t managerVersions[2] = {0, 0};
};

// Only the first seat announced is kept. A manager announced twice keeps the later name and
// version.
void global(void* data, wl_registry*, std::uint32_t name, const char* interface,
            std::uint32_t version) {
  auto& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals.seat == 0) {
    globals.seat = name;
  }
  const auto all = bindings();
  for (std::size_t at = 0; at < all.size(); ++at) {
    if (std::strcmp(interface, all[at].manager->name) == 0) {
      globals.managers[at] = name;
      globals.managerVersions[at] = version;
    }
  }
}

void globalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {global, globalRemoved};

// data points to roundTrip's local flag.
void syncDone(void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }

const wl_callback_listener kSyncListener = {syncDone};

}  // namespace

Connection::Opened Connection::open(std::string_view display, Clock::time_point deadline,
                                    std::unique_ptr<Connection>& connection) {
  // Descriptor owns the socket until release() hands it to libwayland.
  Descriptor socket(connectWaylandSocket(display));
  if (!socket.valid()) {
    return Opened::noCompositor;
  }
  std::unique_ptr<Connection> opened(new Connection);
  // It takes the descriptor, and closes it even when it fails.
  opened->display_ = wl_display_connect_to_fd(socket.release());
  // The destructor sees display_ null and does nothing, so nothing is disconnected twice.
  if (opened->display_ == nullptr) {
    return Opened::noCompositor;
  }
  Globals globals;
  opened->registry_ = wl_display_get_registry(opened->display_);
  wl_registry_add_listener(opened->registry_, &kRegistryListener, &globals);
  if (!opened->roundTrip(deadline)) {
    // A broken connection or protocol error is recorded by libwayland and counts as no compositor;
    // otherwise the deadline passed.
    return wl_display_get_error(opened->display_) != 0 ? Opened::noCompositor : Opened::timedOut;
  }
  const auto all = bindings();
  for (std::size_t at = 0; at < all.size() && opened->binding_ == nullptr; ++at) {
    if (globals.managers[at] != 0) {
      opened->binding_ = &all[at];
      // The version is the lower of the announced one and this library's cap; for example, wlr
      // announced at 2 is bound at 1.
      const std::uint32_t version = std::min(globals.managerVersions[at], all[at].managerVersion);
      opened->manager_ = static_cast<wl_proxy*>(
          wl_registry_bind(opened->registry_, globals.managers[at], all[at].manager, version));
    }
  }
  // A manager already bound here is still destroyed with `opened` when it goes out of scope.
  if (opened->binding_ == nullptr || globals.seat == 0) {
    return Opened::noDataControl;
  }
  opened->seat_ = static_cast<wl_proxy*>(
      wl_registry_bind(opened->registry_, globals.seat, &wl_seat_interface, 1));
  connection = std::move(opened);
  return Opened::ready;
}

// Each proxy is released before the display, which they depend on. The manager gets its destructor
// request; the seat and registry are only freed locally.
Connection::~Connection() {
  if (display_ == nullptr) {
    return;
  }
  if (manager_ != nullptr) {
    destroyManager(manager_);
  }
  if (seat_ != nullptr) {
    wl_proxy_destroy(seat_);
  }
  if (registry_ != nullptr) {
    wl_registry_destroy(registry_);
  }
  wl_display_disconnect(display_);
}

bool Connection::flush(Clock::time_point deadline) {
  // A return of -1 with EAGAIN means the socket buffer is full. The loop waits until the socket
  // can be written and tries again; any other error, or the deadline, ends it.
  while (wl_display_flush(display_) < 0) {
    if (errno != EAGAIN || !waitUntilReady(wl_display_get_fd(display_), POLLOUT, deadline)) {
      return false;
    }
  }
  return true;
}

bool Connection::dispatchOnce(Clock::time_point deadline) {
  // This fails when events are already queued, and those are dispatched without waiting.
  if (wl_display_prepare_read(display_) != 0) {
    return wl_display_dispatch_pending(display_) >= 0;
  }
  if (!flush(deadline) || !waitUntilReady(wl_display_get_fd(display_), POLLIN, deadline)) {
    // After prepare_read, libwayland requires either read_events or cancel_read.
    wl_display_cancel_read(display_);
    return false;
  }
  return wl_display_read_events(display_) == 0 && wl_display_dispatch_pending(display_) >= 0;
}

bool Connection::roundTrip(Clock::time_point deadline) {
  bool done = false;
  wl_callback* sync = wl_display_sync(display_);
  wl_callback_add_listener(sync, &kSyncListener, &done);
  bool alive = true;
  // This stops when the sync callback fires or dispatching fails. The callback is destroyed in
  // both cases, and only `done` tells which one happened.
  while (!done && alive) {
    alive = dispatchOnce(deadline);
  }
  wl_callback_destroy(sync);
  return done;
}

Device::Device(Connection& connection)
    : device_(getDevice(connection.binding(), connection.manager(), connection.seat())) {
  // The listener is static, so the pointer libwayland keeps stays valid.
  static const DeviceListener kListener = {dataOffer, selectionChanged, finishedNow,
                                           primarySelection};
  listen(device_, kListener, this);
}

Device::~Device() {
  // Every offer still held is destroyed before the device itself.
  for (const auto& [offer, types] : offers_) {
    destroyOffer(offer);
  }
  destroyDevice(device_);
}

const std::vector<std::string>& Device::selectionTypes() const {
  // kNone is static, so the returned reference outlives the call.
  static const std::vector<std::string> kNone;
  const auto found = offers_.find(selection_);
  return found == offers_.end() ? kNone : found->second;
}

void Device::dataOffer(void* data, wl_proxy*, wl_proxy* offer) {
  auto& self = *static_cast<Device*>(data);
  // The address of this vector becomes the offer's listener data. A std::map node never moves, so
  // that address stays valid until the offer is erased.
  self.offers_[offer];
  static const OfferListener kListener = {typeOffered};
  listen(offer, kListener, &self.offers_[offer]);
}

void Device::typeOffered(void* data, wl_proxy*, const char* type) {
  static_cast<std::vector<std::string>*>(data)->emplace_back(type);
}

void Device::selectionChanged(void* data, wl_proxy*, wl_proxy* offer) {
  auto& self = *static_cast<Device*>(data);
  // A new offer destroys the one it replaces; the same offer reported again is kept; a null offer
  // leaves no selection.
  if (self.selection_ != offer) {
    self.forget(self.selection_);
  }
  self.selection_ = offer;
}

void Device::primarySelection(void* data, wl_proxy*, wl_proxy* offer) {
  // Primary-selection offers are never used, so each is destroyed as soon as it arrives.
  static_cast<Device*>(data)->forget(offer);
}

void Device::finishedNow(void* data, wl_proxy*) { static_cast<Device*>(data)->finished_ = true; }

void Device::forget(wl_proxy* offer) {
  // The erase check means an offer already forgotten, or never recorded, is not destroyed twice.
  if (offer != nullptr && offers_.erase(offer) != 0) {
    destroyOffer(offer);
  }
  if (offer == selection_) {
    selection_ = nullptr;
  }
}

}  // namespace cmdcode::platform::wayland
