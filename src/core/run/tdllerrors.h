#pragma once

#include "terrors.h"

namespace tremola {

// Failures of the run-time library loader. The message is the one the user is shown; Detail
// keeps the system loader's own explanation (which file, which symbol) for the run notes and
// the command line.
class EDLLError : public ETremolaError
{
public:
    explicit EDLLError(QString message, QString detail = {})
        : ETremolaError(std::move(message)), Detail(std::move(detail))
    {}

    QString Detail;
};

// The library was found but could not be loaded or initialised.
class EInitError : public EDLLError
{
public:
    explicit EInitError(QString detail = {})
        : EDLLError(QStringLiteral("Library failed to properly initialize"), std::move(detail))
    {}
};

// The library file, or a library it needs, was not found.
class EFileNotFoundError : public EDLLError
{
public:
    explicit EFileNotFoundError(QString detail = {})
        : EDLLError(QStringLiteral("Library could not be located"), std::move(detail))
    {}
};

// An entry point was asked for while the library is not loaded.
class EDLLNotOpenError : public EDLLError
{
public:
    EDLLNotOpenError() : EDLLError(QStringLiteral("Library is not open")) {}
};

} // namespace tremola
