// The map panel drawn from a volume made in the test: the fixture of the panel's tests.
#pragma once

#include "ColourTable.h"
#include "MapPanel.h"

#include <functional>
#include <memory>

constexpr uint32_t Black = 0xFF000000, White = 0xFFFFFFFF;
constexpr int Size = 542;

struct Panel {
    Bitmap bitmap{Size, Size, 0xFF123456};
    std::unique_ptr<GatedVolume> volume = std::make_unique<GatedVolume>();
    std::unique_ptr<ProfileResults> results = std::make_unique<ProfileResults>();
    ColourTable table{};
    MapPanelInputs inputs;

    Panel() { BuildColourTable(table); }
    const Bitmap &draw(const MapPanelProgress &progress = {})
    {
        DrawMapPanel(bitmap, inputs, *volume, table, *results, progress);
        return bitmap;
    }
    // Every pixel of every slice and phase from a function of (x, y, slice, phase).
    void fillVolume(const std::function<int16_t(int x, int y, int slice, int phase)> &count)
    {
        for (int x = 0; x < 128; ++x)
            for (int y = 0; y < 128; ++y)
                for (int s = 0; s < 16; ++s)
                    for (int p = 0; p < 16; ++p)
                        volume->at(x, y, s, p) = count(x, y, s, p);
    }
};
