/*
 * Turns a project into JSON text. ToJson passes each scalar field to ObjectWriter, which collects
 * "name": value pairs in the order they are added, and finish closes the object. Each table then
 * goes out through TableRows, which asks cellJson for every cell. cellJson calls TableRows again
 * for a sub-table, so nested tables become nested arrays. All text passes through jsonString and
 * every real through jsonReal, so escaping and non-finite handling are the same everywhere.
 */
#include "model/tprojectjson.h"

#include "entry/numberformat.h"
#include "model/tprogramdata.h"
#include "model/tprojectsession.h"
#include "tables/tcolumn.h"
#include "tables/tgridtable.h"

#include <cmath>

namespace tremola {

namespace {

// Works one UTF-16 code unit at a time. Quote, backslash, LF, CR and tab get their two-character
// escapes. A surrogate pair is copied as two units, and toUtf8 encodes the pair together.
QByteArray jsonString(const QString &text)
{
    // JSON string escaping; other text stays as it is and goes out as UTF-8.
    QString quoted;
    // Room for the text and its two quotes; escapes can still make the string grow past this.
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('"');
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"':
            quoted += QLatin1String("\\\"");
            break;
        case '\\':
            quoted += QLatin1String("\\\\");
            break;
        case '\n':
            quoted += QLatin1String("\\n");
            break;
        case '\r':
            quoted += QLatin1String("\\r");
            break;
        case '\t':
            quoted += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                quoted += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    quoted += QLatin1Char('"');
    return quoted.toUtf8();
}

// JSON has no literal for NaN or infinity, so a non-finite value is written as null and the output
// stays parseable.
QByteArray jsonReal(long double value)
{
    if (!std::isfinite(value))
        return "null";
    // The G18 text contains only ASCII characters, so converting it to Latin-1 loses nothing.
    return NumberFormat::G18(value).toLatin1();
}

// Builds the text of one JSON object. An empty m_text means no field has been written yet, so the
// first add opens the object with "{\n" and each later add puts ",\n" first. Each pair goes on its
// own line, indented two spaces.
class ObjectWriter
{
public:
    void add(const char *name, const QByteArray &value)
    {
        m_text += m_text.isEmpty() ? "{\n" : ",\n";
        m_text += "  ";
        m_text += jsonString(QLatin1String(name));
        m_text += ": ";
        m_text += value;
    }
    // The argument's C++ type picks the overload, so int fields come out as integers, bool fields
    // as true or false, and reals through jsonReal.
    void add(const char *name, long double value) { add(name, jsonReal(value)); }
    void add(const char *name, int value) { add(name, QByteArray::number(value)); }
    void add(const char *name, bool value) { add(name, QByteArray(value ? "true" : "false")); }
    void add(const char *name, const QString &value) { add(name, jsonString(value)); }
    QByteArray finish() { return m_text + "\n}\n"; }

private:
    QByteArray m_text;
};

// Float cells go out as quoted strings holding the cell's own text, not as JSON numbers. Enum and
// int cells go out as integers. A table cell with no sub-table, or a kind the switch does not
// list, gives null.
QByteArray cellJson(const TColumn &column, int row)
{
    switch (column.KindId()) {
    case TColumn::FloatKind:
    case TColumn::StringKind:
        return jsonString(column.GetAsText(row));
    case TColumn::EnumKind:
    case TColumn::IntKind:
        return QByteArray::number(column.GetAsInteger(row));
    case TColumn::TableKind:
        if (const TGridTable *sub = column.GetAsTable(row))
            return TProjectJson::TableRows(*sub);
        return "null";
    }
    return "null";
}

} // namespace

// Writes an array of rows, each row an array of its cells in column order. For example, two rows
// of two columns give [[a, b], [c, d]], and a table with no rows gives []. The ", [" separator
// goes before every row except the first.
QByteArray TProjectJson::TableRows(const TGridTable &table)
{
    QByteArray text = "[";
    for (int row = 0; row < table.RowCount(); ++row) {
        text += row == 0 ? "[" : ", [";
        for (int col = 0; col < table.ColumnCount(); ++col) {
            if (col > 0)
                text += ", ";
            text += cellJson(table.Column(col), row);
        }
        text += "]";
    }
    return text + "]";
}

// Keys appear in this fixed order, and all scalar fields come before any table.
QByteArray TProjectJson::ToJson(const TProgramData &p)
{
    ObjectWriter w;
    w.add("UnitSystem", p.UnitSystem);
    w.add("FileName", p.FileName);
    w.add("ViewFileName", p.ViewFileName);
    w.add("Title", p.Title);
    w.add("FoundationType", p.FoundationType);
    w.add("FoundationCode", p.FoundationCode);
    w.add("CircularShape", p.CircularShape);
    w.add("LoadingType", p.LoadingType);
    w.add("LoadingName", p.LoadingName);
    w.add("Quadratic", p.Quadratic);
    w.add("GenerateMatrix", p.GenerateMatrix);
    w.add("PileHeadFixed", p.PileHeadFixed);
    w.add("EndBearing", p.EndBearing);
    w.add("PileInteraction", p.PileInteraction);
    w.add("PileHeadText", p.PileHeadText);
    w.add("PileTipText", p.PileTipText);
    w.add("InteractionText", p.InteractionText);
    w.add("Radius", p.Radius);
    w.add("LengthX", p.LengthX);
    w.add("WidthY", p.WidthY);
    w.add("CGOffsetX", p.CGOffsetX);
    w.add("CGOffsetY", p.CGOffsetY);
    w.add("CGHeight", p.CGHeight);
    w.add("FoundationDepth", p.FoundationDepth);
    w.add("BedrockDepth", p.BedrockDepth);
    w.add("Mass", p.Mass);
    w.add("InertiaXX", p.InertiaXX);
    w.add("InertiaYY", p.InertiaYY);
    w.add("InertiaZZ", p.InertiaZZ);
    w.add("InertiaXY", p.InertiaXY);
    w.add("InertiaXZ", p.InertiaXZ);
    w.add("InertiaYZ", p.InertiaYZ);
    w.add("LocalCGX", p.LocalCGX);
    w.add("LocalCGY", p.LocalCGY);
    w.add("LocalCGZ", p.LocalCGZ);
    w.add("LocalCBX", p.LocalCBX);
    w.add("LocalCBY", p.LocalCBY);
    w.add("LocalCBZ", p.LocalCBZ);
    w.add("CBOffsetX", p.CBOffsetX);
    w.add("CBOffsetY", p.CBOffsetY);
    w.add("CBOffsetZ", p.CBOffsetZ);
    w.add("PileLength", p.PileLength);
    w.add("PileUnitWeight", p.PileUnitWeight);
    w.add("PileElasticModulus", p.PileElasticModulus);
    w.add("PilePoisson", p.PilePoisson);
    w.add("PileDamping", p.PileDamping);
    w.add("ShearRigidityCoefficient", p.ShearRigidityCoefficient);
    w.add("StaticLoad", p.StaticLoad);
    w.add("TipShearWaveVelocity", p.TipShearWaveVelocity);
    w.add("TipUnitWeight", p.TipUnitWeight);
    w.add("TipPoisson", p.TipPoisson);
    w.add("TipDamping", p.TipDamping);
    w.add("MaxFrequency", p.MaxFrequency);
    w.add("MinFrequency", p.MinFrequency);
    w.add("FrequencyStep", p.FrequencyStep);
    w.add("ForceX", p.ForceX);
    w.add("ForceY", p.ForceY);
    w.add("ForceZ", p.ForceZ);
    w.add("MomentX", p.MomentX);
    w.add("MomentY", p.MomentY);
    w.add("MomentZ", p.MomentZ);
    w.add("LoadPointX", p.LoadPointX);
    w.add("LoadPointY", p.LoadPointY);
    w.add("LoadPointZ", p.LoadPointZ);
    w.add("PointCount", p.PointCount);
    w.add("TimeInterval", p.TimeInterval);
    w.add("LoadTypeCount", p.LoadTypeCount);
    w.add("RandomMaxFrequency", p.RandomMaxFrequency);
    w.add("RandomMinFrequency", p.RandomMinFrequency);
    w.add("ObservationPeriod", p.ObservationPeriod);
    w.add("MassRowCount", p.MassRowCount);
    w.add("ViewDepth", p.ViewDepth);
    w.add("HasBatteredPiles", p.HasBatteredPiles);
    w.add("HasSideCapSoil", p.HasSideCapSoil);
    w.add("WeakZoneRows", p.WeakZoneRows);
    // Each table is keyed by its objectName. The names defined in the session are Latin-1, so
    // toLatin1 keeps them as they are.
    for (const TGridTable *table : p.Session().Tables())
        w.add(table->objectName().toLatin1().constData(), TableRows(*table));
    return w.finish();
}

} // namespace tremola
