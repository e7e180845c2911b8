/*
 * A table view over SuperlistboxModel with a 1-based interface. Rows, columns and cells count from
 * 1, and 0 or an out-of-range number is ignored or gives an empty result. Selection is one whole
 * row at a time. All rows share one fixed height. Every change of the vertical scroll position is
 * passed to an optional callback, and removeAllRows makes sure a reset to 0 is reported too. Mouse
 * and key events become the kit's clicked, doubleClicked and keyEvent signals.
 */
#include "platform/kit/SuperlistboxEx.h"

#include "platform/Keys.h"
#include "platform/kit/Color.h"
#include "platform/kit/SuperlistboxModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace sortivo
{

namespace
{

Qt::Alignment alignmentFrom(int value)
{
    // 1 centres, 2 aligns right, and every other value, 0 included, aligns left.
    switch (value) {
    case 1:
        return Qt::AlignCenter;
    case 2:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

constexpr int defaultRowHeight = 24;

} // namespace

SuperlistboxEx::SuperlistboxEx(QWidget* parent) : QTableView(parent), m_model(new SuperlistboxModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab and Shift+Tab leave the list for the next or previous control; the arrows move within it.
    setTabKeyNavigation(false);
    // Pixel scrolling over rows of one height without gaps: the scroll range is exactly content height less
    // row-area height.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // A minimum of 1 lets setRowHeight go down to one pixel. The Fixed mode keeps every row at the
    // default size.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    // Every scroll position change, by the operator or by code, goes through reportScroll.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &SuperlistboxEx::reportScroll);
}

SuperlistboxEx::~SuperlistboxEx() = default;

// Columns

int SuperlistboxEx::columnCount() const
{
    return m_model->columnCount();
}

int SuperlistboxEx::insertColumn(int width, const QString& title)
{
    return insertColumnAt(columnCount() + 1, width, title);
}

int SuperlistboxEx::insertColumnAt(int position, int width, const QString& title)
{
    // The position is clamped into range. With 3 columns, position 10 appends as column 4 and
    // position 0 inserts as column 1.
    const int column = std::clamp(position, 1, columnCount() + 1);
    m_model->insertColumnAt(column - 1, title);
    // This is the 1-based overload, so a width of 0 or less inserts the column hidden.
    setColumnWidth(column, width);
    return column;
}

void SuperlistboxEx::removeColumn(int column)
{
    // Any number below 1 removes every column.
    if (column < 1) {
        m_model->removeAllColumns();
        return;
    }
    if (column <= columnCount())
        m_model->removeColumnAt(column - 1);
}

void SuperlistboxEx::setColumnWidth(int column, int width)
{
    if (column < 1 || column > columnCount())
        return;
    if (width <= 0) {
        // A hidden column keeps its cells and title, and columnWidth reports it as 0. A later
        // positive width shows it again.
        setColumnHidden(column - 1, true);
        return;
    }
    setColumnHidden(column - 1, false);
    QTableView::setColumnWidth(column - 1, width);
}

int SuperlistboxEx::columnWidth(int column) const
{
    if (column < 1 || column > columnCount() || isColumnHidden(column - 1))
        return 0;
    return QTableView::columnWidth(column - 1);
}

QString SuperlistboxEx::columnTitle(int column) const
{
    if (column < 1 || column > columnCount())
        return {};
    return m_model->title(column - 1);
}

void SuperlistboxEx::setColumnAttributes(int column, const QString& title, int titleAlignment, int cellAlignment,
                                         quint32 textColor)
{
    if (column < 1 || column > columnCount())
        return;
    m_model->setTitle(column - 1, title);
    // Colours come as 0x00BBGGRR and alignments use the codes of alignmentFrom.
    m_model->setColumnStyle(column - 1, alignmentFrom(titleAlignment), alignmentFrom(cellAlignment),
                            colorFromBgr(textColor));
}

// Rows

int SuperlistboxEx::rowCount() const
{
    return m_model->rowCount();
}

int SuperlistboxEx::appendRow()
{
    return insertRow(rowCount() + 1);
}

int SuperlistboxEx::insertRow(int position)
{
    // The same clamping as for columns: a row past the end is appended, and a row below 1 goes
    // first.
    const int row = std::clamp(position, 1, rowCount() + 1);
    m_model->insertRowAt(row - 1);
    return row;
}

void SuperlistboxEx::removeRow(int row)
{
    if (row >= 1 && row <= rowCount())
        m_model->removeRowAt(row - 1);
}

void SuperlistboxEx::removeAllRows()
{
    // The reset makes the check below independent of earlier reports.
    m_lastReported.reset();
    m_model->removeAllRows();
    // Back to the top now rather than at the next layout, so a page loaded next starts at position 0.
    verticalScrollBar()->setValue(0);
    // From position 120, setValue(0) emits valueChanged, reportScroll records 0, and nothing more
    // is sent. Already at 0, no signal comes, m_lastReported stays empty and 0 is reported here.
    // Either way the callback hears 0 once.
    if (m_lastReported != 0)
        reportScroll(0);
}

// Cells

QString SuperlistboxEx::cellText(int row, int column) const
{
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount())
        return {};
    return m_model->text(row - 1, column - 1);
}

void SuperlistboxEx::setCellText(int row, int column, const QString& text, bool repaint)
{
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount())
        return;
    m_model->setText(row - 1, column - 1, text, repaint);
}

void SuperlistboxEx::setCellText(int row, int column, const std::string& text, bool repaint)
{
    setCellText(row, column, QString::fromStdString(text), repaint);
}

void SuperlistboxEx::setCellText(int row, int column, const char* text, bool repaint)
{
    setCellText(row, column, QString::fromUtf8(text), repaint);
}

void SuperlistboxEx::repaint()
{
    // Lays the rows out at once, so the scroll range fits the rows as soon as a fill ends.
    doItemsLayout();
    viewport()->update();
}

// Selection

int SuperlistboxEx::selection() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Single row selection puts every selected index in the same row, so the first one's row is
    // the answer. With no selection, 0.
    return selected.isEmpty() ? 0 : selected.first().row() + 1;
}

void SuperlistboxEx::setSelection(int row)
{
    // A row out of range, or a list with no columns to select, clears both the selection and the
    // current index.
    if (row < 1 || row > rowCount() || columnCount() == 0) {
        clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    selectRow(row - 1);
}

// Geometry

int SuperlistboxEx::rowAreaHeight() const
{
    // The viewport's height, without the header and the horizontal scroll bar.
    return viewport()->height();
}

int SuperlistboxEx::rowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void SuperlistboxEx::setRowHeight(int pixels)
{
    // Heights below 1 are ignored. Existing rows take the new default because the mode is Fixed.
    if (pixels < 1)
        return;
    verticalHeader()->setDefaultSectionSize(pixels);
}

void SuperlistboxEx::setScrollCallback(std::function<void(int)> callback)
{
    m_scrollCallback = std::move(callback);
}

void SuperlistboxEx::reportScroll(int position)
{
    m_lastReported = position;
    // With no callback set, the position is only recorded.
    if (m_scrollCallback)
        m_scrollCallback(position);
}

// Events

void SuperlistboxEx::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first, so the selection has already moved when clicked() is emitted. A
    // release below the last row or over an empty area emits nothing.
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        Q_EMIT clicked();
}

void SuperlistboxEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        Q_EMIT doubleClicked();
}

void SuperlistboxEx::keyPressEvent(QKeyEvent* event)
{
    m_enterPress.keyDown(*event);
    // Emitted before the base handler, so a listener still sees the old selection when an arrow
    // key arrives.
    Q_EMIT keyEvent(virtualKeyCode(*event), 1);
    QTableView::keyPressEvent(event);
    // Accepting Enter keeps it from going on to the window, whatever the table view did with it.
    if (isEnterKey(*event))
        event->accept();
}

void SuperlistboxEx::keyReleaseEvent(QKeyEvent* event)
{
    // Enter's release counts only when its press reached this list, as EnterPress decides.
    if (m_enterPress.raisesKeyUp(*event))
        Q_EMIT keyEvent(virtualKeyCode(*event), 0);
    QTableView::keyReleaseEvent(event);
    if (isEnterKey(*event))
        event->accept();
}

} // namespace sortivo
