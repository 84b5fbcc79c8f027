#include "plots/tamplitudetransfer.h"

#include "entry/numberformat.h"
#include "plots/tcomplexresponsefile.h"
#include "plots/tplotdefinitions.h"

namespace tremola {

namespace {

constexpr long double FeetToMetres = 0.3048L;

QString LengthUnit(int displayUnits)
{
    return displayUnits == 1 ? QStringLiteral("ft") : QStringLiteral("m");
}

} // namespace

TResponseAtCG TAmplitudeTransfer::Response(const TPlotDefinitions &plots,
                                           const QString &complexFile)
{
    TResponseAtCG response;
    const TGraphPlot &translation = plots.pltDxyzR();
    const TGraphPlot &rotation = plots.pltMxyzR();
    const int n = translation.PointsPerLine();
    const auto curveY = [n](const TGraphPlot &plot, int curve) {
        std::vector<long double> y(size_t(n), 0);
        if (curve < plot.LineCount()) {
            const auto &points = plot.Line(curve).Points;
            for (size_t i = 0; i < y.size() && i < points.size(); ++i)
                y[i] = points[i].Y;
        }
        return y;
    };
    if (n > 0) {
        for (const TFloatPoint &point : translation.Line(0).Points)
            response.Frequency.push_back(point.X);
    }
    for (int c = 0; c < 3; ++c) {
        response.Translation[size_t(c)] = curveY(translation, c);
        response.Rotation[size_t(c)] = curveY(rotation, c);
    }
    if (auto complex = TComplexResponseFile::Read(complexFile, response.Frequency))
        response.Complex = std::move(*complex);
    return response;
}

long double TAmplitudeTransfer::UnitFactor(int projectUnits, int displayUnits)
{
    if (displayUnits == projectUnits)
        return 1;
    if (displayUnits == 2 && projectUnits == 1)
        return FeetToMetres;
    if (displayUnits == 1 && projectUnits == 2)
        return 1 / FeetToMetres;
    return 1;
}

TAmplitudeSeries TAmplitudeTransfer::Recalculate(const TResponseAtCG &response, int projectUnits,
                                                 int displayUnits, const TPoint &centreOfGravity,
                                                 const TPoint &point, TAmplitudeType type)
{
    const long double f = UnitFactor(projectUnits, displayUnits);
    const long double rx = point.X - centreOfGravity.X * f;
    const long double ry = point.Y - centreOfGravity.Y * f;
    const long double rz = point.Z - centreOfGravity.Z * f;

    TAmplitudeSeries series;
    series.Frequency = response.Frequency;
    series.Exact = type == TAmplitudeType::Displacement && response.HasPhases();
    const int n = response.PointCount();
    for (auto &amplitude : series.Amplitude)
        amplitude.resize(size_t(n));

    for (int i = 0; i < n; ++i) {
        const size_t k = size_t(i);
        if (type == TAmplitudeType::Rotation) {
            for (int c = 0; c < 3; ++c)
                series.Amplitude[size_t(c)][k] = response.Rotation[size_t(c)][k];
            continue;
        }
        if (series.Exact) {
            // A rigid rotation moves the point by theta x r; the components add with their
            // phases, so the amplitude of each is the modulus of the complex sum.
            const auto &u = response.Complex[k];
            const std::complex<long double> ux = u[0] * f + (u[4] * rz - u[5] * ry);
            const std::complex<long double> uy = u[1] * f + (u[5] * rx - u[3] * rz);
            const std::complex<long double> uz = u[2] * f + (u[3] * ry - u[4] * rx);
            series.Amplitude[0][k] = std::abs(ux);
            series.Amplitude[1][k] = std::abs(uy);
            series.Amplitude[2][k] = std::abs(uz);
            continue;
        }
        const long double dx = response.Translation[0][k], dy = response.Translation[1][k],
                          dz = response.Translation[2][k];
        const long double tx = response.Rotation[0][k], ty = response.Rotation[1][k],
                          tz = response.Rotation[2][k];
        series.Amplitude[0][k] = dx * f + ry * tz - rz * ty;
        series.Amplitude[1][k] = dy * f + rz * tx - rx * tz;
        series.Amplitude[2][k] = dz * f + rx * ty - ry * tx;
    }
    return series;
}

QString TAmplitudeTransfer::AxisTitle(TAmplitudeType type, int displayUnits)
{
    if (type == TAmplitudeType::Rotation)
        return QStringLiteral("Rotational Amplitude (rad)");
    return QStringLiteral("Translational Amplitude (") + LengthUnit(displayUnits) +
           QLatin1Char(')');
}

QByteArray TAmplitudeTransfer::ExportText(const TAmplitudeSeries &series, const TPoint &point,
                                          int displayUnits, const QString &columns,
                                          const QString &valueUnit)
{
    const QString unit = LengthUnit(displayUnits);
    const QString values = valueUnit.isEmpty() ? unit : valueUnit;
    QString text = QStringLiteral("Reference Point\n");
    text += QStringLiteral("X= ") + NumberFormat::G18(point.X) + QLatin1Char(' ') + unit +
            QStringLiteral(", Y= ") + NumberFormat::G18(point.Y) + QLatin1Char(' ') + unit +
            QStringLiteral(", Z= ") + NumberFormat::G18(point.Z) + QLatin1Char(' ') + unit +
            QStringLiteral("\n");
    text += QStringLiteral("n,Frequency,%1_x,%1_y,%1_z\n").arg(columns);
    text += QStringLiteral(",Hz,") + values + QLatin1Char(',') + values + QLatin1Char(',') +
            values + QStringLiteral("\n");
    for (size_t i = 0; i < series.Frequency.size(); ++i) {
        text +=
            QString::number(i + 1) + QLatin1Char(',') + NumberFormat::Sci23(series.Frequency[i]);
        for (const auto &amplitude : series.Amplitude)
            text += QLatin1Char(',') + NumberFormat::Sci23(amplitude[i]);
        text += QStringLiteral("\n");
    }
    return text.toUtf8();
}

} // namespace tremola
