#pragma once

#include <QString>

namespace tremola {

// Words and factors the data file's writer and reader share.
class TDataFileFormat
{
public:
    static inline const QString HalfSpace = QStringLiteral("HALF-SPACE");
    static inline const QString Stratum = QStringLiteral("STRATUM");
    static inline const QString Pile = QStringLiteral("PILE");
    static inline const QString MultiLayer = QStringLiteral("MULTILAYER");

    // Harmonic frequencies are stored as circular frequencies with this factor (not 2 pi).
    static constexpr long double FrequencyFactor = 6.28L;

    // The largest number of points of one load history or spectrum. Every history of a project
    // holds this many values in memory and in the file (ten million values are about 30 MB of
    // text per history); the reader, the writer and the entry fields refuse larger counts.
    static constexpr int MaxPointCount = 10000000;
};

} // namespace tremola
