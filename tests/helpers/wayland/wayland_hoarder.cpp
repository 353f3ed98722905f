// A Wayland client that asks the selection's owner for its text COUNT times,
// each through a pipe of its own, and reads none of them: the reader that
// fills an owner's transfers, for the tests to show what the readers after it
// get. Speaks the data-control protocol through the library's own client.
//
//   wayland_hoarder COUNT
//
// Writes "hoarding COUNT" once the compositor has passed every request on,
// then holds the pipes until it is ended. Exit status 1 when the
// compositor or a selection cannot be had.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/posix/clipboard/wayland/connection.hpp"
#include "platform/posix/environment.hpp"

namespace {

namespace wayland = cmdcode::platform::wayland;

[[noreturn]] void die(const char* why) {
  std::fprintf(stderr, "wayland_hoarder: %s\n", why);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 0;
  if (count <= 0) {
    die("usage: wayland_hoarder COUNT");
  }
  const auto deadline = cmdcode::platform::Clock::now() + std::chrono::seconds(20);
  std::unique_ptr<wayland::Connection> connection;
  if (wayland::Connection::open(cmdcode::platform::environmentValue("WAYLAND_DISPLAY"), deadline,
                                connection) != wayland::Connection::Opened::ready) {
    die("no compositor with a data-control protocol");
  }
  wayland::Device device(*connection);
  if (!connection->roundTrip(deadline) || device.selection() == nullptr) {
    die("no selection");
  }
  std::vector<int> held;
  for (long i = 0; i < count; ++i) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
      die("out of descriptors");
    }
    wayland::receive(device.selection(), wayland::kTextTypes[0].data(), ends[1]);
    ::close(ends[1]);
    held.push_back(ends[0]);
    if (i % 100 == 99 && !connection->roundTrip(deadline)) {
      die("the compositor stopped answering");
    }
  }
  if (!connection->roundTrip(deadline)) {
    die("the compositor stopped answering");
  }
  std::printf("hoarding %ld\n", count);
  std::fflush(stdout);
  for (;;) {
    ::pause();
  }
}
