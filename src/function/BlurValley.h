#pragma once
// The blur's estimate from the valley of its search's residual: sigma's mean under the
// likelihood the residual stands for, rather than its least alone (WholeCavity.cpp).

namespace function {

// One sigma the blur's search tried, the weighed residual its rings left and the wall's
// counts that fitted best there.
struct ValleyPoint {
    double sigma = 0.0, residual = 0.0, wall = 0.0;
};

// Sigma's mean under its likelihood exp(-(R(sigma) - Rmin) / (2 scale)) over the sigmas tried
// (`points`, sorted by sigma, at least one; scale > 0): R taken linearly between neighbouring
// sigmas, nothing beyond the outermost. Where R is flat, the least is one point of the valley's
// floor that the noise picked; the mean is where the floor lies as a whole.
double ValleyMean(const ValleyPoint *points, int count, double scale);

} // namespace function
