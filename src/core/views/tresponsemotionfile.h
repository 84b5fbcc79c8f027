#pragma once

#include "views/tscene3d.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <complex>

namespace tremola {

// The complex response of the foundation's centre of gravity the engine writes beside the plot
// file for harmonic loading (".dnc"): one line per frequency, the frequency in Hz, then the
// real and imaginary parts of ux, uy, uz (project lengths) and thx, thy, thz (radians), with
// x and y horizontal and z up. Empty lines and lines beginning with '#' are skipped. Any other
// fault raises EInOutError naming the file and the line.
class TResponseMotionFile
{
public:
    struct Row
    {
        double Frequency = 0;
        std::array<std::complex<double>, 6> Response{};
    };

    static TResponseMotionFile ReadFile(const QString &fileName);
    static TResponseMotionFile ReadBytes(const QByteArray &contents, const QString &fileName);

    // The factor that makes the largest motion of any row move a point at `size` from the
    // centre by `share` of `size`; 0 when nothing moves.
    double Exaggeration(double size, double share = 0.05) const;
    // The motion of row `row` at phase angle `phase` (radians), multiplied by `factor`, about
    // `centre`: the real part of the response times e^(i phase).
    TRigidMotion MotionAt(int row, double phase, double factor, const TVec3 &centre) const;

    QList<Row> Rows;
};

} // namespace tremola
