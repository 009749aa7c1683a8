// The word list of the current language and the conversions between UTF-8 text and wide words
// (one 32-bit code point per letter), which is how the game holds every word in play.
#pragma once

#include <string>
#include <vector>

#include "Utils/WordList.h"

namespace w_utils {

// The word list: one entry per line of the current language's list, in file order, blank lines
// kept as empty entries. Replaced in full by load_words(); waits for a list still being built.
const WordList& word_list();

// Reloads word_list from the asset named by the localized "REPO" key. The file is read at once;
// the list is built on a worker thread and taken over by the first word_list() or is_valid().
void load_words();

// The lines of a word-list file as byte strings: split at each line feed, with every tab, line
// feed and carriage return byte removed; blank lines are kept, a final line feed adds nothing.
std::vector<std::string> split_lines(const std::string& text);

// True when word is an entry of word_list; English words are compared with A-Z lower-cased.
bool is_valid(std::u32string word);

// The word in the case of the current language's lists: English with A-Z lower-cased, Turkish as it is.
std::u32string list_case(std::u32string word);

// Decodes strict UTF-8. Malformed input returns the code points before the first bad byte and
// logs "words: malformed UTF-8 ..." once per process; it never throws.
std::u32string convert_to_w(const std::string& text);

// Encodes as UTF-8. An element that is not a code point (a surrogate, or past U+10FFFF) ends the
// text there, logged once like convert_to_w; it never throws.
std::string convert(const std::u32string& word);

}  // namespace w_utils
