#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace tremola {

// What the verdict takes from the engine's output text (".dno"): the natural frequencies of
// the undamped system and the static stiffness at the base centre, from the section "NATURAL
// FREQUENCIES OF THE UNDAMPED SYSTEM".
struct TEngineReport
{
    // Mode by mode, in Hz; empty when the report has none (static stiffness not positive
    // definite, an error report).
    std::vector<long double> NaturalHz;
    // Kxx, Kyy, Kww, Kppx, Kppy, Kzt, Kxp, Kyp in the report's units; valid when HasStiffness.
    std::array<long double, 8> StaticStiffness{};
    bool HasStiffness = false;

    static TEngineReport Parse(const QByteArray &text);
    // Empty when the file cannot be read.
    static TEngineReport Read(const QString &fileName);
};

} // namespace tremola
