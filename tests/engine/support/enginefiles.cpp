#include "enginefiles.h"

#include <QFile>

trem3::TEngineRun::Paths WriteDataFile(const QString &base, const QByteArray &dataFile)
{
    trem3::TEngineRun::Paths p;
    p.data = base + QStringLiteral(".dnd");
    p.report = base + QStringLiteral(".dno");
    p.plot = base + QStringLiteral(".dnp");
    p.notes = base + QStringLiteral(".dnr");
    p.complex = base + QStringLiteral(".dnc");
    QFile f(p.data);
    if (f.open(QIODevice::WriteOnly))
        f.write(dataFile);
    return p;
}

QByteArray ReadWholeFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
