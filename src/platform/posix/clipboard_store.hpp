// The file store: the clipboard's text kept in a file of the clipboard
// folder, for sessions without a desktop. Programs of the same user share it.
#pragma once

#include <string>
#include <string_view>

namespace cmdcode::platform {

// Each takes the clipboard folder's descriptor. Writing and clearing are for
// the holder of the clipboard's lock alone; a reader that holds the lock sees
// one whole text. Reading needs read access only.
bool storeHasText(int folder);
bool storeReadText(int folder, std::string& text);
// Replaces the text. A writer stopped part-way leaves an empty text, never a
// piece of the new text with the rest of the old one.
bool storeWriteText(int folder, std::string_view text);
void storeClear(int folder);

}  // namespace cmdcode::platform
