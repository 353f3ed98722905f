// Text that the program prints above the prompt, from any thread, while a
// line is read: it waits here until the reader wakes and draws it above the
// prompt and the line. The console says when a read begins and ends; the
// reader says how to wake it. Internal to the library.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace cmdcode::editing {

// Ends the reader's wait from another thread.
class ReaderWaker {
 public:
  // Safe from any thread, and cheap: it only makes the wait return.
  virtual void wake() = 0;

 protected:
  ~ReaderWaker() = default;
};

class PrintedAbove {
 public:
  // A console read begins: text printed from now on waits for it.
  void beginRead();

  // Ends the read: the texts that still wait (none came after the reader
  // last drew, or no reader drew at all, as at a terminal that edits
  // nothing) are handed to `writeRest`, oldest first, before any print that
  // comes later can be written.
  template <typename Write>
  void endRead(Write writeRest) {
    const std::lock_guard lock(mutex_);
    reading_ = false;
    for (const std::string& text : waiting_) {
      writeRest(text);
    }
    waiting_.clear();
  }

  // The reader that draws the texts, woken for each one, or none.
  void attach(ReaderWaker* waker);

  // Keeps `text` for the read in progress and wakes its reader; false when
  // no read is in progress, and the caller writes it (under its own lock,
  // which beginRead is called under too).
  bool print(std::string_view text);

  // The texts that wait, oldest first, taken out.
  std::vector<std::string> take();

 private:
  std::mutex mutex_;
  bool reading_ = false;
  ReaderWaker* waker_ = nullptr;
  std::vector<std::string> waiting_;
};

// The process's one, never destroyed: a thread may print while the program
// exits.
PrintedAbove& printedAbove();

}  // namespace cmdcode::editing
