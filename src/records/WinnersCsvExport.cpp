#include "records/WinnersCsvExport.h"

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/StandardBoxes.h"
#include "common/Texts.h"
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "platform/WindowOps.h"
#include "platform/kit/SuperlistboxEx.h"
#include "records/WinnerCells.h"
#include "records/WinnersWindow.h"

#include <string_view>

namespace sortivo
{

namespace
{

// A long number or a date-time, which a spreadsheet would reformat.
bool readsAsLongNumber(const std::string& cell)
{
    return numGreater(toNumber(cell), 0) && textLength(cell) >= 12;
}

// Text a spreadsheet would run as a formula.
bool readsAsFormula(const std::string& cell)
{
    return !cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos;
}

void appendField(std::string& line, const std::string& cell, bool numberPrefix)
{
    const bool prefixed = readsAsFormula(cell) || (numberPrefix && readsAsLongNumber(cell));
    const bool quoted = cell.find_first_of(",\"\r\n") != std::string::npos;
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

void appendLine(std::string& text, const std::vector<std::string>& cells, bool numberPrefix)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += ',';
        // The first cell, the id, is never taken for a long number.
        appendField(text, cells[i], numberPrefix && i > 0);
    }
}

} // namespace

std::string csvRowLine(const std::vector<std::string>& cells)
{
    std::string line;
    appendLine(line, cells, true);
    return line;
}

WinnersCsvText::WinnersCsvText(const std::string& mode, const std::vector<std::string>& titles) : m_text(mode)
{
    m_text += "\r\n";
    appendLine(m_text, titles, false);
}

void WinnersCsvText::addRow(const std::vector<std::string>& cells)
{
    m_text += "\r\n";
    appendLine(m_text, cells, true);
}

QByteArray WinnersCsvText::gbkBytes() const
{
    return toGbk(m_text);
}

QByteArray winnersCsv(const std::string& mode, const std::vector<std::string>& titles,
                      const std::vector<std::vector<std::string>>& rows)
{
    WinnersCsvText text(mode, titles);
    for (const std::vector<std::string>& row : rows)
        text.addRow(row);
    return text.gbkBytes();
}

std::optional<QByteArray> winnersCsvFromQuery(Program& program, const std::string& query, const std::string& mode,
                                              const std::vector<std::string>& titles, const std::string& noPrizeLabel)
{
    WinnersCsvText text(mode, titles);
    const bool complete = readEachRow(
        program, query, [&](const SqliteDataset& record, int) { text.addRow(winnerCells(record, noPrizeLabel)); });
    if (!complete)
        return std::nullopt;
    return text.gbkBytes();
}

std::string csvFileName(const std::string& chosen)
{
    const QString name = QString::fromStdString(chosen);
    return name.endsWith(".csv", Qt::CaseInsensitive) ? chosen : chosen + ".csv";
}

void WinnersWindow::exportWinnersCsv()
{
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
