#include "tablefixtures.h"

using namespace tremola;

namespace fixtures {

TFloatColumn &addFloat(TGridTable &table, const QStringList &headers, const QString &units,
                       long double defaultValue)
{
    auto column = std::make_unique<TFloatColumn>(table);
    column->Headers = headers;
    column->UnitsText = units;
    column->Default = defaultValue;
    TFloatColumn &result = *column;
    table.AddColumn(std::move(column));
    return result;
}

TEnumColumn &addEnum(TGridTable &table, const QStringList &items)
{
    auto column = std::make_unique<TEnumColumn>(table);
    column->Headers = {QStringLiteral("Load type")};
    column->SetItems(items);
    TEnumColumn &result = *column;
    table.AddColumn(std::move(column));
    return result;
}

TIntColumn &addInt(TGridTable &table, int minValue, int maxValue, int defaultValue)
{
    auto column = std::make_unique<TIntColumn>(table);
    column->Headers = {QStringLiteral("Count")};
    column->MinValue = minValue;
    column->MaxValue = maxValue;
    column->Default = defaultValue;
    TIntColumn &result = *column;
    table.AddColumn(std::move(column));
    return result;
}

TStringColumn &addString(TGridTable &table, const QString &defaultValue)
{
    auto column = std::make_unique<TStringColumn>(table);
    column->Headers = {QStringLiteral("Name")};
    column->Default = defaultValue;
    TStringColumn &result = *column;
    table.AddColumn(std::move(column));
    return result;
}

TTableColumn &addTableColumn(TGridTable &table, const QList<const TGridTable *> &templates)
{
    auto column = std::make_unique<TTableColumn>(table);
    column->Headers = {QStringLiteral("Load amplitude")};
    for (const TGridTable *templ : templates)
        column->Templates.AddIdentifier(templ ? templ->Identifier() : -1);
    TTableColumn &result = *column;
    table.AddColumn(std::move(column));
    return result;
}

void makeLoadTemplate(TGridTable &table)
{
    table.Caption = QStringLiteral("Load Amplitude");
    table.TopLeft = QStringLiteral("Number");
    addFloat(table, {QStringLiteral("Load Amplitude")}, QStringLiteral("F"));
}

void makeLoadTable(TGridTable &table, const QList<const TGridTable *> &templatesPerItem)
{
    table.Caption = QStringLiteral("Transient Loading Data");
    addEnum(table, {QStringLiteral("Force in X-direction"), QStringLiteral("Force in Y-direction"),
                    QStringLiteral("Force in Z-direction")});
    addTableColumn(table, templatesPerItem);
}

} // namespace fixtures
