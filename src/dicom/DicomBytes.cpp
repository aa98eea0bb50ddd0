#include "DicomBytes.h"

#include "DicomNesting.h"

#include <dcmtk/dcmdata/dcistrmb.h>
#include <dcmtk/dcmdata/dcostrmb.h>

#include <vector>

bool DatasetToPart10(DcmDataset &dataset, E_TransferSyntax xfer, std::string &bytes, std::string &reason)
{
    DcmFileFormat file(&dataset);
    OFCondition status = file.validateMetaInfo(xfer);
    if (status.bad()) {
        reason = std::string("cannot make the meta header: ") + status.text();
        return false;
    }
    // The stream hands its buffer back whenever it fills; the pieces are appended in order.
    std::vector<char> chunk(1u << 20);
    DcmOutputBufferStream out(chunk.data(), offile_off_t(chunk.size()));
    bytes.clear();
    const auto drain = [&] {
        void *piece = nullptr;
        offile_off_t length = 0;
        out.flushBuffer(piece, length);
        bytes.append(static_cast<const char *>(piece), std::size_t(length));
    };
    file.transferInit();
    do {
        status = file.write(out, xfer, EET_ExplicitLength, nullptr);
        drain();
    } while (status == EC_StreamNotifyClient);
    file.transferEnd();
    out.flush();
    drain();
    if (status.bad()) {
        reason = std::string("cannot encode the object: ") + status.text();
        bytes.clear();
        return false;
    }
    return true;
}

bool Part10ToFile(const std::string &bytes, DcmFileFormat &file, std::string &reason)
{
    // DCMTK parses nested sequences by recursion (nesting thousands deep would overflow the
    // stack) and millions of elements slowly, so either is refused before parsing.
    if (const std::string shape = UnparsableShape(bytes); !shape.empty()) {
        reason = "not a readable DICOM object (" + shape + ")";
        return false;
    }
    DcmInputBufferStream stream;
    stream.setBuffer(bytes.data(), offile_off_t(bytes.size()));
    stream.setEos();
    file.transferInit();
    OFCondition status = file.read(stream);
    file.transferEnd();
    if (status.good())
        status = file.loadAllDataIntoMemory();
    if (status.bad()) {
        reason = std::string("not a readable DICOM object (") + status.text() + ")";
        return false;
    }
    return true;
}
