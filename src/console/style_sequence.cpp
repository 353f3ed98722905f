/*
 * Turns a TextStyle into an SGR escape sequence in a caller's buffer, or, for consoles that take
 * no sequences, into a 16-colour attribute word. Parameters writes the sequence from its reset "0"
 * to its final "m", with each emphasis and colour code added between them. For the attribute,
 * consoleColour maps each colour to a Colour number, matching palette and true colours to the
 * sixteen by squared RGB distance. noColourAsked reads NO_COLOR.
 */
#include "console/style_sequence.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace cmdcode::detail {
namespace {

// A Colour's bits are blue, green, red from the lowest; an ANSI colour index
// has red in the lowest bit and blue in the highest.
unsigned ansiFromColour(unsigned colour) {
  // Bits 0 and 2 swap and bits 1 and 3 stay, so the mapping is its own inverse: Colour 12 (red
  // with intensity) gives ANSI 9.
  return ((colour & 0x1u) << 2) | (colour & 0x2u) | ((colour & 0x4u) >> 2) | (colour & 0x8u);
}

class Parameters {
 public:
  explicit Parameters(char* out) : out_(out), end_(out) { text("\x1b[0"); }

  void add(unsigned value) {
    text(";");
    // Bounded by the buffer's end, which kMaxStyleSequence sizes for the longest sequence.
    end_ = std::to_chars(end_, out_ + kMaxStyleSequence, value).ptr;
  }

  std::size_t finish() {
    text("m");
    return static_cast<std::size_t>(end_ - out_);
  }

 private:
  // copy returns how many bytes it wrote, which moves end_ past them.
  void text(std::string_view part) { end_ = part.copy(end_, part.size()) + end_; }

  char* out_;
  char* end_;
};

// 30-37 and 90-97 for the sixteen (40-47, 100-107 behind), 38;5;n for the
// palette, 38;2;r;g;b for a true colour; nothing for the default, which the
// leading 0 has set.
void addColour(Parameters& parameters, const TextColour& colour, unsigned base) {
  switch (colour.kind()) {
    case TextColour::Kind::terminalDefault:
      break;
    case TextColour::Kind::sixteen: {
      const unsigned ansi = ansiFromColour(colour.value());
      // Colour 12 gives ANSI 9, whose bright bit yields 30 + 60 + 1 = 91 in front and 101 behind.
      parameters.add((ansi & 0x8u) != 0 ? base + 60 + (ansi & 0x7u) : base + ansi);
      break;
    }
    case TextColour::Kind::indexed:
      parameters.add(base + 8);
      parameters.add(5);
      parameters.add(colour.value());
      break;
    case TextColour::Kind::rgb:
      parameters.add(base + 8);
      parameters.add(2);
      parameters.add(colour.red());
      parameters.add(colour.green());
      parameters.add(colour.blue());
      break;
  }
}

struct Rgb {
  int red, green, blue;
};

// The sixteen as a console shows them by default, by Colour number.
constexpr Rgb kConsolePalette[16] = {
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
    {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};

unsigned nearestOfSixteen(Rgb wanted) {
  unsigned best = 0;
  // -1 means no candidate yet; the strict comparison keeps the lowest index on a tie.
  long bestDistance = -1;
  for (unsigned i = 0; i < 16; ++i) {
    const Rgb& c = kConsolePalette[i];
    // At most 3 × 255², which fits in a long.
    const long distance = static_cast<long>(c.red - wanted.red) * (c.red - wanted.red) +
                          static_cast<long>(c.green - wanted.green) * (c.green - wanted.green) +
                          static_cast<long>(c.blue - wanted.blue) * (c.blue - wanted.blue);
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// The 256-colour palette past the sixteen: a 6x6x6 cube, then 24 greys.
Rgb paletteColour(unsigned index) {
  if (index >= 232) {
    // Index 232 is grey 8 and 255 is grey 238.
    const int grey = 8 + 10 * static_cast<int>(index - 232);
    return {grey, grey, grey};
  }
  const auto level = [](unsigned step) { return step == 0 ? 0 : 55 + 40 * static_cast<int>(step); };
  // Index 196 gives cube 180, steps 5, 0, 0, so (255, 0, 0).
  const unsigned cube = index - 16;
  return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

// The Colour number nearest to `colour`; `fallback` for the default.
unsigned consoleColour(const TextColour& colour, unsigned fallback) {
  switch (colour.kind()) {
    case TextColour::Kind::sixteen:
      // Only the low four bits are a Colour number.
      return colour.value() & 0xFu;
    case TextColour::Kind::indexed:
      // Palette indices under 16 are in ANSI order, so the same bit swap turns them back into
      // Colour numbers.
      return colour.value() < 16 ? ansiFromColour(colour.value())
                                 : nearestOfSixteen(paletteColour(colour.value()));
    case TextColour::Kind::rgb:
      return nearestOfSixteen({colour.red(), colour.green(), colour.blue()});
    case TextColour::Kind::terminalDefault:
      break;
  }
  return fallback;
}

// The console's own bits for underline and reverse video.
constexpr std::uint16_t kUnderscore = 0x8000;
constexpr std::uint16_t kReverseVideo = 0x4000;

}  // namespace

std::size_t styleSequence(const TextStyle& style, char* out) noexcept {
  Parameters parameters(out);
  constexpr struct {
    Emphasis emphasis;
    unsigned code;
  } kEmphases[] = {{Emphasis::bold, 1},
                   {Emphasis::dim, 2},
                   {Emphasis::italic, 3},
                   {Emphasis::underline, 4},
                   {Emphasis::reverse, 7}};
  for (const auto& e : kEmphases) {
    if (hasEmphasis(style.emphasis, e.emphasis)) {
      parameters.add(e.code);
    }
  }
  addColour(parameters, style.foreground, 30);
  addColour(parameters, style.background, 40);
  return parameters.finish();
}

std::uint16_t nearestAttribute(const TextStyle& style, std::uint16_t defaults) noexcept {
  unsigned foreground = consoleColour(style.foreground, defaults & 0xFu);
  // The attribute's second nibble holds the background.
  const unsigned background = consoleColour(style.background, (defaults >> 4) & 0xFu);
  if (hasEmphasis(style.emphasis, Emphasis::bold)) {
    // Bold sets the intensity bit: Colour 4 becomes 12.
    foreground |= 0x8u;
  }
  // Foreground 7 on background 1 gives 0x17.
  auto attribute = static_cast<std::uint16_t>(foreground | background << 4);
  if (hasEmphasis(style.emphasis, Emphasis::underline)) {
    attribute |= kUnderscore;
  }
  if (hasEmphasis(style.emphasis, Emphasis::reverse)) {
    attribute |= kReverseVideo;
  }
  return attribute;
}

bool noColourAsked() noexcept {
  const char* value = std::getenv("NO_COLOR");
  // An empty NO_COLOR counts as unset.
  return value != nullptr && value[0] != '\0';
}

}  // namespace cmdcode::detail
