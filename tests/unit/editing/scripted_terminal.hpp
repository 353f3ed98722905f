// A terminal for the line reader from a script of what happens at it, in
// order: bytes that arrive together, a change of the window's width, a wait
// that fails, text another thread prints above the prompt (the read must be
// one the console began, printedAbove().beginRead()). What the reader writes is recorded, and each
// signal it raises is recorded in place among those bytes as {interrupt}, {quit} or {suspend}, so
// that a test sees what was drawn before and after it.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "editing/key_decoder.hpp"
#include "editing/key_source.hpp"
#include "editing/printed_above.hpp"
#include "editing/screen_sink.hpp"

struct Arrival {
  enum class Kind { bytes, resize, failure, printed };
  Kind kind;
  std::string bytes;      // bytes: what arrives; printed: the text
  int width = 0;          // resize: the new width
  int cursorColumn = -1;  // resize: the column the terminal reports after it
};

inline Arrival typed(std::string bytes) { return {Arrival::Kind::bytes, std::move(bytes)}; }
inline Arrival resizedTo(int width, int cursorColumn) {
  return {Arrival::Kind::resize, {}, width, cursorColumn};
}
inline Arrival waitFails() { return {Arrival::Kind::failure, {}}; }
inline Arrival printed(std::string text) { return {Arrival::Kind::printed, std::move(text)}; }

class ScriptedTerminal final : public cmdcode::editing::KeySource,
                               public cmdcode::editing::ScreenSink {
 public:
  ScriptedTerminal(int width, std::deque<Arrival> script)
      : width_(width), script_(std::move(script)), bytes_(*this) {}

  // What the reader drew, with the signals it raised.
  const std::string& written() const { return written_; }

  bool holdsInput() const override { return decoder_.holdsByte(); }

  bool inputReady() override { return !arrived_.empty(); }

  cmdcode::editing::Wake wait() override {
    using Reason = cmdcode::editing::Wake::Reason;
    if (!arrived_.empty() || script_.empty()) {
      return {Reason::input};  // at the end, the read that follows finds nothing
    }
    Arrival next = std::move(script_.front());
    script_.pop_front();
    switch (next.kind) {
      case Arrival::Kind::resize:
        width_ = next.width;
        return {Reason::resized, next.cursorColumn};
      case Arrival::Kind::failure:
        return {Reason::failed};
      case Arrival::Kind::printed:
        cmdcode::editing::printedAbove().print(next.bytes);
        return {Reason::printed};
      case Arrival::Kind::bytes:
        break;
    }
    arrived_ += next.bytes;
    return {Reason::input};
  }

  cmdcode::keys::Key next() override { return decoder_.next(bytes_); }

  void raise(cmdcode::editing::SignalKey key) override {
    using cmdcode::editing::SignalKey;
    written_ += key == SignalKey::interrupt ? "{interrupt}"
                : key == SignalKey::quit    ? "{quit}"
                                            : "{suspend}";
  }

  void write(std::string_view bytes) override { written_ += bytes; }

  int columns() override { return width_; }

 private:
  // Bytes that arrived together follow each other at once; the next arrival
  // comes later than the gap that ends an escape sequence.
  class Bytes final : public cmdcode::keys::ByteSource {
   public:
    explicit Bytes(ScriptedTerminal& terminal) : terminal_(terminal) {}

    int next(int timeoutMs) override {
      std::string& arrived = terminal_.arrived_;
      while (arrived.empty() && timeoutMs < 0 && !terminal_.script_.empty()) {
        const Arrival next = std::move(terminal_.script_.front());
        terminal_.script_.pop_front();
        arrived = next.bytes;
      }
      if (arrived.empty()) {
        return cmdcode::keys::kNoKey;
      }
      const auto byte = static_cast<unsigned char>(arrived.front());
      arrived.erase(0, 1);
      return byte;
    }

   private:
    ScriptedTerminal& terminal_;
  };

  int width_;
  std::deque<Arrival> script_;
  std::string arrived_;
  std::string written_;
  cmdcode::keys::KeyDecoder decoder_;
  Bytes bytes_;
};
