#include "run.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "checker.hpp"
#include "header_writer.hpp"
#include "identifier.hpp"
#include "report.hpp"
#include "version.hpp"
#include "word_list.hpp"

namespace cmdcode::vocab {
namespace {

// Reads the named source into the list, and its words; a source that
// cannot be read is kept, holding no words, with the errno value that says
// why. "-" is standard input.
void readSource(WordList& list, const std::string& name) {
  const bool isStandardInput = name == "-";
  Source& source = list.sources.emplace_back();
  source.name = isStandardInput ? "<stdin>" : name;
  source.firstWord = source.endWord = list.size();
  std::FILE* file = isStandardInput ? stdin : std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    source.readError = errno;
    return;
  }
  const bool read = readWhole(file, source);
  const int error = errno;
  if (!isStandardInput) {
    std::fclose(file);
  }
  if (read && source.text.size() > kLargestSource) {
    source.readError = EFBIG;
  }
  if (!read) {
    source.readError = error;
  }
  if (source.readError != 0) {
    source.bytes.reset();
    source.text = {};
    return;
  }
  splitWords(list, static_cast<std::uint32_t>(list.sources.size() - 1));
}

// "CODE WORD", one a line: the code, a blank, then the word byte for byte;
// gathered in blocks, as a million words make many small pieces.
void writeCodes(const WordList& list, const Source& source) {
  char block[1 << 16];
  std::size_t used = 0;
  for (std::uint32_t word = source.firstWord; word < source.endWord; ++word) {
    const std::string_view text = list.text(source, word);
    constexpr std::size_t kCodeRoom = 16;  // "-2147483648 " and more
    if (used + kCodeRoom + text.size() + 1 > sizeof block) {
      std::fwrite(block, 1, used, stdout);
      used = 0;
    }
    used = static_cast<std::size_t>(
        std::to_chars(block + used, block + sizeof block, list.codes[word]).ptr - block);
    block[used++] = ' ';
    if (kCodeRoom + text.size() + 1 > sizeof block) {  // a word longer than a block
      std::fwrite(block, 1, used, stdout);
      std::fwrite(text.data(), 1, text.size(), stdout);
      used = 0;
    } else {
      text.copy(block + used, text.size());
      used += text.size();
    }
    block[used++] = '\n';
  }
  std::fwrite(block, 1, used, stdout);
}

// The header's entries, with a clash of made names reported as an error.
std::vector<HeaderEntry> headerEntries(const WordList& list, Reporter& reporter) {
  std::vector<HeaderEntry> entries;
  entries.reserve(list.size());
  struct Place {
    std::uint32_t word, line;
  };
  std::unordered_map<std::string, Place> firstWithName;
  for (const Source& source : list.sources) {
    LineCounter lines(source);
    for (std::uint32_t word = source.firstWord; word < source.endWord; ++word) {
      const std::uint32_t line = lines.lineAt(list.spans[word].start);
      HeaderEntry& entry = entries.emplace_back();
      entry.word = list.text(source, word);
      entry.name = identifierFor(entry.word);
      entry.code = list.codes[word];
      const auto [earlier, added] = firstWithName.try_emplace(entry.name, Place{word, line});
      if (!added) {
        reporter.report({Kind::identifier, word, line, nullptr, earlier->second.word,
                         earlier->second.line, entry.name});
      }
    }
  }
  return entries;
}

}  // namespace

int run(const Options& options) {
  WordList list;
  Reporter reporter(list, stderr, options.strict);
  const bool listCodes = !options.header && !options.quiet;

  const std::vector<std::string> standardInputOnly{"-"};
  for (const std::string& name : options.files.empty() ? standardInputOnly : options.files) {
    readSource(list, name);
  }
  Checker checker(list);
  checker.findRepeats();
  for (const Source& source : list.sources) {
    if (source.readError != 0) {
      reporter.unreadable(source.name, source.readError);
      continue;
    }
    LineCounter lines(source);
    for (const std::uint32_t start : source.longLines) {
      reporter.longLine(source, lines.lineAt(start));
    }
    checker.reportSource(source, reporter);
    if (listCodes) {
      writeCodes(list, source);
    }
  }

  // A header is written only for a vocabulary without errors: with two words
  // of one code it would not compile anyway.
  if (options.header && reporter.errors() == 0) {
    const std::vector<HeaderEntry> entries = headerEntries(list, reporter);
    if (reporter.errors() == 0) {
      const std::string text = headerText(entries, {options.enumName, options.nameSpace}, kVersion);
      std::fwrite(text.data(), 1, text.size(), stdout);
    }
  }
  reporter.summarize(list.size());

  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "cmdcode-vocab: error: cannot write the output: %s\n",
                 std::strerror(errno));
    return 1;
  }
  return reporter.errors() == 0 ? 0 : 1;
}

}  // namespace cmdcode::vocab
