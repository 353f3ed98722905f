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

// Reads the named source into the list; false, reported, when it cannot be
// read. "-" is standard input.
bool readSource(WordList& list, const std::string& name, Reporter& reporter) {
  const bool isStandardInput = name == "-";
  Source& source = list.sources.emplace_back();
  source.name = isStandardInput ? "<stdin>" : name;
  std::FILE* file = isStandardInput ? stdin : std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    reporter.unreadable(name, errno);
    return false;
  }
  const bool read = readWhole(file, source);
  const int error = errno;
  if (!isStandardInput) std::fclose(file);
  if (!read) {
    reporter.unreadable(source.name, error);
    source.text.clear();
    return false;
  }
  return true;
}

// "CODE WORD", one a line: the code, a blank, then the word byte for byte.
void writeCodes(const WordList& list, const Checker& checker, std::size_t from) {
  char number[16];
  for (std::size_t word = from; word < list.words.size(); ++word) {
    const auto end = std::to_chars(number, number + sizeof number,
                                   checker.codeOf(static_cast<std::uint32_t>(word)))
                         .ptr;
    std::fwrite(number, 1, static_cast<std::size_t>(end - number), stdout);
    std::fputc(' ', stdout);
    const std::string_view text = list.words[word].text;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
  }
}

// The header's entries, with a clash of made names reported as an error.
std::vector<HeaderEntry> headerEntries(const WordList& list, const Checker& checker,
                                       Reporter& reporter) {
  std::vector<HeaderEntry> entries;
  entries.reserve(list.words.size());
  std::unordered_map<std::string, std::uint32_t> firstWithName;
  for (std::uint32_t word = 0; word < list.words.size(); ++word) {
    HeaderEntry& entry = entries.emplace_back();
    entry.word = list.words[word].text;
    entry.name = identifierFor(entry.word);
    entry.code = checker.codeOf(word);
    const auto [earlier, added] = firstWithName.try_emplace(entry.name, word);
    if (!added) reporter.report({Kind::identifier, word, nullptr, earlier->second, entry.name});
  }
  return entries;
}

}  // namespace

int run(const Options& options) {
  WordList list;
  Reporter reporter(list, stderr, options.strict);
  Checker checker(list, reporter);
  const bool listCodes = !options.header && !options.quiet;

  const std::vector<std::string> standardInputOnly{"-"};
  for (const std::string& name : options.files.empty() ? standardInputOnly : options.files) {
    if (!readSource(list, name, reporter)) continue;
    const std::size_t first = list.words.size();
    splitWords(list, static_cast<std::uint32_t>(list.sources.size() - 1));
    checker.checkNewWords();
    if (listCodes) writeCodes(list, checker, first);
  }

  // A header is written only for a vocabulary without errors: with two words
  // of one code it would not compile anyway.
  if (options.header && reporter.errors() == 0) {
    const std::vector<HeaderEntry> entries = headerEntries(list, checker, reporter);
    if (reporter.errors() == 0) {
      const std::string text = headerText(entries, {options.enumName, options.nameSpace}, kVersion);
      std::fwrite(text.data(), 1, text.size(), stdout);
    }
  }
  reporter.summarize(list.words.size());

  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "cmdcode-vocab: error: cannot write the output: %s\n",
                 std::strerror(errno));
    return 1;
  }
  return reporter.errors() == 0 ? 0 : 1;
}

}  // namespace cmdcode::vocab
