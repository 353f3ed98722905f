// Which clipboard the session gets, as clipboardReach reports it: the
// display variables, a forced choice, and whether the Wayland programs are
// on PATH decide. Nothing here reaches a display.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "cmdcode/clipboard.hpp"

namespace {

namespace fs = std::filesystem;

// Every variable the choice reads, saved for one test and put back after.
class SessionVariables {
 public:
  // Saves each listed variable that is set, then unsets it, so every case starts with none of
  // them; CMDCODE_OSC52 is then set to "0" after its own unset.
  SessionVariables() {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (const char* value = std::getenv(kNames[i])) {
        saved_[i] = value;
      }
      ::unsetenv(kNames[i]);
    }
    ::setenv("CMDCODE_OSC52", "0", 1);  // whatever terminal runs the tests
  }
  // Puts back every saved value and unsets each name that was unset before, which also undoes the
  // PATH and CMDCODE_OSC52 the test set.
  ~SessionVariables() {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        ::setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }
  // A copy would restore the same variables a second time when it goes.
  SessionVariables(const SessionVariables&) = delete;
  SessionVariables& operator=(const SessionVariables&) = delete;

 private:
  // The order of names is the index into saved_.
  static constexpr const char* kNames[] = {
      "DISPLAY",       "WAYLAND_DISPLAY", "CMDCODE_CLIPBOARD", "PATH",
      "CMDCODE_OSC52", "SSH_TTY",         "SSH_CONNECTION",    "TMUX"};
  // An empty optional means the variable was unset, as distinct from set to an empty value.
  std::optional<std::string> saved_[std::size(kNames)];
};

// A folder for PATH, with stand-ins for wl-copy and wl-paste when asked.
std::string programFolder(bool withWayland) {
  // mkdtemp rewrites the XXXXXX in place, so afterwards pattern holds the new folder's name.
  char pattern[] = "/tmp/cmdcode-choice-test-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    // An empty name means no folder; the caller asserts against it.
    return "";
  }
  if (withWayland) {
    for (const char* name : {"wl-copy", "wl-paste"}) {
      const fs::path program = fs::path(pattern) / name;
      std::ofstream(program) << "#!/bin/sh\nexit 1\n";
      ::chmod(program.c_str(), 0700);
    }
  }
  return pattern;
}

TEST(ClipboardChoice, DisplaysAndProgramsDecide) {
  if (!CMDCODE_TEST_WITH_X11) {
    GTEST_SKIP() << "built without X11: tests/integration/x11/built_without_x11.sh checks that";
  }
  const struct {
    const char* name;
    const char* display;
    const char* waylandDisplay;
    const char* forced;
    bool waylandPrograms;
    bool pasteable;
    const char* description;  // how it starts
  } cases[] = {
      {"X11 needs no program", ":5", nullptr, nullptr, false, true,
       "the X11 clipboard of DISPLAY=:5"},
      {"Wayland without its programs falls to XWayland", ":5", "wayland-5", nullptr, false, true,
       "the X11 clipboard of DISPLAY=:5"},
      {"Wayland with its programs", ":5", "wayland-5", nullptr, true, true,
       "the Wayland clipboard of WAYLAND_DISPLAY=wayland-5"},
      {"Wayland without programs or XWayland", nullptr, "wayland-5", nullptr, false, false,
       "the file store"},
      {"X11 forced without a display", nullptr, nullptr, "x11", false, true,
       "the X11 clipboard of DISPLAY=(unset)"},
      {"X11 forced over Wayland", ":5", "wayland-5", "x11", true, true,
       "the X11 clipboard of DISPLAY=:5"},
      {"no display", nullptr, nullptr, nullptr, true, false, "the file store"},
  };
  // Each case gets its own SessionVariables, restored when the iteration's scope ends.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SessionVariables session;
    const std::string folder = programFolder(c.waylandPrograms);
    ASSERT_FALSE(folder.empty());
    ::setenv("PATH", folder.c_str(), 1);
    for (const auto& [name, value] :
         {std::pair{"DISPLAY", c.display}, std::pair{"WAYLAND_DISPLAY", c.waylandDisplay},
          std::pair{"CMDCODE_CLIPBOARD", c.forced}}) {
      // A null value leaves the variable unset, as the constructor left it.
      if (value != nullptr) {
        ::setenv(name, value, 1);
      }
    }
    const cmdcode::ClipboardReach reach = cmdcode::clipboardReach();
    EXPECT_EQ(reach.pasteable, c.pasteable);
    // Only the start is compared; the description may go on past it.
    EXPECT_TRUE(reach.description.starts_with(c.description)) << reach.description;
    fs::remove_all(folder);
  }
}

}  // namespace
