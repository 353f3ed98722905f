// Which clipboard a session gets: the choice is a function of what was seen
// of the session, so each case is a session written out, with no variable
// set and no program on PATH. What a person is told comes with it.
#include "platform/posix/clipboard/choice.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using cmdcode::platform::BackendName;
using cmdcode::platform::BackendRow;
using cmdcode::platform::chooseClipboard;
using cmdcode::platform::clipboardBackends;
using cmdcode::platform::ClipboardSession;
using cmdcode::platform::describeChoice;

// Sessions built up from a plain one, a fact at a time.
struct Session {
  // The facts that chooseClipboard and describeChoice read; each builder below edits some of them
  // and returns the session, so a case is one chain of calls from Session().
  ClipboardSession facts;
  using DataControl = ClipboardSession::DataControl;
  // A build with its own X11 and Wayland clients, besides the file store
  // and wl-clipboard's programs that every build has.
  Session() {
    // Four backends are marked built here; withEveryBackend is the one way a case reaches any
    // further rows of the table.
    for (const auto name : {BackendName::fileStore, BackendName::x11, BackendName::wayland,
                            BackendName::waylandPrograms}) {
      facts.setBuilt(name, true);
    }
  }
  // Every backend of the table built, whatever it is.
  Session& withEveryBackend() { return facts.built.set(), *this; }
  // The comma expression assigns and then yields the session, so these one-line setters chain the
  // same way as the longer builders.
  Session& display(const char* value) { return facts.display = value, *this; }
  // A compositor that answers offers a data-control protocol unless told.
  Session& wayland(const char* value, bool answers) {
    facts.waylandDisplay = value;
    facts.waylandAnswers = answers;
    // The data-control state is derived from whether the compositor answers: true gives offered,
    // false gives notAsked. A later dataControl call overrides it, so in a chain wayland must come
    // first. For example, wayland("wayland-5", true).dataControl(notOffered) ends notOffered,
    // while the reverse order would end offered.
    facts.dataControl = answers ? DataControl::offered : DataControl::notAsked;
    return *this;
  }
  // This only overrides what wayland derived, for the notOffered and noAnswer cases; it does not
  // set WAYLAND_DISPLAY or whether the compositor answers.
  Session& dataControl(DataControl seen) { return facts.dataControl = seen, *this; }
  Session& programs() {
    // The two paths stand for wl-clipboard being installed; cases that skip programs() are the
    // ones whose descriptions end in "wl-copy is missing: install wl-clipboard".
    facts.wlCopy = "/usr/bin/wl-copy";
    facts.wlPaste = "/usr/bin/wl-paste";
    return *this;
  }
  Session& forced(const char* value) { return facts.forced = value, *this; }
  Session& osc52(const char* value) { return facts.terminalSetting = value, *this; }
  // Marks the session remote; terminal false models ssh -T, where there is no terminal to carry
  // OSC 52, and the choice then falls back to the file store alone.
  Session& remote(bool terminal) {
    facts.remote = true;
    facts.terminal = terminal;
    return *this;
  }
  // tmux, whose set-clipboard lets OSC 52 through unless told.
  Session& tmux(ClipboardSession::TmuxClipboard setting = ClipboardSession::TmuxClipboard::on) {
    // Being inside tmux also means having a terminal, and the tmux program path is set with it.
    // The setting chooses between OSC 52 passing through (on) and going through tmux's paste
    // buffer (notOn).
    facts.tmux = true;
    facts.terminal = true;
    facts.tmuxClipboard = setting;
    facts.tmuxProgram = "/usr/bin/tmux";
    return *this;
  }
  // Only the built flag is cleared; DISPLAY stays set, so a case can show a display that exists
  // with no client built for it.
  Session& withoutX11() { return facts.setBuilt(BackendName::x11, false), *this; }
  Session& withoutWayland() {
    // Without its own client nobody asks the compositor what it offers, so dataControl goes back
    // to notAsked. This must follow wayland() in a chain, or wayland() would set it again.
    facts.setBuilt(BackendName::wayland, false);
    facts.dataControl = DataControl::notAsked;
    return *this;
  }
};

// Each row is a whole session and everything expected of it; one loop checks the choice, the
// description and the notice against it, so a new case is one more row.
TEST(ClipboardChoice, TheSessionDecides) {
  constexpr auto file = BackendName::fileStore;
  constexpr auto x11 = BackendName::x11;
  constexpr auto wayland = BackendName::wayland;
  constexpr auto programs = BackendName::waylandPrograms;
  // Short name for a compositor that answered but offers no data-control protocol, the GNOME-like
  // case.
  constexpr auto neither = ClipboardSession::DataControl::notOffered;
  const struct {
    const char* name;
    Session session;
    BackendName backend;
    // Empty in every row except Wayland through its own client with X11 present, where X11 stands
    // behind it.
    std::optional<BackendName> fallback;
    // Whether the choice reaches a clipboard that other programs paste from; the file store chosen
    // by default and a forced backend that cannot be reached are false.
    bool pasteable;
    // Whether the text is also sent to the terminal through OSC 52, beside the chosen backend.
    bool terminalMirror;
    const char* description;  // what a person is told, in full
    // Empty unless CMDCODE_CLIPBOARD or CMDCODE_OSC52 held a value that was not understood;
    // control bytes in it are shown escaped, as in the last row.
    const char* notice;
  } cases[] = {
      {"X11 needs no program",
       Session().display(":5"),
       x11,
       {},
       true,
       false,
       "the X11 clipboard of DISPLAY=:5",
       ""},
      {"Wayland through its own client, X11 behind it",
       Session().display(":5").wayland("wayland-5", true).programs(), wayland, x11, true, false,
       "the Wayland clipboard of WAYLAND_DISPLAY=wayland-5", ""},
      {"Wayland alone needs no program",
       Session().wayland("wayland-5", true),
       wayland,
       {},
       true,
       false,
       "the Wayland clipboard of WAYLAND_DISPLAY=wayland-5",
       ""},
      {"a compositor that did not say what it offers in time is tried",
       Session().wayland("wayland-5", true).dataControl(ClipboardSession::DataControl::noAnswer),
       wayland,
       {},
       true,
       false,
       "the Wayland clipboard of WAYLAND_DISPLAY=wayland-5",
       ""},
      {"a compositor offering neither protocol (GNOME) gives way to XWayland",
       Session().display(":5").wayland("wayland-5", true).dataControl(neither).programs(),
       x11,
       {},
       true,
       false,
       "the X11 clipboard of DISPLAY=:5 (the compositor of WAYLAND_DISPLAY=wayland-5 offers no "
       "data-control protocol)",
       ""},
      {"neither protocol and no XWayland: wl-clipboard's programs",
       Session().wayland("wayland-5", true).dataControl(neither).programs(),
       programs,
       {},
       true,
       false,
       "the Wayland clipboard of WAYLAND_DISPLAY=wayland-5 through wl-copy (the compositor of "
       "WAYLAND_DISPLAY=wayland-5 offers no data-control protocol)",
       ""},
      {"neither protocol and nothing else",
       Session().wayland("wayland-5", true).dataControl(neither),
       file,
       {},
       false,
       false,
       "the file store, which only programs of this library read: the compositor of "
       "WAYLAND_DISPLAY=wayland-5 offers no data-control protocol, and wl-copy is missing: "
       "install wl-clipboard",
       ""},
      {"a build without its own Wayland client takes XWayland",
       Session().display(":5").wayland("wayland-5", true).programs().withoutWayland(),
       x11,
       {},
       true,
       false,
       "the X11 clipboard of DISPLAY=:5 (this cmdcode was built without its own Wayland client "
       "(rebuild it with libwayland-client))",
       ""},
      {"a build without its own Wayland client and no XWayland takes the programs",
       Session().wayland("wayland-5", true).programs().withoutWayland(),
       programs,
       {},
       true,
       false,
       "the Wayland clipboard of WAYLAND_DISPLAY=wayland-5 through wl-copy (this cmdcode was "
       "built without its own Wayland client (rebuild it with libwayland-client))",
       ""},
      {"a build without its own Wayland client, no programs, no XWayland",
       Session().wayland("wayland-5", true).withoutWayland(),
       file,
       {},
       false,
       false,
       "the file store, which only programs of this library read: this cmdcode was built "
       "without its own Wayland client (rebuild it with libwayland-client), and wl-copy is "
       "missing: install wl-clipboard",
       ""},
      {"a stale WAYLAND_DISPLAY gives way to X11",
       Session().display(":5").wayland("wayland-9", false).programs(),
       x11,
       {},
       true,
       false,
       "the X11 clipboard of DISPLAY=:5 (WAYLAND_DISPLAY=wayland-9 names no compositor that "
       "answers)",
       ""},
      {"a stale WAYLAND_DISPLAY and nothing else",
       Session().wayland("wayland-9", false).programs(),
       wayland,
       {},
       false,
       false,
       "the Wayland clipboard of WAYLAND_DISPLAY=wayland-9 (WAYLAND_DISPLAY=wayland-9 names no "
       "compositor that answers)",
       ""},
      {"a stale WAYLAND_DISPLAY and only the programs",
       Session().wayland("wayland-9", false).programs().withoutWayland(),
       programs,
       {},
       false,
       false,
       "the Wayland clipboard of WAYLAND_DISPLAY=wayland-9 through wl-copy (this cmdcode was "
       "built without its own Wayland client (rebuild it with libwayland-client))",
       ""},
      {"X11 in a build without it",
       Session().display(":5").withoutX11(),
       file,
       {},
       false,
       false,
       "the file store, which only programs of this library read: this cmdcode was built "
       "without X11 (rebuild it with libxcb, or use Wayland)",
       ""},
      {"no display",
       Session(),
       file,
       {},
       false,
       false,
       "the file store, which only programs of this library read: no display (set DISPLAY or "
       "WAYLAND_DISPLAY)",
       ""},
      {"ssh with a terminal",
       Session().remote(true),
       file,
       {},
       true,
       true,
       "the terminal through OSC 52 (it reaches the clipboard where the terminal allows it), and "
       "the file store",
       ""},
      {"ssh without a terminal (ssh -T)",
       Session().remote(false),
       file,
       {},
       false,
       false,
       "the file store, which only programs of this library read: there is no terminal to send "
       "it through (OSC 52): run ssh with -t",
       ""},
      {"tmux",
       Session().tmux(),
       file,
       {},
       true,
       true,
       "the terminal through OSC 52 (it reaches the clipboard where the terminal allows it), and "
       "the file store",
       ""},
      {"tmux under its default set-clipboard, which drops OSC 52",
       Session().tmux(ClipboardSession::TmuxClipboard::notOn),
       file,
       {},
       true,
       true,
       "tmux's paste buffer and, through tmux, the terminal's clipboard, and the file store",
       ""},
      {"tmux with the terminal turned off",
       Session().tmux().osc52("0"),
       file,
       {},
       false,
       false,
       "the file store, which only programs of this library read: no display (set DISPLAY or "
       "WAYLAND_DISPLAY)",
       ""},
      {"the terminal turned on beside X11",
       Session().display(":5").tmux().osc52("1"),
       x11,
       {},
       true,
       true,
       "the X11 clipboard of DISPLAY=:5, and the terminal through OSC 52 (it reaches the "
       "clipboard where the terminal allows it)",
       ""},
      {"X11 forced without a display",
       Session().forced("x11"),
       x11,
       {},
       true,
       false,
       "the X11 clipboard of DISPLAY=(unset)",
       ""},
      {"X11 forced over Wayland",
       Session().display(":5").wayland("wayland-5", true).programs().forced("x11"),
       x11,
       {},
       true,
       false,
       "the X11 clipboard of DISPLAY=:5",
       ""},
      {"X11 forced in a build without it",
       Session().display(":5").forced("x11").withoutX11(),
       x11,
       {},
       false,
       false,
       "the X11 clipboard of DISPLAY=:5, but this cmdcode was built without X11 (rebuild it "
       "with libxcb, or use Wayland)",
       ""},
      {"Wayland forced: its own client",
       Session().forced("wayland"),
       wayland,
       {},
       true,
       false,
       "the Wayland clipboard of WAYLAND_DISPLAY=(unset)",
       ""},
      {"Wayland forced where the compositor offers neither protocol",
       Session().wayland("wayland-5", true).dataControl(neither).programs().forced("wayland"),
       programs,
       {},
       true,
       false,
       "the Wayland clipboard of WAYLAND_DISPLAY=wayland-5 through wl-copy (the compositor of "
       "WAYLAND_DISPLAY=wayland-5 offers no data-control protocol)",
       ""},
      {"Wayland forced where nothing can reach it",
       Session().wayland("wayland-5", true).dataControl(neither).forced("wayland"),
       wayland,
       {},
       false,
       false,
       "the Wayland clipboard of WAYLAND_DISPLAY=wayland-5, but the compositor of "
       "WAYLAND_DISPLAY=wayland-5 offers no data-control protocol, and wl-copy is missing: "
       "install wl-clipboard",
       ""},
      {"Wayland forced in a build without its client, and without its programs",
       Session().forced("wayland").withoutWayland(),
       programs,
       {},
       false,
       false,
       "the Wayland clipboard of WAYLAND_DISPLAY=(unset) through wl-copy, but wl-copy is "
       "missing: install wl-clipboard",
       ""},
      {"the file store forced",
       Session().display(":5").forced("file"),
       file,
       {},
       true,
       false,
       "the file store (CMDCODE_CLIPBOARD=file)",
       ""},
      {"an unknown choice is said and ignored",
       Session().display(":5").forced("xll"),
       x11,
       {},
       true,
       false,
       "the X11 clipboard of DISPLAY=:5",
       "CMDCODE_CLIPBOARD=xll is not one of wayland, x11 or file: the clipboard is chosen as if "
       "it were unset"},
      {"an unknown terminal setting is said and ignored",
       Session().display(":5").osc52("yes"),
       x11,
       {},
       true,
       false,
       "the X11 clipboard of DISPLAY=:5",
       "CMDCODE_OSC52=yes is neither 1 nor 0, and is ignored"},
      {"values are shown with control bytes escaped",
       Session().display(":5\x1b]0;x\a").forced("\x1b[2J"),
       x11,
       {},
       true,
       false,
       "the X11 clipboard of DISPLAY=:5\\x1b]0;x\\x07",
       "CMDCODE_CLIPBOARD=\\x1b[2J is not one of wayland, x11 or file: the clipboard is chosen "
       "as if it were unset"},
  };
  for (const auto& c : cases) {
    // Names the failing row in every expectation below, since all rows share these lines.
    SCOPED_TRACE(c.name);
    // The choice depends only on the facts: no environment variable or PATH lookup is involved, so
    // each run of a row gives the same result.
    const auto choice = chooseClipboard(c.session.facts);
    EXPECT_EQ(choice.backend, c.backend);
    EXPECT_EQ(choice.fallback, c.fallback);
    EXPECT_EQ(choice.pasteable, c.pasteable);
    EXPECT_EQ(choice.terminalMirror, c.terminalMirror);
    // The description is built from the choice and the same facts, because it quotes DISPLAY and
    // WAYLAND_DISPLAY from the session; an empty one shows as "(unset)", as in the forced rows.
    EXPECT_EQ(describeChoice(choice, c.session.facts), c.description);
    EXPECT_EQ(choice.notice, c.notice);
  }
}

// The terminal takes a text that a desktop did not, where it reaches the
// user: in a remote session or in tmux, with a terminal to send it through.
TEST(ClipboardChoice, TheTerminalIsTheLastResortOfADisplayWhereItReachesTheUser) {
  // With a display present, a remote session with a terminal and a session inside tmux both keep
  // the terminal as the last resort.
  EXPECT_TRUE(chooseClipboard(Session().display(":5").remote(true).facts).terminalLastResort);
  EXPECT_TRUE(chooseClipboard(Session().display(":5").tmux().facts).terminalLastResort);
  // ssh -T, a plain local display, and tmux with CMDCODE_OSC52=0 have no terminal to fall back on.
  EXPECT_FALSE(chooseClipboard(Session().display(":5").remote(false).facts).terminalLastResort);
  EXPECT_FALSE(chooseClipboard(Session().display(":5").facts).terminalLastResort);
  EXPECT_FALSE(chooseClipboard(Session().display(":5").tmux().osc52("0").facts).terminalLastResort);
  // Wayland counts as a display here too, both through its own client and through wl-clipboard's
  // programs on a compositor without data-control.
  EXPECT_TRUE(
      chooseClipboard(Session().wayland("wayland-5", true).tmux().facts).terminalLastResort);
  EXPECT_TRUE(chooseClipboard(Session()
                                  .wayland("wayland-5", true)
                                  .dataControl(ClipboardSession::DataControl::notOffered)
                                  .programs()
                                  .tmux()
                                  .facts)
                  .terminalLastResort);
  // Through tmux where tmux would drop OSC 52, and only there.
  const auto external = ClipboardSession::TmuxClipboard::notOn;
  // With tmux's set-clipboard not on, the text is handed through tmux. It still counts as the
  // terminal's last resort, by the line below.
  EXPECT_TRUE(chooseClipboard(Session().display(":5").tmux(external).facts).throughTmux);
  EXPECT_TRUE(chooseClipboard(Session().display(":5").tmux(external).facts).terminalLastResort);
  // With set-clipboard on, or in a remote session without tmux, OSC 52 goes straight out and
  // throughTmux stays false.
  EXPECT_FALSE(chooseClipboard(Session().display(":5").tmux().facts).throughTmux);
  EXPECT_FALSE(chooseClipboard(Session().display(":5").remote(true).facts).throughTmux);
  // Nobody else reads the file store: the terminal has nothing to stand in
  // for when it fails.
  EXPECT_FALSE(
      chooseClipboard(Session().display(":5").forced("file").tmux().facts).terminalLastResort);
}

// Each CMDCODE_CLIPBOARD value of the backend table asks for its own row's
// backend, in a session where any backend could serve, and is taken without
// a word: two rows with one value, or a value whose rule picks another
// backend, would fail here.
TEST(ClipboardChoice, EachForcedValueOfTheTableAsksForItsOwnRow) {
  // Counts the rows that have a CMDCODE_CLIPBOARD value; the check at the end keeps the test from
  // passing when there are none.
  int values = 0;
  for (const BackendRow& row : clipboardBackends()) {
    if (row.forcedValue.empty()) {
      continue;
    }
    ++values;
    SCOPED_TRACE(row.forcedValue);
    // forcedValue is a string_view and need not end in a NUL, while forced takes a C string; the
    // copy gives a terminated one that lives past chooseClipboard.
    const std::string value(row.forcedValue);
    // Every backend is built, both displays answer and the programs are present, so any row could
    // serve. Only the forced value can decide which one is chosen.
    const auto choice = chooseClipboard(Session()
                                            .withEveryBackend()
                                            .display(":5")
                                            .wayland("wayland-5", true)
                                            .programs()
                                            .forced(value.c_str())
                                            .facts);
    EXPECT_EQ(choice.backend, row.name);
    // A forced value that names its own row must give a usable choice and no notice; a value the
    // choice did not understand would produce one.
    EXPECT_TRUE(choice.usable);
    EXPECT_EQ(choice.notice, "");
  }
  EXPECT_GT(values, 0);
}

// A value that is not understood is told with the whole list of the ones
// that are, in the table's order.
TEST(ClipboardChoice, AnUnknownForcedValueIsToldTheTablesValues) {
  const std::string notice = chooseClipboard(Session().display(":5").forced("xll").facts).notice;
  const std::string_view head = "CMDCODE_CLIPBOARD=xll is not one of ";
  const std::string_view tail = ": the clipboard is chosen as if it were unset";
  ASSERT_TRUE(notice.starts_with(head) && notice.ends_with(tail)) << notice;
  // The part between the fixed head and tail is the list, for example "wayland, x11 or file" for
  // the notice checked above.
  std::string listed = notice.substr(head.size(), notice.size() - head.size() - tail.size());
  // The last join is " or " rather than ", ". Finding it means the test needs at least two values,
  // since a single value is listed with no join and the assert below fails.
  const std::string::size_type lastJoin = listed.rfind(" or ");
  ASSERT_NE(lastJoin, std::string::npos) << listed;
  // Four characters, the length of " or ", become ", ", so "wayland, x11 or file" becomes
  // "wayland, x11, file" and one separator splits it all.
  listed.replace(lastJoin, 4, ", ");
  std::vector<std::string_view> told;
  // Splits on ", ". At the last item find returns npos, substr(0, npos) takes the rest, and rest
  // becomes empty, which ends the loop. "wayland, x11, file" gives three entries.
  for (std::string_view rest = listed; !rest.empty();) {
    const auto comma = rest.find(", ");
    told.push_back(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? "" : rest.substr(comma + 2);
  }
  // Gathered in table order, so the comparison checks the order of the list as well as its
  // members.
  std::vector<std::string_view> values;
  for (const BackendRow& row : clipboardBackends()) {
    if (!row.forcedValue.empty()) {
      values.push_back(row.forcedValue);
    }
  }
  EXPECT_EQ(told, values);
}

// A row the choice could not use whole: one without a way to know whether
// it is built or to make it, one with a CMDCODE_CLIPBOARD value but no rule
// for it (or the other way round), or a last row that leaves a session
// without any clipboard.
TEST(ClipboardChoice, EveryRowOfTheTableIsWhole) {
  for (const BackendRow& row : clipboardBackends()) {
    // BackendName is cast to int for the trace, which needs a printable value.
    SCOPED_TRACE(static_cast<int>(row.name));
    EXPECT_NE(row.built, nullptr);
    EXPECT_NE(row.make, nullptr);
    // A row has a CMDCODE_CLIPBOARD value exactly when it has a forced rule: a value without a
    // rule, or a rule without a value, fails here.
    EXPECT_EQ(row.forcedValue.empty(), row.forced == nullptr);
  }
  EXPECT_NE(clipboardBackends().back().automatic, nullptr);
}

}  // namespace
