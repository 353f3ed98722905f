// An X11 client that treats the clipboard's other clients as badly as the
// rules let it, for the tests to show that the library's calls stay bounded
// and its owner keeps serving. Speaks to the server through libxcb alone.
//
//   x11_hostile_client silent    owns CLIPBOARD and answers no request
//   x11_hostile_client chatter   answers TARGETS; for a text, changes an
//                                unrelated property of the requestor's
//                                window every 50 ms and never answers
//   x11_hostile_client slow      answers TARGETS; a text comes by INCR, one
//                                byte a piece, 1.5 s after each request
//   x11_hostile_client trickle   the same as fast as it is asked, without end
//   x11_hostile_client flood     the same with pieces of 256,000 bytes (and
//                                "fed past 96 MiB" once it has fed that much)
//   x11_hostile_client incr-starts COUNT
//                                asks the owner of CLIPBOARD for its text
//                                COUNT times, each into a property of its
//                                own, and continues none of the INCR
//                                transfers; then asks for the next piece of
//                                the first and of the last
//   x11_hostile_client answer-form
//                                asks the owner of CLIPBOARD for UTF8_STRING
//                                once and writes how the answer came: "whole
//                                N" for N bytes in one property, "INCR" for
//                                a transfer in pieces (which it leaves)
//
// The owners write "owned" once CLIPBOARD is theirs and end once another
// client takes it. incr-starts writes "started COUNT", then "first
// continued" or "first dropped", then "last continued" or "last stalled".
// Exit status 1 when the server cannot be had or something it must do fails.
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct FreeWithFree {
  void operator()(void* block) const { std::free(block); }
};
template <class T>
using Owned = std::unique_ptr<T, FreeWithFree>;

xcb_connection_t* x = nullptr;
xcb_screen_t* screen = nullptr;

[[noreturn]] void die(const char* why) {
  std::fprintf(stderr, "x11_hostile_client: %s\n", why);
  std::exit(1);
}

void say(const char* line) {
  std::puts(line);
  std::fflush(stdout);
}

xcb_atom_t intern(std::string_view name) {
  const auto cookie = xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.data());
  const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(x, cookie, nullptr));
  if (reply == nullptr) {
    die("an atom could not be interned");
  }
  return reply->atom;
}

xcb_window_t makeWindow() {
  const xcb_window_t window = xcb_generate_id(x);
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(x, 0, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  return window;
}

// The next event, or null when none came within `wait`.
Owned<xcb_generic_event_t> nextEvent(std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  xcb_flush(x);
  for (;;) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      return Owned<xcb_generic_event_t>(event);
    }
    if (xcb_connection_has_error(x) != 0) {
      die("the server went away");
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      return nullptr;
    }
    pollfd server{xcb_get_file_descriptor(x), POLLIN, 0};
    ::poll(&server, 1, static_cast<int>(left.count()));
  }
}

std::uint8_t kind(const xcb_generic_event_t& event) { return event.response_type & 0x7f; }

void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
  xcb_selection_notify_event_t notice{};
  notice.response_type = XCB_SELECTION_NOTIFY;
  notice.time = request.time;
  notice.requestor = request.requestor;
  notice.selection = request.selection;
  notice.target = request.target;
  notice.property = property;
  xcb_send_event(x, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notice));
}

enum class Mode { silent, chatter, slow, trickle, flood };

// An INCR transfer that is fed a piece at a time, never to end: a byte at a
// time, or as much as one request takes as fast as it is asked for (flood).
struct Feed {
  xcb_window_t requestor;
  xcb_atom_t property;
  xcb_atom_t type;
  Clock::time_point due;  // when the next byte goes, once asked for
  bool asked;
};

[[noreturn]] void own(Mode mode) {
  const xcb_atom_t clipboard = intern("CLIPBOARD");
  const xcb_atom_t targets = intern("TARGETS");
  const xcb_atom_t utf8 = intern("UTF8_STRING");
  const xcb_atom_t incr = intern("INCR");
  const xcb_atom_t unrelated = intern("CMDCODE_TEST_CHATTER");
  const xcb_window_t window = makeWindow();
  xcb_set_selection_owner(x, window, clipboard, XCB_CURRENT_TIME);
  const Owned<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, clipboard), nullptr));
  if (owner == nullptr || owner->owner != window) {
    die("CLIPBOARD could not be taken");
  }
  say("owned");

  const auto pause =
      mode == Mode::slow ? std::chrono::milliseconds(1500) : std::chrono::milliseconds(0);
  const std::string piece(mode == Mode::flood ? 256000 : 1, 'x');
  std::vector<xcb_window_t> chattered;
  std::vector<Feed> feeds;
  // A reader that keeps to the 64 MiB cap never asks for this much.
  constexpr std::size_t kPastTheCap = std::size_t{96} << 20;
  std::size_t fed = 0;
  for (;;) {
    for (Feed& feed : feeds) {
      if (feed.asked && Clock::now() >= feed.due) {
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, feed.requestor, feed.property, feed.type, 8,
                            static_cast<std::uint32_t>(piece.size()), piece.data());
        feed.asked = false;
        if (fed <= kPastTheCap && (fed += piece.size()) > kPastTheCap) {
          say("fed past 96 MiB");
        }
      }
    }
    for (const xcb_window_t requestor : chattered) {
      xcb_change_property(x, XCB_PROP_MODE_REPLACE, requestor, unrelated, XCB_ATOM_STRING, 8, 1,
                          "x");
    }
    const auto event = nextEvent(std::chrono::milliseconds(50));
    if (event == nullptr) {
      continue;
    }
    switch (kind(*event)) {
      case XCB_SELECTION_CLEAR:
        say("cleared");
        std::exit(0);
      case XCB_PROPERTY_NOTIFY: {
        const auto& change = *reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        for (Feed& feed : feeds) {
          if (change.state == XCB_PROPERTY_DELETE && feed.requestor == change.window &&
              feed.property == change.atom) {
            feed.asked = true;
            feed.due = Clock::now() + pause;
          }
        }
        break;
      }
      case XCB_SELECTION_REQUEST: {
        const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
        if (mode == Mode::silent) {
          break;
        }
        if (request.target == targets) {
          const xcb_atom_t offered[] = {targets, utf8, XCB_ATOM_STRING};
          xcb_change_property(x, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                              XCB_ATOM_ATOM, 32, 3, offered);
          notify(request, request.property);
          break;
        }
        if (mode == Mode::chatter) {
          chattered.push_back(request.requestor);
          break;
        }
        std::this_thread::sleep_for(pause);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(x, request.requestor, XCB_CW_EVENT_MASK, &events);
        const std::uint32_t atLeast = 64 << 20;
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incr, 32,
                            1, &atLeast);
        notify(request, request.property);
        feeds.push_back({request.requestor, request.property, request.target, {}, false});
        break;
      }
      default:
        break;
    }
  }
}

xcb_atom_t propertyType(xcb_window_t window, xcb_atom_t property) {
  const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x, xcb_get_property(x, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
  return reply != nullptr ? reply->type : xcb_atom_t{XCB_ATOM_NONE};
}

int startTransfers(long count) {
  if (count < 2) {
    die("incr-starts needs a COUNT of 2 or more");
  }
  const xcb_atom_t clipboard = intern("CLIPBOARD");
  const xcb_atom_t utf8 = intern("UTF8_STRING");
  const xcb_atom_t incr = intern("INCR");
  // Requestors are told apart by window and property: a few hundred of
  // each make the count without filling the server's atom table.
  constexpr long kProperties = 200;
  std::vector<xcb_atom_t> properties;
  for (long i = 0; i < std::min(count, kProperties); ++i) {
    properties.push_back(intern("CMDCODE_TEST_P" + std::to_string(i)));
  }
  std::vector<xcb_window_t> windows;
  for (long i = 0; i < (count + kProperties - 1) / kProperties; ++i) {
    windows.push_back(makeWindow());
  }
  const auto windowOf = [&](long i) { return windows[static_cast<std::size_t>(i / kProperties)]; };
  const auto propertyOf = [&](long i) {
    return properties[static_cast<std::size_t>(i % kProperties)];
  };
  // The requests go out in batches, so that neither side's buffers fill
  // with events nobody reads.
  long answered = 0;
  for (long sent = 0; sent < count || answered < count;) {
    for (long batch = 0; sent < count && batch < 500; ++batch, ++sent) {
      xcb_convert_selection(x, windowOf(sent), clipboard, utf8, propertyOf(sent), XCB_CURRENT_TIME);
    }
    while (answered < sent) {
      const auto event = nextEvent(std::chrono::seconds(30));
      if (event == nullptr) {
        die("the owner stopped answering");
      }
      if (kind(*event) == XCB_SELECTION_NOTIFY) {
        const auto& notice = *reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
        if (notice.property == XCB_ATOM_NONE) {
          die("the owner refused a request");
        }
        ++answered;
      }
    }
  }
  if (propertyType(windowOf(0), propertyOf(0)) != incr ||
      propertyType(windowOf(count - 1), propertyOf(count - 1)) != incr) {
    die("the text did not come by INCR");
  }
  std::printf("started %ld\n", count);
  std::fflush(stdout);
  while (const auto stale = Owned<xcb_generic_event_t>(xcb_poll_for_queued_event(x))) {
  }
  // The owner takes the deletions in this order: a piece for the first
  // comes before the one for the last, or never.
  xcb_delete_property(x, windowOf(0), propertyOf(0));
  xcb_delete_property(x, windowOf(count - 1), propertyOf(count - 1));
  bool first = false;
  for (;;) {
    const auto event = nextEvent(std::chrono::seconds(30));
    if (event == nullptr) {
      say(first ? "first continued" : "first dropped");
      say("last stalled");
      return 0;
    }
    if (kind(*event) != XCB_PROPERTY_NOTIFY) {
      continue;
    }
    const auto& change = *reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
    if (change.state != XCB_PROPERTY_NEW_VALUE) {
      continue;
    }
    if (change.window == windowOf(0) && change.atom == propertyOf(0)) {
      first = true;
    } else if (change.window == windowOf(count - 1) && change.atom == propertyOf(count - 1)) {
      say(first ? "first continued" : "first dropped");
      say("last continued");
      return 0;
    }
  }
}

int answerForm() {
  const xcb_atom_t clipboard = intern("CLIPBOARD");
  const xcb_atom_t utf8 = intern("UTF8_STRING");
  const xcb_atom_t incr = intern("INCR");
  const xcb_atom_t property = intern("CMDCODE_TEST_FORM");
  const xcb_window_t window = makeWindow();
  xcb_convert_selection(x, window, clipboard, utf8, property, XCB_CURRENT_TIME);
  for (;;) {
    const auto event = nextEvent(std::chrono::seconds(20));
    if (event == nullptr) {
      die("the owner did not answer");
    }
    if (kind(*event) != XCB_SELECTION_NOTIFY) {
      continue;
    }
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property ==
        XCB_ATOM_NONE) {
      die("the owner refused UTF8_STRING");
    }
    break;
  }
  // Its length, without taking the value.
  const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      x, xcb_get_property(x, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
  if (reply == nullptr) {
    die("the answer could not be read");
  }
  if (reply->type == incr) {
    say("INCR");
  } else {
    std::printf("whole %u\n", reply->bytes_after);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  int screenNumber = 0;
  x = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(x) != 0) {
    die("no X server (is DISPLAY set?)");
  }
  auto roots = xcb_setup_roots_iterator(xcb_get_setup(x));
  for (; screenNumber > 0 && roots.rem > 0; --screenNumber) {
    xcb_screen_next(&roots);
  }
  screen = roots.data;
  if (mode == "silent") {
    own(Mode::silent);
  }
  if (mode == "chatter") {
    own(Mode::chatter);
  }
  if (mode == "slow") {
    own(Mode::slow);
  }
  if (mode == "trickle") {
    own(Mode::trickle);
  }
  if (mode == "flood") {
    own(Mode::flood);
  }
  if (mode == "answer-form") {
    return answerForm();
  }
  if (mode == "incr-starts" && argc > 2) {
    return startTransfers(std::atol(argv[2]));
  }
  die("usage: x11_hostile_client silent|chatter|slow|trickle|flood|answer-form|incr-starts COUNT");
}
