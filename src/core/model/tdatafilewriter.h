#pragma once

#include <QByteArray>
#include <QString>

namespace tremola {

class TGridTable;
class TProgramData;
class TProjectSession;

// Writes a project as its keyword data file (".dnd", also the analysis engine's input) and the
// geometry file for the 3D viewer (".dnt"). Lines end with CR LF; numbers use '.' as decimal
// separator. Writing sets the project's sticky flags (HasBatteredPiles, HasSideCapSoil,
// WeakZoneRows), MassRowCount and ViewDepth as the data calls for them.
class TDataFileWriter
{
public:
    explicit TDataFileWriter(TProgramData &data);

    // The data file's text. Raises EInOutError when the tables do not hold what the file needs.
    QByteArray DataFileText();
    // The geometry file's text.
    QByteArray GeometryFileText();

    // Writes FileName and the geometry file beside it; neither previous file is replaced unless
    // both were written completely. Raises EInOutError naming the file that failed and why.
    // Sets ViewFileName.
    void Save();

    // The data file's path with its extension replaced by (or extended with) `extension`.
    static QString ChangeExtension(const QString &fileName, const QString &extension);

private:
    void WriteHead(QByteArray &out);
    void WritePiles(QByteArray &out);
    void WriteConstants(QByteArray &out);
    void WriteElements(QByteArray &out);
    void WritePileOptions(QByteArray &out);
    void WriteSoil(QByteArray &out);
    void WriteSideCapSoil(QByteArray &out);
    void WriteLoading(QByteArray &out);
    void WriteLoadHistories(QByteArray &out, const TGridTable &table, bool repeatItem);
    void WriteMass(QByteArray &out);

    TProgramData &m_data;
    const TProjectSession &m_session;
};

} // namespace tremola
