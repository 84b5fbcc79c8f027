#pragma once

#include <QString>
#include <QStringList>

namespace trem3 {

// What the run notes (".dnr") say: every modelling choice and every warning, each once, in the
// order they were first made.
class TRunNotes
{
public:
    void Choice(const QString &text);
    void Warning(const QString &text);
    // Adds the choices and warnings of `other` that are not here yet, in their order.
    void Append(const TRunNotes &other);

    const QStringList &Choices() const { return m_choices; }
    const QStringList &Warnings() const { return m_warnings; }

private:
    QStringList m_choices;
    QStringList m_warnings;
};

} // namespace trem3
