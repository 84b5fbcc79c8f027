// Feeds arbitrary bytes to the word reader and to the data file reader. Every input must end in
// a project whose tables hold at least their MinRows rows; the word reader may only raise its
// input/output and list errors.
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "model/twordreader.h"
#include "tables/tgridtable.h"
#include "terrors.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

using namespace tremola;

namespace {

// Hands out words, numbers and lines in a pattern chosen by the first byte, until the end.
void walkWords(const QByteArray &bytes)
{
    TWordReader reader = TWordReader::FromBytes(bytes);
    const unsigned pattern = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
    for (int step = 0; step <= bytes.size() + 2; ++step) {
        try {
            switch ((pattern >> (step % 4 * 2)) & 3) {
            case 0:
                reader.ReadFloat();
                break;
            case 1:
                reader.ReadInteger();
                break;
            case 2:
                reader.NextWord();
                break;
            default:
                reader.ReadLine();
                break;
            }
        } catch (const EInOutError &error) {
            if (error.Message.startsWith(QLatin1String("This file either")))
                return;
        } catch (const EListError &) {
            return;
        }
    }
}

QString scratchFile()
{
    return QDir::temp().filePath(QStringLiteral("fuzz-datafile-%1.dnd").arg(getpid()));
}

void readProject(const QByteArray &bytes)
{
    static TProjectSession session;
    static const QString fileName = scratchFile();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(bytes);
    file.close();
    QString error;
    const auto project = TProgramData::CreateFromFile(session, fileName, &error);
    for (const TGridTable *table : session.Tables()) {
        if (table->RowCount() < table->MinRows())
            std::abort();
    }
    if (session.IsModified())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    walkWords(bytes);
    readProject(bytes);
    return 0;
}
