/*
 * Walks the raw bytes of a Part 10 object, without DCMTK's parser, to measure how deeply its items
 * nest and how many data elements it holds. This lets objects that are too deep or too large be
 * refused before DCMTK parses them by recursion. walkShape reads the group 0002 meta information
 * to learn the data set's transfer syntax. It then steps through the data set element by element
 * with a Walker, keeping a stack of the open sequences, items and encapsulated pixel data.
 * SequenceNestingDepth, DataElementCount and UnparsableShape all run that one walk with different
 * limits; it stops early on a limit or on bytes that make no sense, and returns what it has
 * counted so far.
 */
#include "DicomNesting.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctag.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The length field value that means undefined length: the container then ends at a delimitation
// item instead of at an offset.
constexpr uint32_t Undefined = 0xFFFFFFFFu;

class Walker {
public:
    Walker(const std::string &bytes, std::size_t at, bool little) : bytes_(bytes), at_(at), little_(little) {}

    // True when n more bytes remain; the first test keeps the subtraction from wrapping once skip
    // has moved past the end. u16, u32 and text do not check for themselves, so the walk calls has
    // before each read.
    bool has(std::size_t n) const { return at_ <= bytes_.size() && bytes_.size() - at_ >= n; }
    std::size_t at() const { return at_; }
    void skip(std::size_t n) { at_ += n; }
    void seek(std::size_t at) { at_ = at; }

    uint16_t u16()
    {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes_.data() + at_);
        at_ += 2;
        // Example: the bytes 0x10 0x00 give 0x0010 in little endian and 0x1000 in big endian.
        return little_ ? uint16_t(p[0] | p[1] << 8) : uint16_t(p[1] | p[0] << 8);
    }
    uint32_t u32()
    {
        const uint32_t a = u16(), b = u16();
        // Two 16-bit halves read in the walker's byte order; in little endian the first half is
        // the low one.
        return little_ ? a | b << 16 : a << 16 | b;
    }
    std::string text(std::size_t n)
    {
        std::string t = bytes_.substr(at_, n);
        at_ += n;
        return t;
    }

private:
    const std::string &bytes_;
    std::size_t at_;
    bool little_;
};

// The value representations whose explicit length takes 4 bytes after 2 reserved ones.
bool longLength(const std::string &vr)
{
    static const char *const vrs[] = {"OB", "OD", "OF", "OL", "OV", "OW", "SQ", "SV", "UC", "UN", "UR", "UT", "UV"};
    for (const char *v : vrs)
        if (vr == v)
            return true;
    return false;
}

// A sequence, an item, or encapsulated pixel data (whose items hold bytes, not elements), and
// where it ends: a byte offset, or at its delimitation item (undefined length).
struct Container {
    enum Kind { Sequence, Item, Fragments } kind;
    // A byte offset into the object, or AtDelimiter when the length is undefined.
    std::size_t end;
};

constexpr std::size_t AtDelimiter = std::size_t(-1);

} // namespace

namespace {

// What one walk found; when the walk stops on a limit, that count is exactly one past it.
struct Shape {
    int deepest = 0;
    long elements = 0;
};

Shape walkShape(const std::string &object, int depthLimit, long elementLimit);

} // namespace

int SequenceNestingDepth(const std::string &object, int limit)
{
    return walkShape(object, limit, -1).deepest;
}

long DataElementCount(const std::string &object, long limit)
{
    return walkShape(object, -1, limit).elements;
}

std::string UnparsableShape(const std::string &object)
{
    // One walk checks both limits and stops at whichever is passed first, so the depth test comes
    // first and at most one message applies.
    const Shape shape = walkShape(object, MaxSequenceNesting, MaxDataElements);
    if (shape.deepest > MaxSequenceNesting)
        return "sequences nested more than " + std::to_string(MaxSequenceNesting) + " deep";
    if (shape.elements > MaxDataElements)
        return "more than " + std::to_string(MaxDataElements) + " data elements";
    return {};
}

namespace {

// The walk; a limit below 0 is no limit.
Shape walkShape(const std::string &object, int depthLimit, long elementLimit)
{
    Shape shape;
    // The file meta information: explicit VR little endian, group 0002, right after "DICM".
    if (object.size() < 132 || object.compare(128, 4, "DICM") != 0)
        return shape;
    Walker meta(object, 132, true);
    std::string syntax;
    // Meta elements are always explicit VR little endian. The loop ends at the first element
    // outside group 0002 and rewinds to its start, so the data set walk begins there.
    while (meta.has(8)) {
        const std::size_t start = meta.at();
        const uint16_t group = meta.u16(), element = meta.u16();
        if (group != 0x0002) {
            meta.seek(start);
            break;
        }
        const std::string vr = meta.text(2);
        uint32_t length = 0;
        if (longLength(vr)) {
            if (!meta.has(6))
                return shape;
            meta.skip(2);
            length = meta.u32();
        } else {
            length = meta.u16();
        }
        if (length == Undefined || !meta.has(length))
            return shape;
        // (0002,0010) is the Transfer Syntax UID.
        if (element == 0x0010)
            syntax = meta.text(length);
        else
            meta.skip(length);
    }
    // UIDs are padded to an even length with a NUL; trailing spaces are trimmed as well.
    while (!syntax.empty() && (syntax.back() == '\0' || syntax.back() == ' '))
        syntax.pop_back();
    // Any other syntax, an absent one included, is read as explicit VR little endian.
    bool explicitVr = true, little = true;
    if (syntax == "1.2.840.10008.1.2")
        explicitVr = false;
    else if (syntax == "1.2.840.10008.1.2.2")
        little = false;
    else if (syntax == "1.2.840.10008.1.2.1.99")
        return shape; // deflated: the bytes are no elements until inflated

    Walker walk(object, meta.at(), little);
    std::vector<Container> open; // the sequences and items around the current element
    int items = 0;
    int &deepest = shape.deepest;
    // Only items count toward the depth, so closing a sequence leaves items as it was.
    auto close = [&] {
        if (open.back().kind == Container::Item)
            --items;
        open.pop_back();
    };
    while (true) {
        // Defined-length containers close once the walk reaches their end offset. Several can end
        // at the same byte, such as a last item together with its sequence.
        while (!open.empty() && open.back().end != AtDelimiter && walk.at() >= open.back().end)
            close();
        if (!walk.has(8))
            break;
        const uint16_t group = walk.u16(), element = walk.u16();
        // Every tag read counts, items and delimiters included; the walk returns at elementLimit +
        // 1.
        if (++shape.elements, elementLimit >= 0 && shape.elements > elementLimit)
            return shape;
        if (group == 0xFFFE) {
            const uint32_t length = walk.u32();
            if (element == 0xE000) {
                if (length != Undefined && !walk.has(length))
                    break;
                // Inside encapsulated pixel data an item is a fragment of bytes and is skipped
                // whole. A fragment of undefined length cannot be skipped, so the walk stops
                // there.
                if (!open.empty() && open.back().kind == Container::Fragments) {
                    if (length == Undefined)
                        break;
                    walk.skip(length);
                    continue;
                }
                open.push_back({Container::Item, length == Undefined ? AtDelimiter : walk.at() + length});
                // The depth is the number of open items: an item in a sequence inside another item
                // gives 2.
                deepest = std::max(deepest, ++items);
                if (depthLimit >= 0 && deepest > depthLimit)
                    return shape;
            } else if (!open.empty() && open.back().end == AtDelimiter) {
                close(); // an item's or a sequence's delimitation closes the innermost undefined one
            }
            continue;
        }
        std::string vr;
        uint32_t length = 0;
        if (explicitVr) {
            vr = walk.text(2);
            if (longLength(vr)) {
                if (!walk.has(6))
                    break;
                walk.skip(2);
                length = walk.u32();
            } else {
                length = walk.u16();
            }
        } else {
            length = walk.u32();
            // Implicit VR stores no VR, so DCMTK's data dictionary decides whether the tag is a
            // sequence; any other tag gets "".
            vr = DcmTag(group, element).getEVR() == EVR_SQ ? "SQ" : "";
        }
        if (length == Undefined) {
            // A sequence (an unknown or UN element of undefined length is read as one too), or
            // encapsulated pixel data.
            const bool pixels = group == 0x7FE0 || (vr != "SQ" && vr != "UN" && !vr.empty());
            open.push_back({pixels ? Container::Fragments : Container::Sequence, AtDelimiter});
            continue;
        }
        if (!walk.has(length))
            break;
        // A defined-length sequence stays open until its end offset is reached; every other value
        // is skipped.
        if (vr == "SQ")
            open.push_back({Container::Sequence, walk.at() + length});
        else
            walk.skip(length);
    }
    return shape;
}

} // namespace
