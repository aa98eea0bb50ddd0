// How deep the sequences of a DICOM Part 10 object nest, told from its bytes before DCMTK parses
// them: DCMTK reads a sequence inside an item inside a sequence by recursion, so an object whose
// sequences nest a few thousand deep (a damaged or hostile file, well under a megabyte) would
// overflow the stack. Internal to the import.
#pragma once

#include <string>

// The deepest nesting of items an object may have to be parsed: an NM object or a report nests a
// few levels at most, and DCMTK's recursion stays far from the end of any thread's stack.
constexpr int MaxSequenceNesting = 100;

// The most data elements an object may have to be parsed: an NM object or a report holds a few
// hundred. A file of zeros after a valid header reads as millions of empty elements, which
// DCMTK took over a minute per 250 MB to parse before refusing.
constexpr long MaxDataElements = 100000;

// The data elements counted in `object` (with every item, fragment and delimitation), walked as SequenceNestingDepth walks it; counting stops past `limit`.
long DataElementCount(const std::string &object, long limit);

// Why an object cannot be parsed safely, in a few words ("sequences nested more than 100
// deep", "more than 100000 data elements"), or "" when it can be.
std::string UnparsableShape(const std::string &object);

// The deepest nesting of items found in `object` (a whole Part 10 file: preamble, "DICM", the
// file meta information, then the data set), counting on only while it stays within `limit`:
// the result is at most limit + 1. The walk follows the transfer syntax the meta information
// names (explicit or implicit VR, either byte order); where the bytes stop making sense (a
// length past the end, a deflated data set) it stops and returns what it found so far, and the
// parser then reports the damage itself.
int SequenceNestingDepth(const std::string &object, int limit);
