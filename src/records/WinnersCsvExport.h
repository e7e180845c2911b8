#pragma once
// The winners list as a CSV file any spreadsheet reads: GBK bytes, CR LF between lines, one field per
// column quoted as RFC 4180 asks, and a leading "'" on text a spreadsheet would otherwise turn into a
// number, a date or a formula.

#include <QByteArray>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortivo
{

struct Program;

// One row's line: one field per cell, joined by ",". A field is the cell behind "'" when it begins with
// =, +, -, @, a tab or CR, or (from the second cell on) when it reads as a number above zero and is 12
// GBK bytes or longer; between double quotes, inner ones doubled, when it holds a comma, a double quote,
// CR or LF.
std::string csvRowLine(const std::vector<std::string>& cells);

// The file's text: the mode line, the titles' line and one line per row. The text is turned into GBK a
// batch of lines at a time, so neither it nor a copy of the whole of it in UTF-16 is ever held.
class WinnersCsvText
{
public:
    WinnersCsvText(const std::string& mode, const std::vector<std::string>& titles);
    // A row: startRow, then its cells from column 1 on.
    void startRow();
    void addCell(std::string_view cell);
    void addRow(const std::vector<std::string>& cells);
    // As GBK bytes (GB18030 where GBK lacks a character), without a line break at the end.
    QByteArray takeGbkBytes();

private:
    void encodeLines();

    std::string m_lines; // the lines not yet encoded
    QByteArray m_bytes;
    bool m_lineStart = true;
    bool m_numberPrefix = false; // not on the titles
};

// The whole file of the given rows.
QByteArray winnersCsv(const std::string& mode, const std::vector<std::string>& titles,
                      const std::vector<std::vector<std::string>>& rows);

// Every row of the winners query, read in one pass from its start and formatted by the list's cell rule.
// Nothing when the query cannot be read to its end.
std::optional<QByteArray> winnersCsvFromQuery(Program& program, const std::string& query, const std::string& mode,
                                              const std::vector<std::string>& titles, const std::string& noPrizeLabel);

// The chosen file name with ".csv" added unless it already ends so, in any case.
std::string csvFileName(const std::string& chosen);

} // namespace sortivo
