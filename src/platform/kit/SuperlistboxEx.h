#pragma once
// The kit's multi-column list. Rows and columns count from 1; out-of-range reads give empty text and
// out-of-range writes are ignored. Rows have one uniform height and no gaps, and the list scrolls by
// pixels, so the largest vertical scroll position is rowCount() * rowHeight() - rowAreaHeight(). Tab and
// Shift+Tab leave the list as they leave any control, its selected row as it is; the arrows move within.
//
// Several names hide QTableView's 0-based members of the same name (setColumnWidth, columnWidth,
// rowHeight, setRowHeight): call them through SuperlistboxEx.

#include "platform/kit/EnterPress.h"

#include <QString>
#include <QTableView>
#include <functional>
#include <optional>
#include <string>

namespace sortivo
{

class SuperlistboxModel;

class SuperlistboxEx : public QTableView
{
    Q_OBJECT
public:
    explicit SuperlistboxEx(QWidget* parent = nullptr);
    ~SuperlistboxEx() override;

    // Columns.
    int columnCount() const;
    int insertColumn(int width, const QString& title);                 // appends; returns its number
    int insertColumnAt(int position, int width, const QString& title); // before position; past the end appends
    void removeColumn(int column);              // column < 1 removes every column (and so every cell)
    void setColumnWidth(int column, int width); // 0 hides the column, a positive width shows it again
    int columnWidth(int column) const;          // 0 when hidden or out of range
    QString columnTitle(int column) const;
    // The column-attribute call: title, header and cell alignment (0 left, 1 centre, 2 right) and the
    // cells' text colour 0x00BBGGRR, drawn bold to set the column apart.
    void setColumnAttributes(int column, const QString& title, int titleAlignment, int cellAlignment,
                             quint32 textColor);

    // Rows.
    int rowCount() const;
    int appendRow();             // returns the new row's number
    int insertRow(int position); // before position; past the end appends; returns the new row's number
    void removeRow(int row);
    void removeAllRows(); // leaves no row selected and reports scroll position 0

    // Cells. Without repaint the change shows at the next repaint(), so fills stay fast.
    QString cellText(int row, int column) const;
    std::string cellString(int row, int column) const { return cellText(row, column).toStdString(); }
    void setCellText(int row, int column, const QString& text, bool repaint = false);
    void setCellText(int row, int column, const std::string& text, bool repaint = false);
    void setCellText(int row, int column, const char* text, bool repaint = false);
    void repaint(); // shows every change made without repaint

    // Selection: 1-based, 0 none. Writing a row out of range stores 0 (no row selected).
    int selection() const;
    void setSelection(int row);

    // Geometry in pixels. rowAreaHeight() is the height of the part that shows rows (list command 7).
    int rowAreaHeight() const;
    int rowHeight() const;
    void setRowHeight(int pixels);

    // The one scroll callback (list command 15), called with the vertical scroll position in pixels each
    // time it changes, and with 0 when all rows are removed. Replaces any earlier callback; empty detaches.
    void setScrollCallback(std::function<void(int)> callback);

Q_SIGNALS:
    // Left button released over a row; double-click on a row. Neither below the last row.
    void clicked();
    void doubleClicked();
    void keyEvent(int virtualKey, int downUp);

protected:
    using QTableView::setSelection;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    EnterPress m_enterPress;
    void reportScroll(int position);

    SuperlistboxModel* m_model;
    std::function<void(int)> m_scrollCallback;
    std::optional<int> m_lastReported;
};

} // namespace sortivo
