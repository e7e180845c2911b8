#include "records/WinnersCsvExport.h"

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/SqliteDataset.h"
#include "common/StandardBoxes.h"
#include "common/Texts.h"
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "platform/WindowOps.h"
#include "platform/kit/SuperlistboxEx.h"
#include "records/WinnerCells.h"
#include "records/WinnersWindow.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace sortivo
{

namespace
{

// Lines are encoded about this many bytes at a time: small enough to stay in the processor's cache.
constexpr std::size_t batchBytes = 64 << 10;

// A long number or a date-time, which a spreadsheet would reformat. The length of ASCII text is its
// size, and most cells fail that test, so their number is never read.
bool readsAsLongNumber(std::string_view cell)
{
    if (isAscii(cell))
        return cell.size() >= 12 && numGreater(toNumber(std::string(cell)), 0);
    const std::string text(cell);
    return numGreater(toNumber(text), 0) && textLength(text) >= 12;
}

// Text a spreadsheet would run as a formula.
bool readsAsFormula(std::string_view cell)
{
    return !cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos;
}

void appendField(std::string& line, std::string_view cell, bool numberPrefix)
{
    const bool prefixed = readsAsFormula(cell) || (numberPrefix && readsAsLongNumber(cell));
    // A plain scan: find_first_of would search the four characters once for every byte of the cell.
    const bool quoted =
        std::any_of(cell.begin(), cell.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    if (quoted)
        line += '"';
    if (prefixed)
        line += '\'';
    if (!quoted) {
        line += cell;
        return;
    }
    for (const char c : cell) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

// One more field of a line: after a comma unless it is the line's first. The first cell, the id, is never
// taken for a long number.
void appendCell(std::string& line, bool first, std::string_view cell, bool numberPrefix)
{
    if (!first)
        line += ',';
    appendField(line, cell, numberPrefix && !first);
}

void appendLine(std::string& text, const std::vector<std::string>& cells, bool numberPrefix)
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        appendCell(text, i == 0, cells[i], numberPrefix);
}

} // namespace

std::string csvRowLine(const std::vector<std::string>& cells)
{
    std::string line;
    appendLine(line, cells, true);
    return line;
}

WinnersCsvText::WinnersCsvText(const std::string& mode, const std::vector<std::string>& titles)
{
    m_lines.reserve(batchBytes + (batchBytes >> 2));
    m_lines = mode;
    m_lines += "\r\n";
    appendLine(m_lines, titles, false);
    m_numberPrefix = true;
}

void WinnersCsvText::startRow()
{
    // A batch ends with a whole line, so no character is cut in two.
    if (m_lines.size() >= batchBytes)
        encodeLines();
    m_lines += "\r\n";
    m_lineStart = true;
}

void WinnersCsvText::addCell(std::string_view cell)
{
    appendCell(m_lines, m_lineStart, cell, m_numberPrefix);
    m_lineStart = false;
}

void WinnersCsvText::addRow(const std::vector<std::string>& cells)
{
    startRow();
    for (const std::string& cell : cells)
        addCell(cell);
}

void WinnersCsvText::encodeLines()
{
    const QByteArray batch = toGbk(m_lines);
    // Room ahead, doubling: a reserve lets the allocator grow the block in place, where an append past its
    // end would copy all the bytes so far into a new one.
    if (m_bytes.size() + batch.size() > m_bytes.capacity())
        m_bytes.reserve(std::max(2 * m_bytes.capacity(), m_bytes.size() + batch.size()));
    m_bytes.append(batch.constData(), batch.size());
    m_lines.clear();
}

QByteArray WinnersCsvText::takeGbkBytes()
{
    encodeLines();
    return std::move(m_bytes);
}

QByteArray winnersCsv(const std::string& mode, const std::vector<std::string>& titles,
                      const std::vector<std::vector<std::string>>& rows)
{
    WinnersCsvText text(mode, titles);
    for (const std::vector<std::string>& row : rows)
        text.addRow(row);
    return text.takeGbkBytes();
}

std::optional<QByteArray> winnersCsvFromQuery(Program& program, const std::string& query, const std::string& mode,
                                              const std::vector<std::string>& titles, const std::string& noPrizeLabel)
{
    WinnersCsvText text(mode, titles);
    // Where each field stands in the result, found by name once for the whole export.
    std::array<int, winnerFieldCount> columns{};
    const bool complete = readEachRow(program, query, [&](const SqliteDataset& record, int number) {
        if (number == 1)
            for (int field = 0; field < winnerFieldCount; ++field)
                columns[std::size_t(field)] = record.ColumnIndex(winnerFieldNames[field]);
        text.startRow();
        forEachWinnerCell([&](WinnerField field) { return record.TextAt(columns[std::size_t(field)]); }, noPrizeLabel,
                          [&](std::string_view cell) { text.addCell(cell); });
    });
    if (!complete)
        return std::nullopt;
    return text.takeGbkBytes();
}

std::string csvFileName(const std::string& chosen)
{
    const QString name = QString::fromStdString(chosen);
    return name.endsWith(".csv", Qt::CaseInsensitive) ? chosen : chosen + ".csv";
}

void WinnersWindow::exportWinnersCsv()
{
    if (refusedUnreadList())
        return;
    const std::string title = mode();
    CommonDlg dialog;
    dialog.type = 1;
    dialog.title = title + "导出csv";
    dialog.initialFolder = m_program.services.desktop->desktopFolder();
    dialog.filter = "*.csv文件|*.csv";
    if (!m_program.services.fileDialog->open(dialog, this))
        return;

    showWaitCursor();
    std::vector<std::string> titles;
    for (int column = 1; column <= m_list->columnCount(); ++column)
        titles.push_back(m_list->columnTitle(column).toStdString());
    // Every row of the list's query, not only the loaded pages. No events are handled meanwhile: a click
    // would open its own query on the shared record set under the export's feet.
    const std::optional<QByteArray> bytes =
        winnersCsvFromQuery(m_program, m_program.winnersPaging.currentQuery, title, titles, m_noPrizeLabel);
    restoreCursor();

    if (bytes && writeFile(csvFileName(dialog.fileName), *bytes))
        showBox(m_program, boxes::exportDone("导出" + title + "成功！"), this);
    else
        showBox(m_program, boxes::exportFailed("导出" + title + "失败！"), this);
}

} // namespace sortivo
