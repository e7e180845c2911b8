/*
 * Keeps the list's cells as a vector of rows, each a vector of strings with one entry per column,
 * beside a vector of column descriptions, and serves both to Qt views through the table-model
 * interface. Structural changes go through the matching begin/end or reset calls, so attached
 * views update their rows, columns and selection. Title and style changes are announced with
 * headerDataChanged and dataChanged. The mutators do not check their indexes, so callers pass
 * 0-based positions that are already in range.
 */
#include "platform/kit/SuperlistboxModel.h"

#include <QFont>

namespace sortivo
{

int SuperlistboxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SuperlistboxModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SuperlistboxModel::data(const QModelIndex& index, int role) const
{
    // Views can ask about cells the model no longer has, so those requests get an empty answer
    // before any vector is indexed.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Column& column = m_columns[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the full cell text, which helps when a narrow column cuts the text
    // short.
    case Qt::ToolTipRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.cellAlignment);
    case Qt::ForegroundRole:
        // An empty QVariant lets the view use its default colour and font for unstyled columns.
        return column.styled ? QVariant(column.colour) : QVariant();
    case Qt::FontRole:
        if (column.styled) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant SuperlistboxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The model gives no vertical header text, so only column headers are answered.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[std::size_t(section)].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[std::size_t(section)].titleAlignment);
    return {};
}

void SuperlistboxModel::insertColumnAt(int column, const QString& title)
{
    beginInsertColumns(QModelIndex(), column, column);
    Column added;
    added.title = title;
    m_columns.insert(m_columns.begin() + column, added);
    // Each row gets an empty cell at the same position. This keeps every row as long as m_columns,
    // so a column inserted at 1 into rows {a,b} gives {a,"",b}.
    for (auto& row : m_rows)
        row.insert(row.begin() + column, QString());
    endInsertColumns();
}

void SuperlistboxModel::removeColumnAt(int column)
{
    beginRemoveColumns(QModelIndex(), column, column);
    m_columns.erase(m_columns.begin() + column);
    for (auto& row : m_rows)
        row.erase(row.begin() + column);
    endRemoveColumns();
}

void SuperlistboxModel::removeAllColumns()
{
    // A reset replaces per-column removal because every column goes at once. Rows stay but are
    // left with no cells, so rowCount() does not change. A later insertColumnAt gives each of
    // those rows one empty cell.
    beginResetModel();
    m_columns.clear();
    for (auto& row : m_rows)
        row.clear();
    endResetModel();
}

void SuperlistboxModel::setTitle(int column, const QString& title)
{
    m_columns[std::size_t(column)].title = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void SuperlistboxModel::setColumnStyle(int column, Qt::Alignment titleAlignment, Qt::Alignment cellAlignment,
                                       const QColor& colour)
{
    Column& target = m_columns[std::size_t(column)];
    target.styled = true;
    target.titleAlignment = titleAlignment;
    target.cellAlignment = cellAlignment;
    target.colour = colour;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    // With no rows there is no cell range to report, and index(-1, column) would be invalid.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

void SuperlistboxModel::insertRowAt(int row)
{
    beginInsertRows(QModelIndex(), row, row);
    // The new row starts with one empty string for each existing column.
    m_rows.insert(m_rows.begin() + row, std::vector<QString>(m_columns.size()));
    endInsertRows();
}

void SuperlistboxModel::removeRowAt(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void SuperlistboxModel::removeAllRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void SuperlistboxModel::setText(int row, int column, const QString& text, bool notify)
{
    m_rows[std::size_t(row)][std::size_t(column)] = text;
    // Without notify no signal is sent, so many writes can be made and shown later in one repaint.
    if (notify) {
        const QModelIndex cell = index(row, column);
        Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

} // namespace sortivo
