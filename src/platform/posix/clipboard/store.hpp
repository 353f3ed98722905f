// The file store: the clipboard's text kept in a file of the clipboard
// folder, for sessions without a desktop. Programs of the same user share it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/posix/clipboard/backend.hpp"

namespace cmdcode::platform {

// The longest text read back; a longer file is refused rather than exhaust
// memory.
inline constexpr std::size_t kStoreLimit = std::size_t{64} << 20;

// Each takes the clipboard folder's descriptor. Writing and clearing are for
// the holder of the clipboard's lock alone; a reader that holds the lock sees
// one whole text. Reading needs read access only. The text file is only ever
// a regular file of the folder: a symbolic link, a FIFO or anything else
// planted under its name is refused, never followed or waited on. On
// failure `why` says what went wrong, for a person.
bool storeHasText(int folder);
bool storeReadText(int folder, std::string& text, std::string& why);
// Replaces the text. A writer stopped part-way leaves an empty text, never a
// piece of the new text with the rest of the old one.
bool storeWriteText(int folder, std::string_view text, std::string& why);
bool storeClear(int folder, std::string& why);

std::unique_ptr<ClipboardBackend> makeFileStore();

}  // namespace cmdcode::platform
