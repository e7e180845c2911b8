/*
 * Declares the model the list draws from: counts, cell text and header data for views, and 0-based
 * mutators for the list. Rows in m_rows always hold as many cells as m_columns has entries,
 * because every column and row mutator keeps that length.
 */
#pragma once
// The cells and column titles behind SuperlistboxEx. Indexes here are 0-based; the list translates.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <vector>

namespace sortivo
{

class SuperlistboxModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void insertColumnAt(int column, const QString& title);
    void removeColumnAt(int column);
    void removeAllColumns();
    // The column index is unchecked and must be in range.
    QString title(int column) const { return m_columns[std::size_t(column)].title; }
    void setTitle(int column, const QString& title);
    void setColumnStyle(int column, Qt::Alignment titleAlignment, Qt::Alignment cellAlignment, const QColor& colour);

    void insertRowAt(int row);
    void removeRowAt(int row);
    void removeAllRows();

    // The reference points into m_rows and is valid only until rows or columns are inserted or
    // removed.
    const QString& text(int row, int column) const { return m_rows[std::size_t(row)][std::size_t(column)]; }
    // Without notify the views learn of the change at their next repaint.
    void setText(int row, int column, const QString& text, bool notify);

private:
    struct Column {
        QString title;
        // styled stays false until setColumnStyle. While it is false, data() gives no colour or
        // bold font.
        bool styled = false;
        Qt::Alignment titleAlignment = Qt::AlignCenter;
        // Cells default to left-aligned and vertically centred, and titles to centred.
        Qt::Alignment cellAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QColor colour;
    };
    std::vector<Column> m_columns;
    std::vector<std::vector<QString>> m_rows;
};

} // namespace sortivo
