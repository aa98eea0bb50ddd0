// Why there is no ventricle or no gating, in the windows' language. The finder and the gating
// test give their reasons as English sentences, which the tools print as they are; the windows
// look each known sentence up here and show its Japanese text, or its English translation.
#pragma once

#include <string>

namespace function {

struct ReasonText {
    const char *english;  // the sentence as VentricleFinder or Gating gives it
    const char *japanese; // the source text of its translation (context "Reasons")
};

// Every reason the finder and the gating test give, and the perfusion map's without an extent.
extern const ReasonText KnownReasons[];
extern const int KnownReasonCount;

// The Japanese text of `english`; null for a sentence that is not a known reason.
const char *ReasonJapanese(const std::string &english);

} // namespace function
