#include "tables/tcellselectionmodel.h"

namespace tremola {

TCellSelectionModel::TCellSelectionModel(QAbstractItemModel *model, QObject *parent)
    : QItemSelectionModel(model, parent)
{}

void TCellSelectionModel::setCurrentIndex(const QModelIndex &index,
                                          QItemSelectionModel::SelectionFlags command)
{
    if (m_check && index != currentIndex() && !m_check(index))
        return;
    QItemSelectionModel::setCurrentIndex(index, command);
}

} // namespace tremola
