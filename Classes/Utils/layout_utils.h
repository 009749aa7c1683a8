// Sizing helpers the screens share.
#pragma once

namespace layout_utils {

// The scale that makes a length of `have` measure `want`; 1 when have is zero (a missing image).
inline float fitScale(float want, float have) { return have > 0 ? want / have : 1.f; }

}  // namespace layout_utils
