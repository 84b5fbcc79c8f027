#include "tables/ttableform.h"

#include "shell/tprompter.h"
#include "tables/tcelldelegate.h"
#include "tables/tcellselectionmodel.h"
#include "tables/tcolumn.h"
#include "tables/tgridtablemodel.h"
#include "tables/tgridview.h"
#include "tables/ttablecolumn.h"
#include "terrors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace tremola {

namespace {

// Rows shown at most when a window opens or grows by its buttons.
constexpr int MostShownRows = 10;
// Room around the cells of the grid, frame included.
constexpr int CellAreaPadding = 5;

constexpr Qt::WindowFlags EditorWindowFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                              Qt::WindowMinimizeButtonHint |
                                              Qt::WindowCloseButtonHint;

QString commentText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// One way of sizing the window while it is resized: its frame size, the first column and row
// scrolled in, and how many columns and rows it is sized to show.
struct SnapCandidate
{
    int width = 0;
    int height = 0;
    int firstColumn = 0;
    int firstRow = 0;
    int shownCols = 0;
    int shownRows = 0;
};

} // namespace

TTableForm::TTableForm(TGridTable &table, bool modal, TPrompter *prompter, QMdiArea *mdiArea)
    : m_table(&table), m_prompter(prompter), m_mdiArea(mdiArea), m_modal(modal),
      m_model(new TGridTableModel(table, this)), m_grid(new TGridView(this)),
      m_btnAdd(new QPushButton(QStringLiteral("&Add Row"), this)),
      m_btnIns(new QPushButton(QStringLiteral("&Insert Row"), this)),
      m_btnDel(new QPushButton(QStringLiteral("&Delete Row"), this)),
      m_lblComments(new QLabel(this)), m_imgHelp(new QLabel(this))
{
    setObjectName(QStringLiteral("TableForm"));
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_btnAdd->setObjectName(QStringLiteral("BtnAdd"));
    m_btnIns->setObjectName(QStringLiteral("BtnIns"));
    m_btnDel->setObjectName(QStringLiteral("BtnDel"));
    m_lblComments->setObjectName(QStringLiteral("lblComments"));
    m_imgHelp->setObjectName(QStringLiteral("imgHelp"));

    m_grid->setItemDelegate(new TCellDelegate(m_grid));
    m_grid->setModel(m_model);
    // The view's selection model is replaced by one that asks before the current cell moves.
    QItemSelectionModel *plain = m_grid->selectionModel();
    m_selection = new TCellSelectionModel(m_model, m_grid);
    m_selection->SetMoveCheck([this](const QModelIndex &) { return GridSelectCell(); });
    m_grid->setSelectionModel(m_selection);
    delete plain;

    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->setCornerButtonEnabled(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setSectionsClickable(false);
    m_grid->verticalHeader()->setDefaultSectionSize(
        std::max(m_grid->verticalHeader()->defaultSectionSize(), QComboBox().sizeHint().height()));
    m_grid->installEventFilter(this);
    m_corner = m_grid->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner)
        m_corner->installEventFilter(this);

    // Enter in a cell's editor closes it with this hint; the move follows.
    connect(m_grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    MoveOnEnter();
            });
    connect(m_grid, &TGridView::buttonClicked, this, &TTableForm::ButtonClicked);
    auto scrolled = [this] {
        if (!m_addingRows)
            LayOut();
    };
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &TTableForm::FocusChanged);

    const int ppi = logicalDpiX();
    for (QPushButton *button : {m_btnAdd, m_btnIns, m_btnDel}) {
        // A click does not take the focus from the grid: the button commits the cell itself.
        button->setFocusPolicy(Qt::TabFocus);
        button->resize(button->sizeHint().expandedTo(QSize(ppi * 75 / 96, ppi * 25 / 96)));
    }
    connect(m_btnAdd, &QPushButton::clicked, this, &TTableForm::BtnAddClick);
    connect(m_btnIns, &QPushButton::clicked, this, &TTableForm::BtnInsClick);
    connect(m_btnDel, &QPushButton::clicked, this, &TTableForm::BtnDelClick);
}

TTableForm::~TTableForm()
{
    // The child widgets go after this body, and the focus moves as they go: the slot must not
    // run on a form whose members are already destroyed.
    disconnect(m_focusConnection);
    if (m_loop)
        m_loop->quit();
    if (!m_table)
        return;
    Unbind();
    m_table = nullptr;
    emit closed();
}

QTableView *TTableForm::Grid() const
{
    return m_grid;
}

QMdiSubWindow *TTableForm::SubWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void TTableForm::ShowEditor()
{
    if (!m_table)
        return;
    if (m_shown) {
        BringToFront();
        return;
    }
    Place();
    FormShow();
    if (QMdiSubWindow *sub = SubWindow())
        sub->show();
    else
        show();
    m_shown = true;
    LayOut();
    m_grid->setFocus();
    if (m_modal)
        RunModal();
}

void TTableForm::DestroyEditor()
{
    Unbind();
    m_table = nullptr;
    m_model->Detach();
    if (m_loop)
        m_loop->quit();
    QWidget *frame = SubWindow() ? static_cast<QWidget *>(SubWindow()) : this;
    frame->hide();
    frame->deleteLater();
}

void TTableForm::Place()
{
    if (m_modal) {
        setParent(m_mdiArea ? m_mdiArea->window() : nullptr, Qt::Window | EditorWindowFlags);
        setWindowModality(Qt::ApplicationModal);
        setAttribute(Qt::WA_DeleteOnClose);
        return;
    }
    if (auto *host = qobject_cast<QWidget *>(m_table->FormParent)) {
        setParent(host, Qt::Widget);
        move(0, 0);
        setAttribute(Qt::WA_DeleteOnClose);
        return;
    }
    if (m_mdiArea) {
        QMdiSubWindow *sub = m_mdiArea->addSubWindow(this, EditorWindowFlags);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->installEventFilter(this);
        return;
    }
    setWindowFlags(Qt::Window | EditorWindowFlags);
    setAttribute(Qt::WA_DeleteOnClose);
}

void TTableForm::FormShow()
{
    TGridTable &table = *m_table;
    table.SetRowCount(std::max(table.RowCount(), table.MinRows()));
    setWindowTitle(table.EditorTitle());

    m_lblComments->setText(commentText(table.Comments));
    m_lblComments->adjustSize();
    m_lblComments->setVisible(!table.Comments.isEmpty());
    UpdateHelpPicture();

    m_shownCols = table.VisibleColumnCount();
    m_shownRows = std::min(table.RowCount(), MostShownRows);

    connect(&table, &TGridTable::layoutChanged, this, [this] {
        if (!m_addingRows)
            Rebuild();
    });
    connect(&table, &TGridTable::titleChanged, this,
            [this] { setWindowTitle(m_table->EditorTitle()); });
    connect(&table, &TGridTable::helpPictureChanged, this, [this] {
        UpdateHelpPicture();
        LayOut();
    });

    Rebuild();
    // The current cell starts at the first data cell, as the user expects to type there.
    MoveCurrentUnchecked(0, 0);
}

void TTableForm::FormClose()
{
    Unbind();
    m_model->Detach();
    m_table = nullptr;
    emit closed();
    if (m_loop)
        m_loop->quit();
}

void TTableForm::Unbind()
{
    if (m_table)
        disconnect(m_table, nullptr, this, nullptr);
}

void TTableForm::RunModal()
{
    QEventLoop loop;
    m_loop = &loop;
    QPointer<TTableForm> self(this);
    loop.exec(QEventLoop::DialogExec);
    if (self)
        self->m_loop = nullptr;
}

void TTableForm::BringToFront()
{
    if (QMdiSubWindow *sub = SubWindow()) {
        if (sub->isMinimized())
            sub->showNormal();
        if (m_mdiArea)
            m_mdiArea->setActiveSubWindow(sub);
        return;
    }
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TTableForm::Rebuild()
{
    if (!m_table)
        return;
    const TGridTable &table = *m_table;
    const int visible = table.VisibleColumnCount();
    m_shownCols = std::min(m_shownCols, visible);
    m_shownRows = std::min(m_shownRows, table.RowCount());
    m_headerRows = table.HeaderRowCount();

    // A reset of the model forgets the current cell; the user stays where he was.
    const int currentRow = m_grid->currentIndex().row();
    const int currentColumn = m_grid->currentIndex().column();
    m_model->Reload();
    if (currentRow >= 0 && !m_grid->currentIndex().isValid())
        MoveCurrentUnchecked(std::min(currentRow, m_model->rowCount() - 1),
                             std::min(currentColumn, m_model->columnCount() - 1));

    for (int k = 0; k < visible; ++k)
        m_grid->setColumnWidth(k, ColumnWidth(table.VisibleColumn(k)));
    m_grid->horizontalHeader()->setVisible(m_headerRows > 0);

    const QFontMetrics metrics = m_grid->verticalHeader()->fontMetrics();
    m_grid->verticalHeader()->setMinimumWidth(std::max(
        metrics.horizontalAdvance(table.TopLeft + QStringLiteral("  ")), logicalDpiX() / 3));

    UpdateButtons();
    LayOut();
}

void TTableForm::UpdateButtons()
{
    const TGridTable &table = *m_table;
    const bool rowsChange = table.MinRows() != table.MaxRows;
    for (QPushButton *button : {m_btnAdd, m_btnIns, m_btnDel})
        button->setVisible(rowsChange);
    m_btnAdd->setEnabled(table.RowCount() != table.MaxRows);
    m_btnIns->setEnabled(table.RowCount() != table.MaxRows);
    m_btnDel->setEnabled(table.MinRows() < table.RowCount());
}

void TTableForm::UpdateHelpPicture()
{
    QPixmap picture;
    picture.loadFromData(m_table->HelpPicture());
    m_imgHelp->setPixmap(picture);
    m_imgHelp->resize(picture.isNull() ? QSize(0, 0) : picture.size());
}

void TTableForm::LayOut()
{
    if (!m_table || m_layingOut)
        return;
    const QScopedValueRollback<bool> guard(m_layingOut, true);
    const int m = Margin();
    const int columns = m_model->columnCount();
    const int first = FirstShownColumn();

    int gridWidth = GridPadding() + RowNumberWidth();
    for (int c = first; c < std::min(first + m_shownCols, columns); ++c)
        gridWidth += m_grid->columnWidth(c);
    if (m_shownRows < m_model->rowCount())
        gridWidth += VScrollWidth();
    int gridHeight = GridPadding() + HeaderHeight() + RowHeight() * m_shownRows;
    if (m_shownCols < columns)
        gridHeight += HScrollHeight();
    // The padding is room kept around the grid; the grid itself is only as large as its frame
    // and cells, so that no part of a further row or column shows.
    const int slack = GridPadding() - 2 * m_grid->frameWidth();
    m_grid->setGeometry(m, m, gridWidth - slack, gridHeight - slack);

    const int buttonsTop = m + gridHeight + m;
    m_btnAdd->move(m, buttonsTop);
    m_btnIns->move(m_btnAdd->x() + m_btnAdd->width() + m, buttonsTop);
    m_btnDel->move(m_btnIns->x() + m_btnIns->width() + m, buttonsTop);
    const bool buttons = !m_btnAdd->isHidden();
    const int labelTop = buttonsTop + (buttons ? m_btnAdd->height() + m : 0);
    m_lblComments->move(m, labelTop);
    const bool label = !m_lblComments->isHidden();
    const int imageTop = labelTop + (label ? m_lblComments->height() + m : 0);
    m_imgHelp->move(m, imageTop);
    const int imageHeight = m_imgHelp->height();

    const int right = std::max(m + gridWidth, m_btnDel->x() + m_btnDel->width());
    m_clientSize = QSize(right + m, imageTop + (imageHeight > 0 ? imageHeight + m : 0));
    updateGeometry();
    ApplyClientSize();
    emit resized();
}

void TTableForm::ApplyClientSize()
{
    if (QMdiSubWindow *sub = SubWindow())
        sub->resize(sub->sizeHint());
    else
        resize(m_clientSize);
    const QRect frame = FrameGeometry();
    m_lastFrame = QRect(frame.topLeft(), m_clientSize + (frame.size() - size()));
}

QSize TTableForm::sizeHint() const
{
    return m_clientSize.isValid() ? m_clientSize : QWidget::sizeHint();
}

bool TTableForm::CommitCell()
{
    if (!m_table || m_committing)
        return true;
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || current.row() >= m_table->RowCount() ||
        current.column() >= m_table->VisibleColumnCount() || UsesControls(current.column()))
        return true;
    const QScopedValueRollback<bool> guard(m_committing, true);
    try {
        m_model->CommitText(current, CellText(current));
    } catch (const EAssignError &error) {
        if (m_prompter)
            m_prompter->Information(this, error.Message);
        return false;
    } catch (const ETremolaError &error) {
        ShowError(error.Message);
        return false;
    }
    return true;
}

// The text of the open line editor, else what the cell shows (typed text not yet committed).
QString TTableForm::CellText(const QModelIndex &index) const
{
    if (auto *editor = qobject_cast<QLineEdit *>(m_grid->indexWidget(index)))
        return editor->text();
    return index.data(Qt::EditRole).toString();
}

bool TTableForm::UsesControls(int gridColumn) const
{
    return m_model->UsesControls(gridColumn);
}

bool TTableForm::IsTableCell(const QModelIndex &index) const
{
    return index.data(TGridTableModel::KindRole) == int(TColumn::TableKind);
}

bool TTableForm::GridSelectCell()
{
    if (!m_table || m_moveUnchecked)
        return true;
    if (!CommitCell()) {
        StayOnCell();
        return false;
    }
    m_model->RefreshTexts();
    return true;
}

void TTableForm::MoveCurrentUnchecked(int row, int gridColumn)
{
    const QScopedValueRollback<bool> guard(m_moveUnchecked, true);
    SetCurrentCell(row, gridColumn);
}

void TTableForm::SetCurrentCell(int row, int gridColumn)
{
    if (row < 0 || row >= m_model->rowCount() || gridColumn < 0 ||
        gridColumn >= m_model->columnCount())
        return;
    m_grid->setCurrentIndex(m_model->index(row, gridColumn));
}

// After a refused move the user stays on the cell, with its text in an open editor. This waits
// for the focus change or window switch under way to finish.
void TTableForm::StayOnCell()
{
    QTimer::singleShot(0, this, [this] {
        if (!m_table)
            return;
        BringToFront();
        const QModelIndex current = m_grid->currentIndex();
        m_selection->select(current, QItemSelectionModel::ClearAndSelect);
        m_grid->setFocus();
        if (!UsesControls(current.column()))
            m_grid->edit(current);
    });
}

void TTableForm::MoveOnEnter()
{
    if (!m_table)
        return;
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    int row = current.row() + 1;
    int column = current.column();
    if (row >= m_model->rowCount()) {
        row = 0;
        column = NextTextColumn(column);
    }
    SetCurrentCell(row, column);
}

// The next column that takes typed text, wrapping to the first: Enter passes over the columns
// edited through controls.
int TTableForm::NextTextColumn(int gridColumn) const
{
    const int columns = m_model->columnCount();
    for (int step = 1; step <= columns; ++step) {
        const int candidate = (gridColumn + step) % columns;
        if (!UsesControls(candidate))
            return candidate;
    }
    return gridColumn;
}

void TTableForm::FocusChanged(QWidget *old, QWidget *now)
{
    if (!m_table || !m_shown || m_committing)
        return;
    // Switching windows may pass through "no focus"; where the focus lands decides.
    if (!old && m_focusInPassing) {
        m_focusInPassing = false;
        old = m_grid;
    }
    if (!IsInGrid(old) || IsInGrid(now))
        return;
    if (!now) {
        m_focusInPassing = true;
        return;
    }
    // Focus that goes to a window of this modal editor's own leaves the cell as it is.
    if (m_modal && !isAncestorOf(now))
        return;
    if (!CommitCell()) {
        StayOnCell();
        return;
    }
    m_model->RefreshTexts();
}

// The grid or one of its cell editors.
bool TTableForm::IsInGrid(const QWidget *widget) const
{
    return widget && (widget == m_grid || m_grid->isAncestorOf(widget));
}

void TTableForm::BtnAddClick()
{
    if (!m_table || !CommitCell())
        return;
    TGridTable &table = *m_table;
    {
        const QScopedValueRollback<bool> guard(m_addingRows, true);
        if (m_shownRows == table.RowCount())
            m_shownRows = std::min(m_shownRows + table.RowGroup(), MostShownRows);
        try {
            table.AddRows();
        } catch (const ETremolaError &error) {
            ShowError(error.Message);
        }
        table.SetChanged(true);
    }
    Rebuild();
    if (FirstShownRow() + m_shownRows < table.RowCount())
        ScrollTo(FirstShownColumn(), table.RowCount() - m_shownRows);
}

void TTableForm::BtnInsClick()
{
    int row = 0;
    if (!m_table || !CommitCell() || !CurrentDataRow(row))
        return;
    TGridTable &table = *m_table;
    table.SetChanged(true);
    if (m_shownRows == table.RowCount())
        m_shownRows = std::min(m_shownRows + table.RowGroup(), MostShownRows);
    try {
        table.InsertRows(row);
    } catch (const ETremolaError &error) {
        ShowError(error.Message);
    }
}

void TTableForm::BtnDelClick()
{
    int row = 0;
    if (!m_table || !CommitCell() || !CurrentDataRow(row))
        return;
    m_table->SetChanged(true);
    try {
        m_table->DeleteRows(row);
    } catch (const ETremolaError &error) {
        ShowError(error.Message);
    }
}

bool TTableForm::CurrentDataRow(int &row)
{
    row = m_grid->currentIndex().row();
    if (row >= 0 && row < m_table->RowCount())
        return true;
    ShowError(QStringLiteral("Grid.Row not in valid range"));
    return false;
}

void TTableForm::ButtonClicked(const QModelIndex &index)
{
    if (!m_table || !IsTableCell(index))
        return;
    auto *column = static_cast<TTableColumn *>(m_model->ColumnAt(index.column()));
    // A press whose move was refused (the current cell holds rejected text) does nothing.
    if (m_grid->currentIndex() != index)
        return;
    try {
        column->ButtonClick(index.row());
    } catch (const ETremolaError &error) {
        ShowError(error.Message);
    }
}

void TTableForm::ShowError(const QString &message)
{
    if (m_prompter)
        m_prompter->Error(this, message);
}

void TTableForm::closeEvent(QCloseEvent *event)
{
    if (m_table && !CommitCell()) {
        event->ignore();
        StayOnCell();
        return;
    }
    if (m_table)
        FormClose();
    event->accept();
}

void TTableForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_table || !m_shown || m_layingOut || size() == m_clientSize)
        return;
    if (QMdiSubWindow *sub = SubWindow(); sub && sub->isMinimized())
        return;
    Snap();
}

void TTableForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!SubWindow() && FrameGeometry().size() == m_lastFrame.size())
        m_lastFrame.moveTopLeft(FrameGeometry().topLeft());
}

bool TTableForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter presses the button of a table cell, and moves on from any other.
            if (IsTableCell(m_grid->currentIndex()))
                ButtonClicked(m_grid->currentIndex());
            else
                MoveOnEnter();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::Paint && watched == m_corner) {
        // The corner above the row numbers carries the table's TopLeft text.
        auto *corner = static_cast<QWidget *>(watched);
        QStyleOptionHeader option;
        option.initFrom(corner);
        // The corner is disabled only so that it selects nothing; it reads as a heading.
        option.state |= QStyle::State_Enabled;
        option.palette = m_grid->horizontalHeader()->palette();
        option.rect = corner->rect();
        option.text = m_table ? m_table->TopLeft : QString();
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        QPainter painter(corner);
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }
    if (event->type() == QEvent::Move && watched == SubWindow()) {
        const QRect frame = FrameGeometry();
        if (frame.size() == m_lastFrame.size())
            m_lastFrame.moveTopLeft(frame.topLeft());
    }
    return QWidget::eventFilter(watched, event);
}

QRect TTableForm::FrameGeometry() const
{
    if (QMdiSubWindow *sub = SubWindow())
        return sub->geometry();
    return isWindow() ? frameGeometry() : geometry();
}

// The user resized the window: of four ways to size it (no scroll bar, a vertical one, a
// horizontal one, both) the one closest to the proposed size wins, and the window snaps to
// whole columns and rows.
void TTableForm::Snap()
{
    const int columns = m_model->columnCount();
    const int rows = m_model->rowCount();
    if (columns < 1 || rows < 1)
        return;
    const QRect proposed = FrameGeometry();
    const QRect previous = m_lastFrame.isValid() ? m_lastFrame : proposed;
    const int W = proposed.width();
    const int H = proposed.height();
    const bool widthKept = W == previous.width();
    const bool heightKept = H == previous.height();
    const QSize frame = proposed.size() - size();
    const int m = Margin();
    const int minWidth =
        frame.width() + 2 * m + (m_btnDel->x() + m_btnDel->width() - m_btnAdd->x());

    SnapCandidate best;
    qint64 bestExcess = std::numeric_limits<qint64>::max();
    for (int k = 0; k < 4; ++k) {
        const bool vertical = k == 1 || k == 3;
        const bool horizontal = k >= 2;
        SnapCandidate c;

        c.width = frame.width() + 2 * m + GridPadding() + RowNumberWidth() +
                  (vertical ? VScrollWidth() : 0);
        if (!horizontal) {
            c.shownCols = columns;
            for (int i = 0; i < columns; ++i)
                c.width += m_grid->columnWidth(i);
        } else if (widthKept) {
            c.firstColumn = FirstShownColumn();
            c.shownCols = m_shownCols;
            for (int i = c.firstColumn; i < std::min(c.firstColumn + c.shownCols, columns); ++i)
                c.width += m_grid->columnWidth(i);
        } else {
            c.firstColumn = FirstShownColumn();
            int next = c.firstColumn;
            auto takes = [&](int column) {
                return c.width < minWidth || c.width + m_grid->columnWidth(column) <= W;
            };
            while (next < columns && (takes(next) || c.shownCols == 0)) {
                c.width += m_grid->columnWidth(next++);
                ++c.shownCols;
            }
            while (c.firstColumn > 0 && takes(c.firstColumn - 1)) {
                c.width += m_grid->columnWidth(--c.firstColumn);
                ++c.shownCols;
            }
        }
        c.width = std::max(c.width, minWidth);

        c.height = frame.height() + 2 * m + GridPadding() + HeaderHeight() +
                   (m_btnAdd->isHidden() ? 0 : m + m_btnAdd->height()) +
                   (m_lblComments->isHidden() ? 0 : m + m_lblComments->height()) +
                   (m_imgHelp->height() > 0 ? m + m_imgHelp->height() : 0) +
                   (horizontal ? HScrollHeight() : 0);
        if (!vertical) {
            c.shownRows = rows;
            c.height += RowHeight() * rows;
        } else if (heightKept) {
            c.firstRow = FirstShownRow();
            c.shownRows = m_shownRows;
            c.height += RowHeight() * c.shownRows;
        } else {
            c.firstRow = FirstShownRow();
            c.shownRows = 1;
            c.height += RowHeight();
            while (c.shownRows < rows && c.height + RowHeight() <= H) {
                c.height += RowHeight();
                ++c.shownRows;
            }
            while (c.firstRow > 0 && c.firstRow + c.shownRows > rows)
                --c.firstRow;
        }

        const qint64 excess = qint64(std::max(W, c.width)) * std::max(H, c.height) - qint64(W) * H;
        if (excess < bestExcess) {
            bestExcess = excess;
            best = c;
        }
    }

    m_shownCols = best.shownCols;
    m_shownRows = best.shownRows;
    ScrollTo(best.firstColumn, best.firstRow);
    LayOut();
    ScrollTo(best.firstColumn, best.firstRow);

    // The edge opposite to the dragged one stays where it was.
    const QRect laidOut = FrameGeometry();
    QPoint topLeft = laidOut.topLeft();
    const QSize size = m_lastFrame.size();
    if (proposed.left() != previous.left())
        topLeft.setX(proposed.right() + 1 - size.width());
    if (proposed.top() != previous.top())
        topLeft.setY(proposed.bottom() + 1 - size.height());
    if (topLeft != laidOut.topLeft()) {
        if (QMdiSubWindow *sub = SubWindow())
            sub->move(topLeft);
        else
            move(topLeft);
    }
    m_lastFrame.moveTopLeft(topLeft);
}

void TTableForm::ScrollTo(int firstColumn, int firstRow)
{
    m_grid->doItemsLayout();
    m_grid->horizontalScrollBar()->setValue(firstColumn);
    m_grid->verticalScrollBar()->setValue(firstRow);
}

// The grid scrolls by whole columns and rows, so its scroll positions count them.
int TTableForm::FirstShownColumn() const
{
    return m_grid->horizontalScrollBar()->value();
}

int TTableForm::FirstShownRow() const
{
    return m_grid->verticalScrollBar()->value();
}

int TTableForm::Margin() const
{
    return logicalDpiX() / 20;
}

int TTableForm::GridPadding() const
{
    return std::max(CellAreaPadding, 2 * m_grid->frameWidth());
}

int TTableForm::RowNumberWidth() const
{
    const QHeaderView *header = m_grid->verticalHeader();
    if (header->isHidden())
        return 0;
    return std::min(std::max(header->minimumWidth(), header->sizeHint().width()),
                    header->maximumWidth());
}

int TTableForm::HeaderHeight() const
{
    const QHeaderView *header = m_grid->horizontalHeader();
    if (header->isHidden())
        return 0;
    return std::min(std::max(header->minimumHeight(), header->sizeHint().height()),
                    header->maximumHeight());
}

int TTableForm::RowHeight() const
{
    return m_grid->verticalHeader()->defaultSectionSize();
}

int TTableForm::VScrollWidth() const
{
    return m_grid->verticalScrollBar()->sizeHint().width();
}

int TTableForm::HScrollHeight() const
{
    return m_grid->horizontalScrollBar()->sizeHint().height();
}

int TTableForm::ColumnWidth(const TColumn &column) const
{
    const QHeaderView *header = m_grid->horizontalHeader();
    const QFontMetrics metrics = header->fontMetrics();
    const int padding = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int width = 0;
    for (int i = 0; i < column.HeaderCount(); ++i)
        width = std::max(
            width, metrics.horizontalAdvance(column.GetHeader(i) + QStringLiteral("  ")) + padding);
    const double inches = double(column.MinWidthInches());
    const int ppi = logicalDpiX();
    // Text columns are rounded to the nearest pixel, the fixed widths of the others truncated.
    const int minimum =
        column.KindId() == TColumn::StringKind ? qRound(ppi * inches) : int(ppi * inches);
    return std::max(width, minimum);
}

} // namespace tremola
