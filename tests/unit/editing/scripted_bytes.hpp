// A terminal's bytes for the key decoder from a script, where '|' stands for
// a pause longer than a sequence's gap (an Esc key alone ends there).
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "editing/key_decoder.hpp"

class ScriptedBytes final : public cmdcode::keys::ByteSource {
 public:
  explicit ScriptedBytes(std::string script) : script_(std::move(script)) {}

  int next(int timeoutMs) override {
    while (at_ < script_.size()) {
      const char c = script_[at_++];
      if (c != '|') {
        return static_cast<unsigned char>(c);
      }
      if (timeoutMs >= 0) {
        return cmdcode::keys::kNoKey;
      }
    }
    return cmdcode::keys::kNoKey;
  }

 private:
  std::string script_;
  std::size_t at_ = 0;
};
