#pragma once

#include "tables/tenumcolumn.h"
#include "tables/tfloatcolumn.h"
#include "tables/tgridtable.h"
#include "tables/tintcolumn.h"
#include "tables/tstringcolumn.h"
#include "tables/ttablecolumn.h"

#include <QList>
#include <QStringList>

// Builders for the tables the core tests work on.
namespace fixtures {

tremola::TFloatColumn &addFloat(tremola::TGridTable &table, const QStringList &headers,
                                const QString &units = QString(), long double defaultValue = 0);
tremola::TEnumColumn &addEnum(tremola::TGridTable &table, const QStringList &items);
tremola::TIntColumn &addInt(tremola::TGridTable &table, int minValue, int maxValue,
                            int defaultValue = 0);
tremola::TStringColumn &addString(tremola::TGridTable &table, const QString &defaultValue);
// A table column with one template per entry; nullptr stands for no template.
tremola::TTableColumn &addTableColumn(tremola::TGridTable &table,
                                      const QList<const tremola::TGridTable *> &templates);

// A template like the program's load history: caption "Load Amplitude", one float column
// "Load Amplitude" in force units.
void makeLoadTemplate(tremola::TGridTable &table);

// A table whose first column is an enumeration of three items and whose second column makes
// sub-tables from the templates given per item.
void makeLoadTable(tremola::TGridTable &table,
                   const QList<const tremola::TGridTable *> &templatesPerItem);

} // namespace fixtures
