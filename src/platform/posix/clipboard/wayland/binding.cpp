// Each request is what the scanner's inline function for it does: a
// marshalling of its opcode, with the interface of the object it makes.
// The opcodes and listeners are shared, which the assertions below hold the
// two descriptions to.
#include "platform/posix/clipboard/wayland/binding.hpp"

#include "ext-data-control-v1.h"
#include "wlr-data-control-unstable-v1.h"

namespace cmdcode::platform::wayland {
namespace {

// Every request below uses the ext opcode constants for both bindings. That works only because
// each ext opcode equals its wlr counterpart, and this is checked at compile time.
static_assert(EXT_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE ==
                  ZWLR_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE &&
              EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE ==
                  ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE &&
              EXT_DATA_CONTROL_MANAGER_V1_DESTROY == ZWLR_DATA_CONTROL_MANAGER_V1_DESTROY &&
              EXT_DATA_CONTROL_DEVICE_V1_SET_SELECTION ==
                  ZWLR_DATA_CONTROL_DEVICE_V1_SET_SELECTION &&
              EXT_DATA_CONTROL_DEVICE_V1_DESTROY == ZWLR_DATA_CONTROL_DEVICE_V1_DESTROY &&
              EXT_DATA_CONTROL_SOURCE_V1_OFFER == ZWLR_DATA_CONTROL_SOURCE_V1_OFFER &&
              EXT_DATA_CONTROL_SOURCE_V1_DESTROY == ZWLR_DATA_CONTROL_SOURCE_V1_DESTROY &&
              EXT_DATA_CONTROL_OFFER_V1_RECEIVE == ZWLR_DATA_CONTROL_OFFER_V1_RECEIVE &&
              EXT_DATA_CONTROL_OFFER_V1_DESTROY == ZWLR_DATA_CONTROL_OFFER_V1_DESTROY);
// Each listener struct is handed to libwayland as an array of function pointers. It must therefore
// have as many slots as both generated structs, or libwayland would call past its end.
static_assert(sizeof(DeviceListener) == sizeof(ext_data_control_device_v1_listener) &&
              sizeof(DeviceListener) == sizeof(zwlr_data_control_device_v1_listener));
static_assert(sizeof(SourceListener) == sizeof(ext_data_control_source_v1_listener) &&
              sizeof(SourceListener) == sizeof(zwlr_data_control_source_v1_listener));
static_assert(sizeof(OfferListener) == sizeof(ext_data_control_offer_v1_listener) &&
              sizeof(OfferListener) == sizeof(zwlr_data_control_offer_v1_listener));

// Connection::open walks this array in order, and its index also selects the slot of Globals'
// two-element arrays. Both bindings cap the manager at version 1.
const Binding kBindings[] = {
    {&ext_data_control_manager_v1_interface, &ext_data_control_device_v1_interface,
     &ext_data_control_source_v1_interface, &ext_data_control_offer_v1_interface, 1},
    {&zwlr_data_control_manager_v1_interface, &zwlr_data_control_device_v1_interface,
     &zwlr_data_control_source_v1_interface, &zwlr_data_control_offer_v1_interface, 1},
};

// Each request is marshalled at the version of the proxy it goes to, so a new object takes its
// parent's version, as the generated functions do.
std::uint32_t versionOf(wl_proxy* proxy) { return wl_proxy_get_version(proxy); }

// libwayland keeps the listener's address rather than a copy, so the listener must outlive the
// proxy; every caller passes a static.
template <typename Listener>
void addListener(wl_proxy* proxy, const Listener& listener, void* data) {
  // A struct of function pointers, as libwayland takes it.
  wl_proxy_add_listener(proxy, reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)),
                        data);
}

}  // namespace

std::span<const Binding> bindings() { return kBindings; }

wl_proxy* createSource(const Binding& binding, wl_proxy* manager) {
  // The null argument fills the new_id slot; libwayland creates the new proxy from binding.source.
  return wl_proxy_marshal_flags(manager, EXT_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE,
                                binding.source, versionOf(manager), 0, nullptr);
}

wl_proxy* getDevice(const Binding& binding, wl_proxy* manager, wl_proxy* seat) {
  // The new_id slot comes first, then the seat, which is the argument order of get_data_device.
  return wl_proxy_marshal_flags(manager, EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE,
                                binding.device, versionOf(manager), 0, nullptr, seat);
}

void destroyManager(wl_proxy* manager) {
  // WL_MARSHAL_FLAG_DESTROY sends the destructor request and frees the proxy in the same call, so
  // the pointer is dead afterwards.
  wl_proxy_marshal_flags(manager, EXT_DATA_CONTROL_MANAGER_V1_DESTROY, nullptr, versionOf(manager),
                         WL_MARSHAL_FLAG_DESTROY);
}

void setSelection(wl_proxy* device, wl_proxy* source) {
  wl_proxy_marshal_flags(device, EXT_DATA_CONTROL_DEVICE_V1_SET_SELECTION, nullptr,
                         versionOf(device), 0, source);
}

void destroyDevice(wl_proxy* device) {
  wl_proxy_marshal_flags(device, EXT_DATA_CONTROL_DEVICE_V1_DESTROY, nullptr, versionOf(device),
                         WL_MARSHAL_FLAG_DESTROY);
}

void offerType(wl_proxy* source, const char* type) {
  wl_proxy_marshal_flags(source, EXT_DATA_CONTROL_SOURCE_V1_OFFER, nullptr, versionOf(source), 0,
                         type);
}

void destroySource(wl_proxy* source) {
  wl_proxy_marshal_flags(source, EXT_DATA_CONTROL_SOURCE_V1_DESTROY, nullptr, versionOf(source),
                         WL_MARSHAL_FLAG_DESTROY);
}

// libwayland duplicates the descriptor as it marshals it, so the caller still owns `fd` and must
// close it.
void receive(wl_proxy* offer, const char* type, int fd) {
  wl_proxy_marshal_flags(offer, EXT_DATA_CONTROL_OFFER_V1_RECEIVE, nullptr, versionOf(offer), 0,
                         type, fd);
}

void destroyOffer(wl_proxy* offer) {
  wl_proxy_marshal_flags(offer, EXT_DATA_CONTROL_OFFER_V1_DESTROY, nullptr, versionOf(offer),
                         WL_MARSHAL_FLAG_DESTROY);
}

// Every proxy is a plain wl_proxy, so the overload is chosen only by the listener's type; the
// caller must pass the proxy that matches it.
void listen(wl_proxy* device, const DeviceListener& listener, void* data) {
  addListener(device, listener, data);
}
void listen(wl_proxy* source, const SourceListener& listener, void* data) {
  addListener(source, listener, data);
}
void listen(wl_proxy* offer, const OfferListener& listener, void* data) {
  addListener(offer, listener, data);
}

}  // namespace cmdcode::platform::wayland
