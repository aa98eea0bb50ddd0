// DICOM objects to and from a Part 10 file's bytes in memory, on DCMTK. Internal to the
// DICOM library (its headers name DCMTK's types).
#pragma once

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <string>

// `dataset` as a Part 10 file (a new meta header) in `xfer`. False with the reason when DCMTK
// cannot encode it.
bool DatasetToPart10(DcmDataset &dataset, E_TransferSyntax xfer, std::string &bytes, std::string &reason);

// Parses a Part 10 file (or a bare data set) from memory; every element is loaded.
bool Part10ToFile(const std::string &bytes, DcmFileFormat &file, std::string &reason);
