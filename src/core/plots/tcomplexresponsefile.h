#pragma once

#include <QString>

#include <array>
#include <complex>
#include <optional>
#include <vector>

namespace tremola {

// The complex response at the centre of gravity that the engine writes for harmonic loading
// beside the plot file ("<base>.dnc"): one line per frequency, the frequency in Hz followed by
// the real and imaginary parts of ux, uy, uz, thx, thy, thz (project lengths and rad, x and y
// horizontal, z up). Lines that begin with '#' are comments.
class TComplexResponseFile
{
public:
    using TResponse = std::array<std::complex<long double>, 6>;

    // The response per frequency when the file exists, reads completely and holds exactly the
    // frequencies `frequencies` (Hz, in order, to 1e-5 relative); otherwise nothing, so that the
    // caller falls back to amplitudes without phases.
    static std::optional<std::vector<TResponse>> Read(const QString &fileName,
                                                      const std::vector<long double> &frequencies);
};

} // namespace tremola
