/*
 * Loads and saves the history file through the platform's private-file calls, turning each failure
 * into a message that names the path, the cause and a remedy. readHistoryFile feeds the file in
 * blocks to a HistoryTextReader bounded like the history. A load hands the reader's entries to the
 * history; a save locks the file, reads it afresh, appends this process's unsaved entries, trims
 * to the bound, replaces the file with the whole text, then unlocks and marks the history saved.
 */
#include "editing/history_file.hpp"

#include <array>
#include <deque>
#include <filesystem>
#include <system_error>
#include <utility>

#include "editing/char_boundaries.hpp"
#include "editing/history_text.hpp"
#include "platform/platform.hpp"

namespace cmdcode::editing {
namespace {

using platform::FileOutcome;

// What would mend each outcome, for a person.
const char* remedy(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::missing:
      return "create the folder it is in, or give another path";
    case FileOutcome::notRegular:
      return "give the path of a file";
    case FileOutcome::otherOwner:
      return "use a file of your own, or remove that one";
    case FileOutcome::denied:
      return "give yourself the right to read and write it and its folder, or give another path";
    case FileOutcome::busy:
      return "try again, or end the program that holds it";
    default:
      return "check the disk and the path, then try again";
  }
}

std::string said(const char* what, const std::string& path, const std::string& cause,
                 const char* mend) {
  // Path and cause go through escapedControlBytes, so a control byte in either shows as \xHH
  // instead of reaching the terminal that prints the message.
  return std::string("the history cannot be ") + what + " \"" + escapedControlBytes(path) +
         "\": " + escapedControlBytes(cause) + "; " + mend;
}

// A symbolic link stays one: what it points to is the file read and
// replaced.
std::string followed(const std::string& path) {
  // Built from a u8string so the bytes are taken as UTF-8 rather than in the narrow native
  // encoding.
  const std::filesystem::path given(
      std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
  std::error_code error;
  // An error here, such as a missing file, reads as no link, and the path is used as given.
  if (!std::filesystem::is_symlink(given, error)) {
    return path;
  }
  const std::filesystem::path target = std::filesystem::canonical(given, error);
  if (error) {
    return path;  // a dangling link: the save makes the file in its place
  }
  const std::u8string text = target.u8string();
  return {reinterpret_cast<const char*>(text.data()), text.size()};
}

// Reads the history file at `path` into `reader`. A missing file reads as
// an empty one.
FileOutcome readHistoryFile(const std::string& path, HistoryTextReader& reader,
                            std::string& cause) {
  platform::Handle file = 0;
  const FileOutcome opened = platform::openPrivateFile(path, file, cause);
  // The reader is left untouched, so a missing file yields no entries.
  if (opened == FileOutcome::missing) {
    return FileOutcome::done;
  }
  if (opened != FileOutcome::done) {
    return opened;
  }
  std::array<char, 1 << 16> block;
  FileOutcome outcome = FileOutcome::done;
  for (;;) {
    const std::int32_t got = platform::readPrivateFile(
        file, block.data(), static_cast<std::int32_t>(block.size()), cause);
    if (got < 0) {
      outcome = FileOutcome::failed;
      break;
    }
    // A read of 0 bytes is the end of the file: finish takes a last line with no LF. A refusal
    // from the reader is reported as notRegular with the reader's problem as the cause.
    if (got == 0 ? !reader.finish()
                 : !reader.take(std::string_view(block.data(), static_cast<std::size_t>(got)))) {
      cause = reader.problem();
      outcome = FileOutcome::notRegular;
      break;
    }
    if (got == 0) {
      break;
    }
  }
  // Reached after every successful open, whatever ended the loop.
  platform::closePrivateFile(file);
  return outcome;
}

// The mend for a file that is no history file is not that of a directory.
const char* readRemedy(FileOutcome outcome, const HistoryTextReader& reader) {
  // A reader problem means the file was read but its text was refused, which the outcome alone
  // does not tell.
  return reader.problem().empty()
             ? remedy(outcome)
             : "it is no history file: give the path of one, or move this file away";
}

}  // namespace

bool loadHistoryFile(LineHistory& history, const std::string& path, std::string& failure) {
  HistoryTextReader reader(history.bound());
  std::string cause;
  const FileOutcome outcome = readHistoryFile(followed(path), reader, cause);
  // On failure the history is not touched.
  if (outcome != FileOutcome::done) {
    failure = said("loaded from", path, cause, readRemedy(outcome, reader));
    return false;
  }
  history.replaceSaved(std::move(reader.entries()));
  return true;
}

bool saveHistoryFile(LineHistory& history, const std::string& path, std::string& failure) {
  // Resolved once so the lock, the read and the replacement all act on the same file; messages
  // still show the path as given.
  const std::string target = followed(path);
  std::string cause;
  platform::Handle lock = 0;
  // The lock is taken before reading, so no other save can replace the file between this read and
  // this replacement.
  if (const FileOutcome locked = platform::lockPrivateFile(target, lock, cause);
      locked != FileOutcome::done) {
    failure = said("saved to", path, cause, remedy(locked));
    return false;
  }
  HistoryTextReader reader(history.bound());
  FileOutcome outcome = readHistoryFile(target, reader, cause);
  if (outcome != FileOutcome::done) {
    // Each return after locking unlocks first.
    platform::unlockPrivateFile(lock);
    failure = said("saved to", path, cause, readRemedy(outcome, reader));
    return false;
  }
  std::deque<std::string>& merged = reader.entries();
  // The last `unsaved` entries are those added since the last load or save: size 10 with 3 unsaved
  // gives 7, 8 and 9.
  for (std::size_t i = history.size() - history.unsaved(); i < history.size(); ++i) {
    // No line read is longer; an entry put in by other means is cut, so
    // that the file stays one that loads.
    const std::string_view entry = cutToCapacity(history.at(i), LineHistory::kEntryLimit);
    // An entry equal to the one before it is skipped, as the reader skips it.
    if (merged.empty() || merged.back() != entry) {
      merged.emplace_back(entry);
    }
  }
  // The oldest go first: bound 5 with 7 merged drops two.
  while (merged.size() > history.bound()) {
    merged.pop_front();
  }
  std::string text;
  for (const std::string& entry : merged) {
    appendHistoryLine(text, entry);
  }
  outcome = platform::replacePrivateFile(target, text.data(), text.size(), cause);
  // The lock is released whether or not the replacement worked.
  platform::unlockPrivateFile(lock);
  if (outcome != FileOutcome::done) {
    failure = said("saved to", path, cause, remedy(outcome));
    return false;
  }
  // Only after a successful save, so a failed one leaves the entries unsaved for the next try.
  history.markSaved();
  return true;
}

}  // namespace cmdcode::editing
