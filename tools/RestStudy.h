// corvista-function --rest: the rest study read beside the stress study, with options of its
// own prefixed --rest- (its ROI, extent, pixel size and normal limits), and the pair's cells
// of the table.
#pragma once

#include "Arguments.h"
#include "CavityVolume.h"
#include "Measurement.h"
#include "PerfusionStudy.h"
#include "ReportText.h"
#include "StressRest.h"

#include <QByteArray>
#include <QDateTime>

#include <memory>
#include <string>
#include <vector>

struct Study;

struct RestArguments {
    std::string study; // REST.d01 (or a DICOM file or folder); "" without --rest
    // The rest study measured as the stress study is: its ventricle found by itself unless
    // --rest-centre or --rest-radius says otherwise, apex and base 0 when not given, its pixel
    // size --rest-pixel-mm or else --pixel-mm, its end-diastole by the stress study's rule.
    function::MeasureOptions measure;
    bool pixelGiven = false;
    std::shared_ptr<const perfusion::NormalLimits> normals; // --rest-normals
    std::string normalsPath;
    bool allowOtherPatient = false; // --allow-other-patient
};

// --rest, --allow-other-patient, --rest-normals, --rest-centre (--rest-center), --rest-radius, --rest-area,
// --rest-width, --rest-apex, --rest-base, --rest-pixel-mm.
void AddRestOptions(std::vector<Option> &options, RestArguments &rest);

// The help text of those options.
extern const char *const RestUsage;

// Checks after all options are read: the rest options need --rest, --rest pairs with one
// STUDY, the extent. `stress` is the stress study's options: the rest study takes its pixel
// size unless --rest-pixel-mm is given, and its rule for end-diastole (a phase named for the
// stress study is that study's own).
// Throws BadArgument.
void CheckRestArguments(RestArguments &rest, std::size_t studies, const function::MeasureOptions &stress);

// The rest study read and analysed, allocated once.
struct RestWork {
    std::unique_ptr<Study> study;
    std::unique_ptr<ProfileResults> scratch = std::make_unique<ProfileResults>();
    std::unique_ptr<function::Measurement> measurement = std::make_unique<function::Measurement>();
    std::unique_ptr<perfusion::PerfusionWork> perfusion = std::make_unique<perfusion::PerfusionWork>();
    std::unique_ptr<perfusion::StressRestNumbers> pair = std::make_unique<perfusion::StressRestNumbers>();
    // The stress study's cavity measured with the pair's blur (its table keeps its own).
    std::unique_ptr<function::VolumeCurve> stressCavity = std::make_unique<function::VolumeCurve>();
    perfusion::VentricleGeometry geometry; // apex 0 when the rest study's ventricle was not found
    RestWork();
    ~RestWork();
};

// Reads and analyses the rest study and compares the stress study with it. False with the
// error when the rest study cannot be read (the pair's numbers are then all missing); `why`
// says which numbers are missing and why (empty when none is). For TID both cavities are
// measured with the pair's one blur (perfusion::PairSigma): the stress study's from
// `stressVolume` and `stressMeasurement`, the volumes `stress` gives.
bool AnalyseRest(const RestArguments &rest, const perfusion::PairStudy &stress, const GatedVolume &stressVolume,
                 const function::Measurement &stressMeasurement, RestWork &work, std::string &error, std::string &why);

// The pair's report (in place of the stress study's own report when --rest is given) in
// memory: the stress study as read, with its perfusion over `geometry` and its limits' file
// name, in the language of --lang. False with the reason (two patients, say).
bool WritePairReport(const RestArguments &rest, const RestWork &work, const Study &stress, const std::string &stressPath,
                     const perfusion::VentricleGeometry &geometry, const perfusion::PerfusionWork &stressPerfusion,
                     const std::string &stressLimits, const QDateTime &made, report::ReportLanguage language,
                     QByteArray &pdf, std::string &error);
