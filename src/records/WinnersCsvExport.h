#pragma once
// The winners list as a CSV file: GBK bytes, CR LF between lines, no quoting. A cell that a spreadsheet
// would read as a long number or a date gets a leading "'" so that it is shown as written.

#include <QByteArray>
#include <string>
#include <vector>

namespace sortivo
{

// The mode line, the titles' line and one line per row, as GBK bytes without a line break at the end.
QByteArray winnersCsv(const std::string& mode, const std::vector<std::string>& titles,
                      const std::vector<std::vector<std::string>>& rows);

// One row's line. The first non-empty cell opens the line as it is; every later cell follows a comma,
// behind "'" when it reads as a number above zero and is 12 bytes or longer.
std::string csvRowLine(const std::vector<std::string>& cells);

} // namespace sortivo
