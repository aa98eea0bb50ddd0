// A fixed network of comparisons that sorts Size values (Batcher's odd-even merge sort), so that
// each comparison can order many lists side by side: the slices' or the phases' values of one
// position in a vector, with no branch that depends on the values. Plain C++ without Qt.
#pragma once

#include <algorithm>
#include <cstring>

// Functions that run a network over many lists at once are built for the wider vector units too,
// the processor choosing at run time (the same comparisons, so the same values in every version).
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define CORVISTA_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define CORVISTA_VECTOR_CLONES
#endif

namespace function {

// The comparisons in order: position a[i] takes the smaller and b[i] the larger of the two.
template <int Size, int Capacity>
struct SortingNetwork {
    int count = 0;
    unsigned char a[Capacity], b[Capacity];
};

// The network of Size values (a power of two), made once.
template <int Size, int Capacity>
const SortingNetwork<Size, Capacity> &BatcherNetwork()
{
    static_assert(Size > 0 && (Size & (Size - 1)) == 0, "a network of a power of two");
    static_assert(Size <= 256, "positions held in a byte");
    static const SortingNetwork<Size, Capacity> network = [] {
        SortingNetwork<Size, Capacity> n{};
        for (int p = 1; p < Size; p <<= 1)
            for (int k = p; k >= 1; k >>= 1)
                for (int j = k % p; j + k < Size; j += 2 * k)
                    for (int i = 0; i < std::min(k, Size - j - k); ++i)
                        if ((i + j) / (2 * p) == (i + j + k) / (2 * p)) {
                            n.a[n.count] = static_cast<unsigned char>(i + j);
                            n.b[n.count++] = static_cast<unsigned char>(i + j + k);
                        }
        return n;
    }();
    return network;
}

// Sorts each of the Lanes columns of rows[0..Size) by the network: row a of a comparison takes
// the smaller and row b the larger value of each column, all Lanes columns at once. Taken into
// the function that calls it, so each vector unit's version of that function has its own.
template <int Lanes, int Size, int Capacity>
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void SortColumns(float (*rows)[Lanes], const SortingNetwork<Size, Capacity> &network)
{
    for (int c = 0; c < network.count; ++c) {
        float *x = rows[network.a[c]], *y = rows[network.b[c]];
#if defined(__GNUC__)
        // The columns as one vector (the compiler's own loop over them stays one column at a
        // time, the rows being picked through the network).
        typedef float Columns __attribute__((vector_size(sizeof(float) * Lanes)));
        typedef int Mask __attribute__((vector_size(sizeof(int) * Lanes)));
        static_assert(sizeof(int) == sizeof(float), "a mask lane for each column");
        Columns u, v;
        std::memcpy(&u, x, sizeof u);
        std::memcpy(&v, y, sizeof v);
        const Mask less = v < u;
        const Columns lower = less ? v : u, higher = less ? u : v;
        std::memcpy(x, &lower, sizeof lower);
        std::memcpy(y, &higher, sizeof higher);
#else
        for (int l = 0; l < Lanes; ++l) {
            const float u = x[l], v = y[l];
            x[l] = v < u ? v : u;
            y[l] = v < u ? u : v;
        }
#endif
    }
}

} // namespace function
