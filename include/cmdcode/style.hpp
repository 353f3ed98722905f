/// @file
/// Text styles for Console::setStyle(): bold, dim, italic, underline and
/// reverse; colours of 16, 256 or 16 million; the terminal's own default
/// colours.
#pragma once

#include "cmdcode/detail/language_check.hpp"

#include <cstdint>

namespace cmdcode {

enum class Colour : std::uint8_t;

/// The emphases of a style, combined with `|`: `Emphasis::bold |
/// Emphasis::underline`.
enum class Emphasis : std::uint8_t {
  none = 0,       ///< No emphasis.
  bold = 1,       ///< Bold, or bright where the terminal shows no bold.
  dim = 2,        ///< Faint.
  italic = 4,     ///< Italic; many terminals show it otherwise or not at all.
  underline = 8,  ///< Underlined.
  reverse = 16,   ///< Foreground and background swapped.
};

/// Both sets of emphases.
constexpr Emphasis operator|(Emphasis a, Emphasis b) noexcept {
  return static_cast<Emphasis>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// Whether `set` holds every emphasis of `wanted`.
constexpr bool hasEmphasis(Emphasis set, Emphasis wanted) noexcept {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(wanted)) ==
         static_cast<unsigned>(wanted);
}

/// A colour of a style: the terminal's own default (what a TextColour is
/// unless made otherwise), one of the sixteen Colour values, one of the 256
/// of an indexed palette, or red, green and blue of 0 to 255.
class TextColour {
 public:
  /// How the colour is given.
  enum class Kind : std::uint8_t {
    terminalDefault,  ///< The terminal's own foreground or background.
    sixteen,          ///< A Colour; value() is its number, 0 to 15.
    indexed,          ///< An index of the 256-colour palette, value().
    rgb,              ///< Red, green, blue: red(), green(), blue().
  };

  /// The terminal's own default colour.
  constexpr TextColour() noexcept = default;
  /// One of the sixteen: `{.foreground = Colour::lightRed}`.
  constexpr TextColour(
      Colour colour) noexcept  // NOLINT(google-explicit-constructor): a Colour is one
      : kind_(Kind::sixteen), red_(static_cast<std::uint8_t>(colour)) {}

  /// Colour `index` of the 256-colour palette: 0 to 15 the sixteen, 16 to 231
  /// a 6x6x6 cube, 232 to 255 greys.
  static constexpr TextColour indexed(std::uint8_t index) noexcept {
    return TextColour(Kind::indexed, index, 0, 0);
  }
  /// A true colour, each part from 0 to 255.
  static constexpr TextColour rgb(std::uint8_t red, std::uint8_t green,
                                  std::uint8_t blue) noexcept {
    return TextColour(Kind::rgb, red, green, blue);
  }

  /// How the colour is given.
  constexpr Kind kind() const noexcept { return kind_; }
  /// The Colour number or the palette index.
  constexpr std::uint8_t value() const noexcept { return red_; }
  /// The red part of a true colour.
  constexpr std::uint8_t red() const noexcept { return red_; }
  /// The green part of a true colour.
  constexpr std::uint8_t green() const noexcept { return green_; }
  /// The blue part of a true colour.
  constexpr std::uint8_t blue() const noexcept { return blue_; }

 private:
  constexpr TextColour(Kind kind, std::uint8_t red, std::uint8_t green, std::uint8_t blue) noexcept
      : kind_(kind), red_(red), green_(green), blue_(blue) {}

  Kind kind_ = Kind::terminalDefault;
  std::uint8_t red_ = 0;
  std::uint8_t green_ = 0;
  std::uint8_t blue_ = 0;
};

/// What text written after Console::setStyle() looks like; every part left
/// out is the terminal's own. Made from foreground(), background() and
/// emphases, combined with `|`: `foreground(Colour::lightRed) |
/// Emphasis::bold`, `foreground(TextColour::rgb(255, 128, 0)) |
/// background(Colour::black)`.
struct TextStyle {
  TextColour foreground;               ///< The text's colour.
  TextColour background;               ///< The colour behind it.
  Emphasis emphasis = Emphasis::none;  ///< Bold, underline and the like.

  /// The terminal's own look: its colours, no emphasis.
  constexpr TextStyle() noexcept = default;
  /// Emphases alone, in the terminal's colours: `Emphasis::underline`.
  constexpr TextStyle(Emphasis emphases) noexcept  // NOLINT(google-explicit-constructor): a style
      : emphasis(emphases) {}
};

/// A style of text in `colour`: `foreground(Colour::yellow)`.
constexpr TextStyle foreground(TextColour colour) noexcept {
  TextStyle style;
  style.foreground = colour;
  return style;
}

/// A style of text on `colour`: `background(TextColour::indexed(236))`.
constexpr TextStyle background(TextColour colour) noexcept {
  TextStyle style;
  style.background = colour;
  return style;
}

/// Both styles: the emphases of both, and each colour of `b` where it has
/// one, else that of `a`.
constexpr TextStyle operator|(TextStyle a, TextStyle b) noexcept {
  const auto laterOne = [](TextColour first, TextColour second) {
    return second.kind() == TextColour::Kind::terminalDefault ? first : second;
  };
  TextStyle style(a.emphasis | b.emphasis);
  style.foreground = laterOne(a.foreground, b.foreground);
  style.background = laterOne(a.background, b.background);
  return style;
}

}  // namespace cmdcode
