#include "views/tresponsemotionfile.h"

#include "entry/numberformat.h"
#include "terrors.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tremola {

TResponseMotionFile TResponseMotionFile::ReadFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open the response file \"%1\": %2.")
                              .arg(fileName, file.errorString()));
    return ReadBytes(file.readAll(), fileName);
}

TResponseMotionFile TResponseMotionFile::ReadBytes(const QByteArray &contents,
                                                   const QString &fileName)
{
    TResponseMotionFile result;
    const QStringList lines = QString::fromUtf8(contents).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fail = [&](const QString &what) {
            throw EInOutError(QStringLiteral("Response file \"%1\", line %2: %3")
                                  .arg(fileName)
                                  .arg(i + 1)
                                  .arg(what));
        };
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() != 13)
            fail(QStringLiteral("13 numbers expected (frequency, then real and imaginary parts "
                                "of six motions), found %1.")
                     .arg(words.size()));
        double values[13];
        for (int w = 0; w < 13; ++w) {
            long double value = 0;
            if (!NumberFormat::ParseFloat(QStringView(words.at(w)), value) ||
                !std::isfinite(double(value)))
                fail(QStringLiteral("\"%1\" is not a number.").arg(words.at(w)));
            values[w] = double(value);
        }
        Row row;
        row.Frequency = values[0];
        if (row.Frequency < 0)
            fail(QStringLiteral("the frequency must not be negative."));
        for (int c = 0; c < 6; ++c)
            row.Response[c] = {values[1 + 2 * c], values[2 + 2 * c]};
        result.Rows.append(row);
    }
    return result;
}

double TResponseMotionFile::Exaggeration(double size, double share) const
{
    double largest = 0;
    for (const Row &row : Rows) {
        const double u = std::sqrt(std::norm(row.Response[0]) + std::norm(row.Response[1]) +
                                   std::norm(row.Response[2]));
        const double theta = std::sqrt(std::norm(row.Response[3]) + std::norm(row.Response[4]) +
                                       std::norm(row.Response[5]));
        largest = std::max(largest, u + theta * size);
    }
    return largest > 0 ? share * size / largest : 0;
}

TRigidMotion TResponseMotionFile::MotionAt(int row, double phase, double factor,
                                           const TVec3 &centre) const
{
    const std::complex<double> turn = std::polar(factor, phase);
    const auto &r = Rows.at(row).Response;
    TRigidMotion motion;
    motion.Translation = {(r[0] * turn).real(), (r[1] * turn).real(), (r[2] * turn).real()};
    motion.Rotation = {(r[3] * turn).real(), (r[4] * turn).real(), (r[5] * turn).real()};
    motion.Centre = centre;
    return motion;
}

} // namespace tremola
