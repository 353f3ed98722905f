// The two data-control bindings are one protocol under two names: every
// request and event of one has its counterpart in the other at the same
// opcode, with the same name and arguments, the interfaces that the
// arguments name differing only in their prefix. Only the wlr binding can
// be run against a compositor here (sway 1.7); this holds the ext binding to
// the code path that is run.
#include "platform/posix/clipboard/wayland/binding.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using cmdcode::platform::wayland::bindings;

// A message's signature without the version it came in (a leading number):
// wlr's version 2 additions are version 1 in ext.
std::string withoutSince(const char* signature) {
  std::string text(signature);
  std::size_t digits = 0;
  while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) {
    ++digits;
  }
  return text.substr(digits);
}

// The interface's name without its binding's prefix and the leading "z" of
// an unstable protocol: "data_control_device_v1".
std::string commonName(const wl_interface* interface) {
  if (interface == nullptr) {
    return "(none)";
  }
  std::string name(interface->name);
  for (const std::string prefix : {"zwlr_", "ext_"}) {
    if (name.starts_with(prefix)) {
      return name.substr(prefix.size());
    }
  }
  return name;  // wl_seat
}

void expectSameMessages(const wl_message* ext, const wl_message* wlr, int count) {
  for (int at = 0; at < count; ++at) {
    SCOPED_TRACE(ext[at].name);
    EXPECT_STREQ(ext[at].name, wlr[at].name);
    const std::string signature = withoutSince(ext[at].signature);
    EXPECT_EQ(signature, withoutSince(wlr[at].signature));
    std::size_t arguments = 0;
    for (const char kind : signature) {
      arguments += kind != '?' ? 1 : 0;
    }
    for (std::size_t argument = 0; argument < arguments; ++argument) {
      EXPECT_EQ(commonName(ext[at].types[argument]), commonName(wlr[at].types[argument]));
    }
  }
}

TEST(WaylandBinding, ExtFirstThenWlr) {
  ASSERT_EQ(bindings().size(), 2u);
  EXPECT_STREQ(bindings()[0].manager->name, "ext_data_control_manager_v1");
  EXPECT_STREQ(bindings()[1].manager->name, "zwlr_data_control_manager_v1");
  for (const auto& binding : bindings()) {
    EXPECT_LE(binding.managerVersion, static_cast<std::uint32_t>(binding.manager->version));
  }
}

TEST(WaylandBinding, TheTwoAreOneProtocolUnderTwoNames) {
  const auto& ext = bindings()[0];
  const auto& wlr = bindings()[1];
  const struct {
    const wl_interface* ext;
    const wl_interface* wlr;
    const char* name;
  } pairs[] = {{ext.manager, wlr.manager, "data_control_manager_v1"},
               {ext.device, wlr.device, "data_control_device_v1"},
               {ext.source, wlr.source, "data_control_source_v1"},
               {ext.offer, wlr.offer, "data_control_offer_v1"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.name);
    EXPECT_EQ(commonName(pair.ext), pair.name);
    EXPECT_EQ(commonName(pair.wlr), pair.name);
    ASSERT_EQ(pair.ext->method_count, pair.wlr->method_count);
    ASSERT_EQ(pair.ext->event_count, pair.wlr->event_count);
    expectSameMessages(pair.ext->methods, pair.wlr->methods, pair.ext->method_count);
    expectSameMessages(pair.ext->events, pair.wlr->events, pair.ext->event_count);
  }
  // What the code relies on, in the protocol's order.
  EXPECT_STREQ(ext.device->events[1].name, "selection");
  EXPECT_STREQ(ext.source->events[0].name, "send");
  EXPECT_STREQ(ext.source->events[1].name, "cancelled");
  EXPECT_STREQ(ext.offer->methods[0].name, "receive");
}

}  // namespace
