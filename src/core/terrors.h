#pragma once

#include <QString>

#include <exception>

namespace tremola {

// Errors carry the message the program shows to the user. The classes mirror the kinds of
// failure the callers tell apart: entry errors are shown by the control that took the entry,
// input/output errors by whoever read or wrote the file, the rest by the default error display.
class ETremolaError : public std::exception
{
public:
    explicit ETremolaError(QString message) : Message(std::move(message)), Utf8(Message.toUtf8()) {}
    const char *what() const noexcept override { return Utf8.constData(); }

    QString Message;

private:
    QByteArray Utf8;
};

// A typed entry that could not be turned into a value ("Entry could not be evaluated:" ...).
class EAssignError : public ETremolaError
{
public:
    using ETremolaError::ETremolaError;
};

// A division by zero, an overflow or a function outside its domain while evaluating an entry.
class EArithError : public ETremolaError
{
public:
    using ETremolaError::ETremolaError;
};

// Reading or writing a file failed, or a file's contents are not what the reader expects.
class EInOutError : public ETremolaError
{
public:
    using ETremolaError::ETremolaError;
};

// An index outside a list: a table cell beyond the table, a line beyond the end of a file.
class EListError : public ETremolaError
{
public:
    using ETremolaError::ETremolaError;
};

// A cell asked for a value of a kind its column does not hold ("Data of wrong type").
class EInvalidCast : public ETremolaError
{
public:
    using ETremolaError::ETremolaError;
};

// A stored column definition that cannot be read, or a table setting out of range.
class EGridError : public ETremolaError
{
public:
    using ETremolaError::ETremolaError;
};

} // namespace tremola
