// The player's progress as one file to carry to another browser or computer: the whole key-value
// store (languages, levels, saved levels, settings) and the coin balance, as plain JSON. The
// browser's page and the desktop's --export-progress / --import-progress both go through here.
#pragma once

#include <string>

namespace progress_file {

// The progress file's text for what is stored now.
std::string exportText();
// Checks text as a whole and, only when all of it is sound, replaces the stored progress with it
// in one commit (store and balance together). False with error set, and nothing changed, otherwise.
bool importText(const std::string& text, std::string& error);
// exportText written to path (replaced whole); message says what was done or why it failed.
bool exportTo(const std::string& path, std::string& message);
// importText of the file at path; message says what was done or why nothing was.
bool importFrom(const std::string& path, std::string& message);
// True once the player has something to lose: a level started or in progress in a language.
bool hasProgress();

}  // namespace progress_file
