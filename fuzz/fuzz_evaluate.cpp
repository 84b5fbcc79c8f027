#include "entry/evaluator.h"
#include "terrors.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// Every entry ends in a value, an entry error or an arithmetic error; anything else escapes and
// is reported as a crash.
void evaluate(const QString &text)
{
    try {
        tremola::Evaluator::Evaluate(text);
    } catch (const tremola::EAssignError &) {
    } catch (const tremola::EArithError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    const auto length = qsizetype(size);
    const QString latin1 = QString::fromLatin1(bytes, length);
    const QString utf8 = QString::fromUtf8(bytes, length);
    evaluate(latin1);
    if (utf8 != latin1)
        evaluate(utf8);
    return 0;
}
