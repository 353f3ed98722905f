// The per-user folder that holds the clipboard's lock and the file store.
#pragma once

#include <string>

namespace cmdcode::platform {

// A descriptor of the folder, created when missing, or -1 when no folder
// that only this user can change is to be had; `refusal` then says which
// folder, why it was refused and what to do, for a person. The caller
// closes the descriptor.
//
// The folder is $XDG_RUNTIME_DIR/cmdcode when XDG_RUNTIME_DIR names a folder
// of this user's that nobody else may write to, else ${TMPDIR:-/tmp}/cmdcode-
// <uid>. A folder there that is a symbolic link, belongs to someone else, or
// that group or others may write to is refused, never repaired: someone else
// could have read or planted what it holds.
int openClipboardFolder(std::string& refusal);

// Whether the folder has been removed since it was opened (nothing can be
// created in it any more), as a clean-up of /tmp or the end of a login
// session does.
bool clipboardFolderRemoved(int folder);

}  // namespace cmdcode::platform
