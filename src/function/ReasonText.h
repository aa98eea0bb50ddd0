// Why there is no ventricle, no gating, no measurement or no comparison, in the windows'
// language. The library gives its reasons as English sentences, which the tools print as they
// are; the windows look each known sentence up here and show its Japanese text, or its English
// translation. A sentence with numbers in it ("the ROI centre 70,64 lies outside ...") is known
// by its pattern and keeps its numbers; reasons joined by "; " or nested ("the rest study:
// REASON") are translated part by part.
#pragma once

#include <functional>
#include <string>

namespace function {

struct ReasonText {
    const char *english;  // the sentence as the library gives it; %1.. stand for its numbers
    const char *japanese; // the source text of its translation (context "Reasons"), with the same %1..
};

// Every reason without numbers that the finder, the gating test, the measurement, the perfusion
// map and the stress/rest comparison give.
extern const ReasonText KnownReasons[];
extern const int KnownReasonCount;

// The reasons with numbers or with a reason inside (%1..%9 stand for them).
extern const ReasonText ReasonPatterns[];
extern const int ReasonPatternCount;

// The Japanese text of `english`; null for a sentence that is not a known reason.
const char *ReasonJapanese(const std::string &english);

// `english` in the language of `translate`, which turns the Japanese text of a reason (context
// "Reasons") into the text of the language in force. The numbers are carried over as they are
// written; a part it does not know stays as it is.
std::string ReasonIn(const std::string &english, const std::function<std::string(const char *japanese)> &translate);

} // namespace function
