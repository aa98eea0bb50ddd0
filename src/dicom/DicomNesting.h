// How deep the sequences of a DICOM Part 10 object nest, told from its bytes before DCMTK parses
// them: DCMTK reads a sequence inside an item inside a sequence by recursion, so an object whose
// sequences nest a few thousand deep (a damaged or hostile file, well under a megabyte) would
// overflow the stack. Internal to the import.
#pragma once

#include <string>

// The deepest nesting of items an object may have to be parsed: an NM object or a report nests a
// few levels at most, and DCMTK's recursion stays far from the end of any thread's stack.
constexpr int MaxSequenceNesting = 100;

// The deepest nesting of items found in `object` (a whole Part 10 file: preamble, "DICM", the
// file meta information, then the data set), counting on only while it stays within `limit`:
// the result is at most limit + 1. The walk follows the transfer syntax the meta information
// names (explicit or implicit VR, either byte order); where the bytes stop making sense (a
// length past the end, a deflated data set) it stops and returns what it found so far, and the
// parser then reports the damage itself.
int SequenceNestingDepth(const std::string &object, int limit);
