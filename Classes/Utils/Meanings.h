// What a found word means: the meanings file of the current language (res/meanings_en.txt,
// res/meanings_tr.txt, made by tools/words), read on first use and searched by word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The entry a word has: its own, or its base word's when the word is an inflected form of it.
struct Meaning {
  std::string lemma;                // the entry's word in list case, UTF-8 (dog for DOGS)
  std::string partOfSpeech;         // n, v, a, b, r, c, p, d or i (see partOfSpeechName)
  std::vector<std::string> senses;  // one or two, the most likely first
};

class Meanings {
 public:
  // Files larger than this are refused: the shipped ones are about 1 and 2 MB.
  static constexpr size_t kFileLimit = size_t{4} << 20;

  // Builds the table from a meanings file's text. Malformed lines are skipped and counted; an
  // unsorted file is sorted, so every well-formed line can be found.
  static Meanings parse(std::string text);
  // Reads the asset name through the game's file layer; a missing file, or one past limit, gives
  // an empty table (logged).
  static Meanings load(const std::string& name, size_t limit = kFileLimit);

  // The entry of word (UTF-8, in list case: English lower case, Turkish upper case). A pointer
  // line is followed once, to its lemma's entry of that part of speech (else its first entry).
  std::optional<Meaning> find(std::string_view word) const;
  // Lines held, and lines skipped as malformed.
  size_t size() const { return lines_.size(); }
  size_t malformedLines() const { return malformed_; }

  // The meaning of a word as the game holds it (English in any case), from the current language's
  // file, which is read on the first call after a start or a language change; nothing when the
  // file has no entry for it.
  static std::optional<Meaning> lookup(const std::u32string& word);
  // The part of speech in the current language ("noun", "isim"); "" for an unknown code.
  static std::string partOfSpeechName(const std::string& code);
  // Test hook: forgets the file read last, as a new process would.
  static void resetForTests();

 private:
  struct Line {
    uint32_t start;   // offset of the line in text_
    uint32_t length;  // bytes, without the line feed
    uint32_t wordLength;
  };
  std::string_view wordOf(const Line& line) const;
  std::vector<std::string_view> fieldsOf(const Line& line) const;
  std::optional<Meaning> entryOf(const Line& line) const;

  std::string text_;
  std::vector<Line> lines_;  // well-formed lines, by word; a word's lines keep their file order
  size_t malformed_ = 0;
};
