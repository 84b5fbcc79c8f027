#pragma once

#include "shell/tchildform.h"
#include "tables/tgridtable.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QEventLoop;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QModelIndex;
class QPushButton;
class QTableView;

namespace tremola {

class TCellSelectionModel;
class TColumn;
class TGridTableModel;
class TGridView;
class TPrompter;

// The window in which the user edits one grid table: a grid with a row-number column and one
// column per visible table column, the buttons that add, insert and delete rows, the table's
// comment and its help picture. The grid shows the table through a model, so opening and
// scrolling cost the same for a table of any length. Every cell is written into its column as
// soon as the user leaves it; a cell whose text is rejected is not left. Enumeration cells are
// edited through drop-down lists, table cells through buttons that open the sub-table's own
// editor. The window sizes itself to whole columns and rows and snaps to them while the user
// resizes it.
class TTableForm : public QWidget, public TChildForm
{
    Q_OBJECT

public:
    // Modeless editors become child windows of `mdiArea`, or free windows when it is null (or are
    // embedded in the table's FormParent); modal editors are ordinary windows.
    TTableForm(TGridTable &table, bool modal, TPrompter *prompter, QMdiArea *mdiArea = nullptr);
    ~TTableForm() override;

    // Shows the window: modeless returns at once, modal returns when the window was closed.
    void ShowEditor();
    bool IsModal() const { return m_modal; }
    // Lets the table go and frees the window without asking.
    void DestroyEditor();

    // The main window's child-window protocol: show the table anew, or store the cell being
    // edited.
    void FormActivate() override { Rebuild(); }
    void FormDeactivate() override { CommitCell(); }

    TGridTable *Table() const { return m_table; }
    QTableView *Grid() const;
    // The sub-window that frames this editor in the main window, or nullptr.
    QMdiSubWindow *SubWindow() const;

    // Shows the table anew after a structural change (the model resets only when the row or
    // column count changed), then lays the window out.
    void Rebuild();
    void LayOut();
    // Writes the current cell into the table; false (after telling the user) when it was rejected.
    bool CommitCell();

    int FirstShownColumn() const;
    int FirstShownRow() const;
    int ShownCols() const { return m_shownCols; }
    int ShownRows() const { return m_shownRows; }
    int HeaderRows() const { return m_headerRows; }

    QSize sizeHint() const override;

signals:
    // Every layout pass ends with this.
    void resized();
    // The window let its table go by itself (the user closed it, or it was deleted).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Place();
    void FormShow();
    void FormClose();
    void Unbind();
    void RunModal();
    void BringToFront();

    void UpdateHelpPicture();
    void UpdateButtons();

    bool GridSelectCell();
    void MoveCurrentUnchecked(int row, int gridColumn);
    void SetCurrentCell(int row, int gridColumn);
    void StayOnCell();
    QString CellText(const QModelIndex &index) const;
    bool UsesControls(int gridColumn) const;
    bool IsTableCell(const QModelIndex &index) const;
    void MoveOnEnter();
    int NextTextColumn(int gridColumn) const;

    void FocusChanged(QWidget *old, QWidget *now);
    bool IsInGrid(const QWidget *widget) const;

    void BtnAddClick();
    void BtnInsClick();
    void BtnDelClick();
    bool CurrentDataRow(int &row);
    void ButtonClicked(const QModelIndex &index);
    void ShowError(const QString &message);

    void Snap();
    QRect FrameGeometry() const;
    void ApplyClientSize();
    void ScrollTo(int firstColumn, int firstRow);

    int Margin() const;
    int GridPadding() const;
    int RowNumberWidth() const;
    int HeaderHeight() const;
    int RowHeight() const;
    int VScrollWidth() const;
    int HScrollHeight() const;
    int ColumnWidth(const TColumn &column) const;

    QPointer<TGridTable> m_table;
    TPrompter *m_prompter;
    QPointer<QMdiArea> m_mdiArea;
    bool m_modal;

    TGridTableModel *m_model;
    TGridView *m_grid;
    QWidget *m_corner = nullptr;
    TCellSelectionModel *m_selection;
    QPushButton *m_btnAdd;
    QPushButton *m_btnIns;
    QPushButton *m_btnDel;
    QLabel *m_lblComments;
    QLabel *m_imgHelp;

    int m_headerRows = 0;
    int m_shownCols = 0;
    int m_shownRows = 0;
    QSize m_clientSize;
    QRect m_lastFrame;
    QEventLoop *m_loop = nullptr;
    QMetaObject::Connection m_focusConnection;

    bool m_shown = false;
    bool m_committing = false;
    bool m_focusInPassing = false;
    bool m_addingRows = false;
    bool m_moveUnchecked = false;
    bool m_layingOut = false;
};

} // namespace tremola
