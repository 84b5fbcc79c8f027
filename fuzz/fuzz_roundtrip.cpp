// Reads arbitrary bytes as a data file, writes the project and reads it back. Whatever the
// reader returns must be written without error, the written file must read back without a
// message, and writing that project again must give the same file and the same project.
#include "model/tdatafilereader.h"
#include "model/tdatafilewriter.h"
#include "model/tprogramdata.h"
#include "model/tprojectjson.h"
#include "model/tprojectsession.h"
#include "terrors.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tremola;

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &detail)
{
    std::fprintf(stderr, "%s\n%s\n", what, detail.constData());
    std::abort();
}

// Reads `bytes` into a fresh project of the session; returns the reader's message.
QString read(TProjectSession &session, const QByteArray &bytes)
{
    session.NewProject();
    return TDataFileReader(session.Project()).ReadBytes(bytes);
}

QByteArray write(TProjectSession &session)
{
    try {
        TDataFileWriter writer(session.Project());
        QByteArray text = writer.DataFileText();
        writer.GeometryFileText();
        return text;
    } catch (const ETremolaError &error) {
        fail("the writer refused a project its reader returned:", error.Message.toUtf8());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TProjectSession session;
    read(session, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QByteArray first = write(session);

    const QString message = read(session, first);
    if (!message.isEmpty())
        fail("the reader refused what the writer wrote:", message.toUtf8() + "\n" + first);
    const QByteArray project = TProjectJson::ToJson(session.Project());
    const QByteArray second = write(session);
    if (second != first)
        fail("writing the project read back gave another file:", first + "\n---\n" + second);

    read(session, second);
    if (TProjectJson::ToJson(session.Project()) != project)
        fail("reading the same file twice gave another project:", second);
    return 0;
}
