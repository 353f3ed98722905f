// Loading the history from a file and saving it to one, whose text
// history_text.hpp describes. Internal to the library.
//
// A save merges: under a lock that every save of the file takes, it reads
// the file as it is now, appends the entries this process added since it
// last loaded or saved, keeps the newest the history's bound allows, and puts
// the result in the file's place in one step. Two programs that save the
// same file, at once or one after the other, so both keep their lines.
#pragma once

#include <string>

#include "editing/line_history.hpp"

namespace cmdcode::editing {

// The entries become those of the file at `path` (UTF-8), the newest the
// bound allows, followed by those added since the last load or save. A
// missing file loads as an empty one. False when the file cannot be read
// or is no history file: `failure` then says why, for a person, and the
// history is as it was.
bool loadHistoryFile(LineHistory& history, const std::string& path, std::string& failure);

// Saves as the header says. False when the file cannot be read, is no
// history file, or cannot be replaced: `failure` then says why, and the
// file is as it was.
bool saveHistoryFile(LineHistory& history, const std::string& path, std::string& failure);

}  // namespace cmdcode::editing
