// Upper-casing by code point ranges: ASCII, Latin-1 and Latin Extended-A cover every letter the
// English and Turkish wheels show (Ç Ğ İ Ö Ş Ü among them).
#include "Utils/letter_case.h"

namespace letter_case {

char32_t upper(char32_t c, bool turkish) {
  if (c == U'i' && turkish) return U'\u0130';
  if (c == U'\u0131') return U'I';
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= U'\u00e0' && c <= U'\u00fe' && c != U'\u00f7') return c - 32;
  if (c == U'\u00ff') return U'\u0178';
  // Latin Extended-A pairs a capital with its small letter next to it; which of the two comes first
  // changes twice in the block.
  bool evenCapital = (c >= U'\u0100' && c <= U'\u0137') || (c >= U'\u014a' && c <= U'\u0177');
  bool oddCapital = (c >= U'\u0139' && c <= U'\u0148') || (c >= U'\u0179' && c <= U'\u017e');
  if (evenCapital && c % 2 == 1) return c - 1;
  if (oddCapital && c % 2 == 0) return c - 1;
  return c;
}

}  // namespace letter_case
