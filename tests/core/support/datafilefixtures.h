#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>

namespace tremola::test {

// Lines joined with CR LF, each line ending with one.
QByteArray DataFile(std::initializer_list<const char *> lines);
QByteArray DataFile(const QList<QByteArray> &lines);
// The lines of a data file's text, without their CR LF ends.
QList<QByteArray> DataFileLines(const QByteArray &text);

// The Sci23 form of zero, and three of them on a line as the writer puts them.
extern const char *const Zero23;
extern const char *const ZeroLine23;

// Data files as the program writes them, one per foundation system and loading kind. Reading
// one and writing it again gives the same text.
struct Fixture
{
    const char *name;
    QByteArray text;
};
QList<Fixture> WrittenDataFiles();

} // namespace tremola::test
