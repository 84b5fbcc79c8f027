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
};

} // namespace tremola
