// corvista-phantom's camera mode: its options (added to the tool's table), their usage text,
// and writing a study or a whole family with its truth.
#pragma once

#include "Arguments.h"
#include "CameraPhantom.h"

#include <string>
#include <vector>

struct CameraRequest {
    bool camera = false;      // --camera (or --projection, --family)
    std::string cameraOption; // the first camera option seen (refused without --camera)
    std::string family;       // --family NAME
    // --population N, --defect-population N, --pairs N (one of them), from --population-seed.
    std::string population; // "normal", "defect", "pairs" or empty
    int populationCount = 0;
    uint64_t populationSeed = 1;
    CameraPhantomOptions options;
};

extern const char *const CameraUsage;

// Adds the camera options to `table`; `pixelMm` is the tool's --pixel-mm, shared.
void AddCameraOptions(std::vector<Option> &table, CameraRequest &request);

// Writes PREFIX.d01 .. d16 and PREFIX.truth.json (or, for a family or a population,
// PREFIX-CASE.* for every case; for pairs PREFIX-PAIR-stress.*, PREFIX-PAIR-rest.* and
// PREFIX-PAIR.pair.json); prints what it wrote. Exit status: 0, or 1 when a file cannot be written.
int WriteCameraRequest(const std::string &prefix, const CameraRequest &request);
