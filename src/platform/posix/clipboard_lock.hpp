// Who holds the clipboard: one thread of this process at a time, and one
// process of the user's at a time. The user's clipboard folder and its lock
// file are opened and checked once per process and kept open; only the lock
// itself is taken and released per operation.
//
// Every function here is safe to call from any thread.
#pragma once

namespace cmdcode::platform {

// Takes the clipboard for the calling thread, without waiting. Gives the
// clipboard folder's descriptor, which stays valid until this thread lets go;
// -1 at once when another thread or another process holds the clipboard, or
// no private folder is to be had. A thread that holds it already gets the
// folder again.
int acquireClipboard();

// Whether the calling thread holds the clipboard.
bool holdsClipboard();

// Lets go of the clipboard when the calling thread holds it; otherwise does
// nothing.
void releaseClipboard();

// For the thread that holds the clipboard, once its folder has been found
// removed: lets go of the old folder's lock, looks for the folder anew and
// takes its lock without waiting. Gives the new folder's descriptor, or -1,
// and then the thread no longer holds the clipboard.
int reacquireClipboard();

// Calls `look` with the folder's descriptor, without taking the clipboard,
// and gives its result; false when there is no folder. `look` must be quick:
// other threads wait for it.
bool lookIntoClipboardFolder(bool (*look)(int folder));

}  // namespace cmdcode::platform
