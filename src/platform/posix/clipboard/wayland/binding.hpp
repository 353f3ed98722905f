// The data-control protocol under either of its two names. ext-data-control-v1
// and wlr-data-control-unstable-v1 have the same requests and events in the
// same order with the same arguments: only the interfaces' names differ. One
// table per binding holds those, and every request and listener below works
// on whichever binding the compositor offered. Internal to the library.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <span>
#include <string_view>

namespace cmdcode::platform::wayland {

struct Binding {
  const wl_interface* manager;
  const wl_interface* device;
  const wl_interface* source;
  const wl_interface* offer;
  // The manager's version this library binds at most: 1, which has all it
  // uses (the primary selection, which wlr's version 2 adds, is not).
  std::uint32_t managerVersion;
};

// In the order of preference: ext first, then wlr.
std::span<const Binding> bindings();

// The requests, in the protocol's words.
wl_proxy* createSource(const Binding& binding, wl_proxy* manager);
wl_proxy* getDevice(const Binding& binding, wl_proxy* manager, wl_proxy* seat);
void destroyManager(wl_proxy* manager);
void setSelection(wl_proxy* device, wl_proxy* source);  // null: no selection
void destroyDevice(wl_proxy* device);
void offerType(wl_proxy* source, const char* type);
void destroySource(wl_proxy* source);
void receive(wl_proxy* offer, const char* type, int fd);
void destroyOffer(wl_proxy* offer);

// The events, each listener's functions in the protocol's order. The data
// argument is the one given to listen().
struct DeviceListener {
  void (*dataOffer)(void* data, wl_proxy* device, wl_proxy* offer);
  void (*selection)(void* data, wl_proxy* device, wl_proxy* offer);  // offer may be null
  void (*finished)(void* data, wl_proxy* device);
  void (*primarySelection)(void* data, wl_proxy* device, wl_proxy* offer);
};
struct SourceListener {
  void (*send)(void* data, wl_proxy* source, const char* type, std::int32_t fd);
  void (*cancelled)(void* data, wl_proxy* source);
};
struct OfferListener {
  void (*offer)(void* data, wl_proxy* offer, const char* type);
};

void listen(wl_proxy* device, const DeviceListener& listener, void* data);
void listen(wl_proxy* source, const SourceListener& listener, void* data);
void listen(wl_proxy* offer, const OfferListener& listener, void* data);

// The text types, in the order a reader prefers them.
inline constexpr std::string_view kTextTypes[] = {"text/plain;charset=utf-8", "text/plain",
                                                  "UTF8_STRING", "TEXT", "STRING"};
// How many of kTextTypes a text is offered as: the first three, served as
// they are, UTF-8; and TEXT and STRING too when all its characters are in
// Latin-1, served converted, since STRING is Latin-1 by X11's rules and
// TEXT a STRING to most readers.
inline constexpr std::size_t kTypesOfLatin1Text = 5;
inline constexpr std::size_t kTypesOfOtherText = 3;
inline bool isLatin1Type(std::string_view type) { return type == "TEXT" || type == "STRING"; }

// One more type that an owner of ours offers, never served: its name ends
// with the text's length in bytes, so that a reader of ours can tell a text
// that its owner ended early, or refused to send at all, from a shorter one.
inline constexpr std::string_view kTextLengthType = "application/x-cmdcode-text-length;bytes=";

}  // namespace cmdcode::platform::wayland
