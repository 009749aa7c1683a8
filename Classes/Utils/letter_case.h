// Capitals of typed letters, by the rules of the game's languages: the wheel's tiles show capitals,
// keyboards type small letters.
#pragma once

namespace letter_case {

// The capital of c (Latin letters, with their accented forms); Turkish capitalises i as İ, and
// dotless ı is I in every language. Anything else comes back unchanged.
char32_t upper(char32_t c, bool turkish);

}  // namespace letter_case
