// corvista-validate: the whole measurement, ventricle found by itself, against known truth.
#include "StudyReader.h"
#include "VentricleFinder.h"
#include "Gating.h"

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    auto study = std::make_unique<Study>();
    for (int i = 1; i < argc; ++i) {
        const LoadResult load = LoadStudySet(argv[i], *study);
        if (!load.ok) {
            std::fprintf(stderr, "%s\n", load.message.c_str());
            continue;
        }
        const function::Ventricle v = function::FindVentricle(study->volume);
        std::printf("%s found %d (%s) centre %d,%d radius %d apex %d base %d ed %d wall %.1f\n", argv[i], v.found,
                    v.reason.c_str(), v.centre128X, v.centre128Y, v.radius128, v.apex, v.base, v.edPhase, v.wallCounts);
        for (int s = 0; s < 16; ++s)
            std::printf(" %.1f,%.1f", v.centreX[s], v.centreY[s]);
        std::printf("\n planes");
        for (int p = 0; p < 16; ++p)
            std::printf(" %.2f", v.valvePlane[p]);
        const function::Gating g = function::CheckGating(study->volume, v);
        std::printf("\n gated %d ratio %.2f %s\n", g.gated, g.powerRatio, g.reason);
    }
}
