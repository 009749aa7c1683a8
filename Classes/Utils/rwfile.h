// Whole-file reading and writing on full paths, optionally through the byte scrambler that keeps
// the game's saved files from being plain text.
#pragma once

#include <string>

namespace rwfile {

// Returns a copy of data with byte i XOR-ed with key byte i mod 6; applying it twice restores data.
std::string encryptDecrypt(std::string data);

// Replaces the file at path with content; false (logged) when it cannot, and the old file stays whole.
bool writeFile(std::string path, std::string content);

// Scrambles content, then writes it like writeFile.
bool writeFileEncrypt(std::string path, std::string content);

// The whole file, or empty text when it is missing, not a regular file or implausibly large.
std::string readFile(std::string path);

// readFile, then unscrambled.
std::string readFileEncrypt(std::string path);

}  // namespace rwfile
