#include "records/WinnersCsvExport.h"

#include "common/Program.h"
#include "common/StandardBoxes.h"
#include "common/Texts.h"
#include "platform/Files.h"
#include "platform/Gbk.h"
#include "platform/WindowOps.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/WindowEx.h"
#include "records/WinnersWindow.h"

namespace sortivo
{

namespace
{

bool needsQuotePrefix(const std::string& cell)
{
    return numGreater(toNumber(cell), 0) && textLength(cell) >= 12;
}

std::string titleLine(const std::vector<std::string>& titles)
{
    std::string line;
    for (const std::string& title : titles)
        line += line.empty() ? title : "," + title;
    return line;
}

} // namespace

std::string csvRowLine(const std::vector<std::string>& cells)
{
    std::string line;
    for (const std::string& cell : cells) {
        if (line.empty())
            line = cell;
        else
            line += (needsQuotePrefix(cell) ? ",'" : ",") + cell;
    }
    return line;
}

QByteArray winnersCsv(const std::string& mode, const std::vector<std::string>& titles,
                      const std::vector<std::vector<std::string>>& rows)
{
    std::string text = mode + "\r\n" + titleLine(titles);
    for (const std::vector<std::string>& row : rows)
        text += "\r\n" + csvRowLine(row);
    return toGbk(text);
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
    // The list is read in one go, without handling events in between: a click that rebuilt or emptied
    // the list half-way would otherwise give a file that mixes two lists.
    const int columns = m_list->columnCount();
    std::vector<std::string> titles;
    for (int column = 1; column <= columns; ++column)
        titles.push_back(m_list->columnTitle(column).toStdString());
    std::vector<std::vector<std::string>> rows;
    for (int row = 1; row <= m_list->rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 1; column <= columns; ++column)
            cells.push_back(m_list->cellString(row, column));
        rows.push_back(std::move(cells));
    }
    const QByteArray bytes = winnersCsv(title, titles, rows);
    restoreCursor();

    // The suffix is added to whatever name was chosen.
    if (writeFile(dialog.fileName + ".csv", bytes))
        showBox(m_program, boxes::exportDone("导出" + title + "成功！"), this);
    else
        showBox(m_program, boxes::exportFailed("导出" + title + "失败！"), this);
}

} // namespace sortivo
