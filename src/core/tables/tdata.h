#pragma once

#include <QString>

class QObject;

namespace tremola {

class TColumn;
class TGridTable;

// Handle of one table cell. It keeps its row index, which its column renumbers when rows are
// inserted or deleted above it, so a handle follows its row and every access is constant time.
class TData
{
public:
    TData(TColumn &column, int row) : m_column(&column), m_row(row) {}

    TColumn &Column() const { return *m_column; }
    int Row() const { return m_row; }

    TGridTable *AsTable() const;
    QObject *AsObject() const;
    long double AsFloat() const;
    int AsInteger() const;
    QString AsText() const;
    void SetAsFloat(long double value);
    void SetAsInteger(int value);
    // Typed text: evaluated and checked per column kind; raises EAssignError when rejected.
    void SetAsText(const QString &text);

private:
    friend class TColumn;
    TColumn *m_column;
    int m_row;
};

} // namespace tremola
