// Work split in two parts run at once, on the caller's thread and on a second one kept for it,
// so that a measurement uses the two cores a clinic's PC has. Each part must write only its own
// results: what the caller does with them afterwards, in a fixed order, is then the same to the
// last bit whichever thread ran which part. Plain C++ without Qt.
#pragma once

#include <functional>

namespace function {

// Runs part(0) on the caller's thread and part(1) on the second thread, and returns once both
// are done. Where the second thread is busy with another part, part(1) waits for it; where
// another part already waits, or the second thread has not started part(1) by the time part(0)
// is done, the caller runs part(1) itself after part(0): a part must not depend on the thread
// that runs it.
void OnTwoThreads(const std::function<void(int part)> &part);

// Runs item(0) .. item(count - 1), each once, shared out between the caller's thread and the
// second one: each thread takes the next item no thread has taken yet, so a thread that starts
// late (or not at all, the second being busy) leaves its share to the other. An item must write
// only its own results and must not depend on the thread that runs it.
void ShareOut(int count, const std::function<void(int item)> &item);

} // namespace function
