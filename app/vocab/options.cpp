/*
 * Turns argv into Options, or into one error line, and holds the --help text. parseOptions walks
 * the arguments once, left to right: a word not starting with '-', a lone '-', an empty argument,
 * or anything after '--' is a file. An option's value comes after '=' in a long option or from the
 * next argument. The first problem found ends the parse, with only `error` meaningful, and later
 * arguments are never looked at. Enum and namespace names are checked here, before anything is
 * read.
 */
#include "options.hpp"

#include <string_view>

#include "identifier.hpp"
#include "quoted_text.hpp"

namespace cmdcode::vocab {
namespace {

using app::quoted;

// A namespace named std, at any depth, would hide the standard one from the
// header's std::int32_t and std::string_view.
bool isUsableNamespace(std::string_view name) {
  // Each '::'-separated part is judged in turn: 'a::b' is checked as 'a', then as 'b'. A leading
  // or trailing '::' gives an empty part, which is left to isUsableIdentifier.
  for (;;) {
    const std::size_t separator = name.find("::");
    const std::string_view part = name.substr(0, separator);
    if (!isUsableIdentifier(part) || part == "std") {
      return false;
    }
    if (separator == std::string_view::npos) {
      return true;
    }
    name.remove_prefix(separator + 2);
  }
}

}  // namespace

const char* usageText() {
  return "Usage: cmdcode-vocab [OPTION]... [FILE]...\n"
         "Check a vocabulary of command words, one a line, for words whose command\n"
         "codes collide, and print each word's code, or write a C++ header of them.\n"
         "With no FILE, or when FILE is -, read standard input. Blank lines and lines\n"
         "starting with # are skipped.\n"
         "\n"
         "  --header          write a C++ header (enum class, code-to-word function,\n"
         "                    static_asserts) instead of the list of codes\n"
         "  --enum NAME       name of the enum class in the header (default Command)\n"
         "  --namespace NS    put the header's names in namespace NS (such as app::cli)\n"
         "  --strict          treat warnings as errors\n"
         "  -q, --quiet       print no codes, only the reports\n"
         "  -h, --help        show this help and exit\n"
         "      --version     show the version and exit\n"
         "\n"
         "Reports go to standard error as FILE:LINE: error: ... or FILE:LINE: warning: ...\n"
         "Errors: two words with one code, a word of code 0, the same word twice.\n"
         "Warnings: a word the code reads differently from how it is written (past 16\n"
         "characters, cut short by a blank , . : or =, upper case folded), bytes from\n"
         "0x80 up, control characters.\n"
         "\n"
         "Exit status: 0 when the vocabulary is clean (warnings allowed), 1 when an error\n"
         "was found or a file could not be read, 2 for a wrong command line.\n";
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // For example, 'a.txt', '-' and '' are files, and after '--' even '-q' is a file.
    if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
      options.files.emplace_back(argument);
      continue;
    }
    // --enum NAME and --enum=NAME alike.
    std::string_view option = argument;
    std::string_view value;
    bool hasValue = false;
    // Only long options split at '='. '-q=x' stays whole and ends up reported as the unknown
    // option '-q=x'.
    if (const std::size_t equals = argument.find('=');
        argument.starts_with("--") && equals != std::string_view::npos) {
      option = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      hasValue = true;
    }
    const bool takesValue = option == "--enum" || option == "--namespace";
    if (takesValue && !hasValue) {
      // A value taken from the next argument is used as is, even when it starts with '-'. '--enum
      // --quiet' offers '--quiet' as the enum name, which then goes through the same check as any
      // other value.
      if (i + 1 == argc) {
        parsed.error = "option " + quoted(option, '\'') + " needs a value";
        return parsed;
      }
      value = argv[++i];
    } else if (!takesValue && hasValue) {
      parsed.error = "option " + quoted(option, '\'') + " takes no value";
      return parsed;
    }

    // '--' is matched only after the value check, so '--=x' is reported as taking no value.
    if (option == "--") {
      optionsEnded = true;
    } else if (option == "-h" || option == "--help") {
      options.help = true;
    } else if (option == "--version") {
      options.version = true;
    } else if (option == "--header") {
      options.header = true;
    } else if (option == "-q" || option == "--quiet") {
      options.quiet = true;
    } else if (option == "--strict") {
      options.strict = true;
    } else if (option == "--enum") {
      if (!isUsableIdentifier(value)) {
        parsed.error = quoted(value, '\'') + " cannot name an enum";
        return parsed;
      }
      // A repeated --enum or --namespace keeps the last value given.
      options.enumName = value;
    } else if (option == "--namespace") {
      if (!isUsableNamespace(value)) {
        parsed.error = quoted(value, '\'') + " cannot name a namespace";
        return parsed;
      }
      options.nameSpace = value;
    } else {
      parsed.error = "unknown option " + quoted(argument, '\'');
      return parsed;
    }
  }
  return parsed;
}

}  // namespace cmdcode::vocab
