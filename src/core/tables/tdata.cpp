#include "tables/tdata.h"

#include "tables/tcolumn.h"

namespace tremola {

TGridTable *TData::AsTable() const
{
    return m_column->GetAsTable(m_row);
}

QObject *TData::AsObject() const
{
    return m_column->GetAsObject(m_row);
}

long double TData::AsFloat() const
{
    return m_column->GetAsFloat(m_row);
}

int TData::AsInteger() const
{
    return m_column->GetAsInteger(m_row);
}

QString TData::AsText() const
{
    return m_column->GetAsText(m_row);
}

void TData::SetAsFloat(long double value)
{
    m_column->SetAsFloat(m_row, value);
}

void TData::SetAsInteger(int value)
{
    m_column->SetAsInteger(m_row, value);
}

void TData::SetAsText(const QString &text)
{
    m_column->SetAsText(m_row, text);
}

} // namespace tremola
