// Who holds the clipboard: one thread of this process at a time, and one
// process of the user's at a time. The user's clipboard folder and its lock
// file are opened and checked once per process and kept open; only the lock
// itself is taken and released per operation.
//
// Every function here is safe to call from any thread.
#pragma once

#include <string>

namespace cmdcode::platform {

struct ClipboardHold {
  enum class Result {
    held,      // with the folder
    noFolder,  // held by this thread, but no private folder is to be had:
               // other processes are not excluded (see folderRefusal)
    busy,      // another thread or process holds it: not held
  };
  Result result = Result::busy;
  // The clipboard folder's descriptor, valid until this thread lets go; -1
  // unless held with the folder.
  int folder = -1;
};

// Takes the clipboard for the calling thread, without waiting; fails at once
// when another thread or another process holds it. A thread that holds it
// already gets it again.
ClipboardHold acquireClipboard();

// Why the clipboard folder was refused the last time it was looked for, for
// a person; "" when it was not. Looks for it first when nobody holds it.
std::string clipboardFolderRefusal();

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

// How many clipboard folders this process has opened so far. A descriptor
// for a file of the folder, kept from one hold to the next, belongs to the
// folder a hold gives only while this count is the one it was opened under:
// a folder opened anew may reuse the old one's descriptor number.
unsigned clipboardFolderOpenings();

// Calls `look` with the folder's descriptor, without taking the clipboard,
// and gives its result; false when there is no folder. `look` must be quick:
// other threads wait for it.
bool lookIntoClipboardFolder(bool (*look)(int folder));

}  // namespace cmdcode::platform
