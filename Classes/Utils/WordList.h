// A word list held compactly: every entry's letters in one buffer, an offset per entry, and an
// open-addressing table of entry numbers for membership, so each word is stored once.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Calls fn with each line of a list file: split at each line feed, with every tab, line feed and
// carriage return byte removed; blank lines are kept, a final line feed adds nothing.
void forEachListLine(std::string_view text, const std::function<void(const std::string&)>& fn);

class WordList {
 public:
  // Builds the list from the text of a list file: one entry per line (forEachListLine),
  // each decoded as strict UTF-8 up to its first bad byte; malformed is set when one had any.
  static WordList parse(std::string_view text, bool& malformed);

  size_t size() const { return starts_.empty() ? 0 : starts_.size() - 1; }
  bool empty() const { return size() == 0; }
  // Entry i, in file order.
  std::u32string_view operator[](size_t i) const {
    return {letters_.data() + starts_[i], static_cast<size_t>(starts_[i + 1] - starts_[i])};
  }
  // True when some entry equals word.
  bool contains(std::u32string_view word) const;
  // Bytes held by the list.
  size_t memoryBytes() const;

  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::u32string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::u32string_view;
    iterator() = default;
    iterator(const WordList* list, size_t i) : list_(list), i_(i) {}
    std::u32string_view operator*() const { return (*list_)[i_]; }
    std::u32string_view operator[](difference_type n) const { return (*list_)[i_ + n]; }
    iterator& operator++() { return ++i_, *this; }
    iterator operator++(int) { return {list_, i_++}; }
    iterator& operator--() { return --i_, *this; }
    iterator operator--(int) { return {list_, i_--}; }
    iterator& operator+=(difference_type n) { return i_ += n, *this; }
    iterator& operator-=(difference_type n) { return i_ -= n, *this; }
    iterator operator+(difference_type n) const { return {list_, i_ + n}; }
    friend iterator operator+(difference_type n, iterator it) { return it + n; }
    iterator operator-(difference_type n) const { return {list_, i_ - n}; }
    difference_type operator-(const iterator& o) const {
      return static_cast<difference_type>(i_) - static_cast<difference_type>(o.i_);
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }
    auto operator<=>(const iterator& o) const { return i_ <=> o.i_; }

   private:
    const WordList* list_ = nullptr;
    size_t i_ = 0;
  };
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, size()}; }

  // Equal when both hold the same entries in the same order.
  friend bool operator==(const WordList& list, const std::vector<std::u32string>& entries);

 private:
  void buildIndex();

  std::u32string letters_;
  std::vector<uint32_t> starts_;  // entry i is letters_[starts_[i], starts_[i + 1])
  std::vector<uint32_t> slots_;   // entry number + 1, 0 for a free slot; a power of two long
};
