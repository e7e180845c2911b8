/*
 * Tests the winners CSV export at two levels. The first is the pure functions winnersCsv,
 * csvRowLine and csvFileName, which build the file's bytes and its name. The second is the
 * window's export button, which asks the fake file dialog for a name and writes every row of the
 * current mode and search, not only the loaded page, and then shows a success or failure box. The
 * output is GBK: a mode line, the titles, then one CR LF-separated line per row, with no trailing
 * line break. parseCsv reads the exported files back strictly, so any misplaced quote or line
 * break fails the test.
 */
#include "WinnersFixture.h"
#include "platform/Gbk.h"
#include "records/WinnersCsvExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

namespace sortivo::test
{
namespace
{

using Cells = std::vector<std::string>;

// The twelve column titles in list order; the export writes them as its second line.
const Cells titles = {"id",   "用户名称", "兑奖代号", "奖项", "抽奖方式", "抽奖编号",
                      "奖品", "轮数",     "抽奖时间", "状态", "兑奖状态", "兑奖时间"};
// "未兑奖列表" CR LF and the twelve titles, in GBK.
const QByteArray unredeemedHead = QByteArray("\xce\xb4\xb6\xd2\xbd\xb1\xc1\xd0\xb1\xed\r\n"
                                             "id,\xd3\xc3\xbb\xa7\xc3\xfb\xb3\xc6,\xb6\xd2\xbd\xb1\xb4\xfa\xba\xc5,"
                                             "\xbd\xb1\xcf\xee,\xb3\xe9\xbd\xb1\xb7\xbd\xca\xbd,"
                                             "\xb3\xe9\xbd\xb1\xb1\xe0\xba\xc5,\xbd\xb1\xc6\xb7,\xc2\xd6\xca\xfd,"
                                             "\xb3\xe9\xbd\xb1\xca\xb1\xbc\xe4,\xd7\xb4\xcc\xac,"
                                             "\xb6\xd2\xbd\xb1\xd7\xb4\xcc\xac,\xb6\xd2\xbd\xb1\xca\xb1\xbc\xe4");

TEST(WinnersCsv, EmptyListGivesTheModeAndTheTitlesOnly)
{
    // With no rows the output is the mode line and the titles, and no line break follows them.
    EXPECT_EQ(winnersCsv("未兑奖列表", titles, {}), unredeemedHead);
}

TEST(WinnersCsv, GbkBytesOneFieldPerColumnWithTheQuotePrefixOnLongNumbersAndDates)
{
    // The third row has only three cells, so its line is exactly three fields long.
    const std::vector<Cells> rows = {
        {"7", "张三", "000000000123", "一等奖", "等级抽奖", "", "平板电脑", "1", "2015-12-29 10:5", "正常", "未兑奖",
         ""},
        {"8", "123456789012ab", "000000000000", "", "物品抽奖", "12345678901", "x,\"y\"", "0", "2015-12-29 11:30",
         "取消", "已兑奖", "2016-1-1 0:0"},
        {"", "42", "123456789012"},
    };
    const QByteArray expected = unredeemedHead +
                                // 7,张三,'000000000123,一等奖,等级抽奖,,平板电脑,1,'2015-12-29 10:5,正常,未兑奖,
                                "\r\n7,\xd5\xc5\xc8\xfd,'000000000123,\xd2\xbb\xb5\xc8\xbd\xb1,"
                                "\xb5\xc8\xbc\xb6\xb3\xe9\xbd\xb1,,\xc6\xbd\xb0\xe5\xb5\xe7\xc4\xd4,1,"
                                "'2015-12-29 10:5,\xd5\xfd\xb3\xa3,\xce\xb4\xb6\xd2\xbd\xb1,"
                                // 8,'123456789012ab,000000000000,,物品抽奖,12345678901,"x,""y""",0,
                                // '2015-12-29 11:30,取消,已兑奖,'2016-1-1 0:0
                                "\r\n8,'123456789012ab,000000000000,,\xce\xef\xc6\xb7\xb3\xe9\xbd\xb1,12345678901,"
                                "\"x,\"\"y\"\"\",0,'2015-12-29 11:30,\xc8\xa1\xcf\xfb,\xd2\xd1\xb6\xd2\xbd\xb1,"
                                "'2016-1-1 0:0"
                                // An empty first cell keeps its field: the line does not shift.
                                "\r\n,42,'123456789012";
    EXPECT_EQ(winnersCsv("未兑奖列表", titles, rows), expected);
}

TEST(WinnersCsv, FieldsAreQuotedAndPrefixedSoASpreadsheetTakesThemAsWritten)
{
    struct Case {
        std::string cell;
        std::string field;
    };
    // The cell goes in the second field. There, twelve digits worth 123 get the quote, while
    // twelve zeros and eleven digits do not. A leading "-", "+", "=", "@" or tab also gets it, but
    // an "=" inside the text does not.
    const std::vector<Case> cases = {
        // Long numbers and date-times: by the number at the start and the GBK length.
        {"000000000123", "'000000000123"},
        {"000000000000", "000000000000"},
        {"00000000123", "00000000123"},
        {"１２３４５６７８９０１２", "'１２３４５６７８９０１２"},
        {"  12345678901", "'  12345678901"},
        {"张三12345678", "张三12345678"},
        {"1张三李四王五六", "'1张三李四王五六"},
        {"0.000000123456", "'0.000000123456"},
        // What a spreadsheet would run as a formula.
        {"=1+2", "'=1+2"},
        {"+86 10", "'+86 10"},
        {"-123456789012", "'-123456789012"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"a=b", "a=b"},
        // RFC 4180: commas, double quotes and line breaks between double quotes, inner quotes doubled.
        {"赵,六", "\"赵,六\""},
        {"王\"小\"二", "\"王\"\"小\"\"二\""},
        {"甲\r\n乙", "\"甲\r\n乙\""},
        {"a\nb", "\"a\nb\""},
        {"\r1", "\"'\r1\""},
        {"=1,2", "\"'=1,2\""},
        {"", ""},
    };
    // Checks only the second field, because the id field follows its own rule, shown below.
    for (const Case& c : cases)
        EXPECT_EQ(csvRowLine({"1", c.cell}), "1," + c.field) << c.cell;
    // The first field, the id, is never taken for a long number; a formula is defused there too.
    EXPECT_EQ(csvRowLine({"123456789012", "x"}), "123456789012,x");
    // "\r1" shows the order of the steps: the quote prefix is added first, and the field is then
    // wrapped in double quotes because it holds a CR.
    EXPECT_EQ(csvRowLine({"=1", "x"}), "'=1,x");
}

// A file of many batches reads as its text turned into GBK in one go: no character is cut where a batch
// ends, none is lost or written twice, whether GBK has it, only GB18030 has it, or the text is broken.
TEST(WinnersCsv, ALongFileIsItsWholeTextInGbk)
{
    // The texts mix characters that GBK has, an emoji that only GB18030 has, and lone bytes that
    // are not valid UTF-8, each placed next to a comma or at the end of a cell.
    const std::vector<std::string> texts = {
        "张三", "À la", "😀 4", "\xe4,b", "a\xe4", "\x80x", "１２３４５６７８９０１２"};
    std::vector<Cells> rows;
    std::string text =
        "未兑奖列表\r\nid,用户名称,兑奖代号,奖项,抽奖方式,抽奖编号,奖品,轮数,抽奖时间,状态,兑奖状态,兑奖时间";
    // 20000 rows make the output longer than four 65536-byte blocks, so any boundary where the
    // file is cut into batches falls inside the text.
    for (int i = 0; i < 20000; ++i) {
        rows.push_back({std::to_string(i), texts[std::size_t(i) % texts.size()] + std::to_string(i), "一等奖"});
        text += "\r\n" + csvRowLine(rows.back());
    }
    const QByteArray bytes = winnersCsv("未兑奖列表", titles, rows);
    // The reference encodes the whole text in a single call, so a cut character would show up as a
    // difference.
    const QByteArray whole = toGbk(text);
    EXPECT_GT(whole.size(), 4 * 65536);
    // Counts the matching leading bytes, so a failure reports where the two first differ rather
    // than only that they differ.
    qsizetype same = 0;
    while (same < bytes.size() && same < whole.size() && bytes[same] == whole[same])
        ++same;
    EXPECT_EQ(same, whole.size()) << "the first difference, of " << bytes.size() << " bytes written";
    EXPECT_EQ(bytes.size(), whole.size());
}

TEST(WinnersCsv, TheSuffixIsAddedOnlyWhenTheNameLacksIt)
{
    // The suffix check ignores case (LIST.Csv is kept), but it looks only at the end of the name,
    // so a.csv.txt still gets .csv.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/中奖", "/tmp/中奖.csv"}, {"/tmp/list.csv", "/tmp/list.csv"},       {"/tmp/LIST.Csv", "/tmp/LIST.Csv"},
        {"/tmp/csv", "/tmp/csv.csv"},   {"/tmp/a.csv.txt", "/tmp/a.csv.txt.csv"},
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(csvFileName(chosen), written);
}

// A strict RFC 4180 reader: records end at CR LF; a field between double quotes may hold commas, line breaks
// and doubled double quotes. Anything else out of place fails the test.
std::vector<Cells> parseCsv(const std::string& text)
{
    // Starts with one record of one empty field, so an empty text reads as a single empty record.
    std::vector<Cells> records(1, Cells(1));
    bool quoted = false;
    bool closed = false; // a quoted field's closing quote was read
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = records.back().back();
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
                closed = true;
            }
        } else if (c == ',') {
            records.back().emplace_back();
            closed = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records.emplace_back(1);
            closed = false;
            ++i;
        } else if (c == '"' && field.empty() && !closed) {
            quoted = true;
        } else if (closed || c == '"' || c == '\r' || c == '\n') {
            ADD_FAILURE() << "not RFC 4180 at byte " << i << " of record " << records.size();
            return {};
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "a quoted field runs to the end of the file";
    return records;
}

class WinnersExportTest : public WinnersFixture
{
protected:
    QByteArray readCsv(const QString& path)
    {
        QFile file(path);
        // An unreadable file compares as "<missing>", so it does not look like an empty export.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir out;
};

TEST_F(WinnersExportTest, WritesEveryRowOfTheListRightAfterOpeningAndSaysSo)
{
    // 120 results, while the list loads only 50, so the file has to be read from the query and not
    // from the list.
    addManyResults(120);
    // Names with a comma, double quotes, a formula, and CR LF are placed at chosen ids to test
    // quoting and the prefix inside a full export.
    folder.execSql("update choujiang_lb set 名称='赵,六' where id=3; update choujiang_lb set 名称='王\"小\"二' where "
                   "id=60; update choujiang_lb set 名称='=1+2' where id=100; update choujiang_lb set 名称='甲' || "
                   "char(13, 10) || '乙' where id=110");
    open();
    ASSERT_EQ(list()->rowCount(), 50);
    fakes.fileDialog.setNextFileName(out.path().toStdString() + "/中奖");
    click("超级按钮_导出CSV文件");

    ASSERT_EQ(fakes.fileDialog.asked.size(), 1u);
    const CommonDlg& dialog = fakes.fileDialog.asked[0];
    EXPECT_EQ(dialog.type, 1);
    EXPECT_EQ(dialog.title, "未兑奖列表导出csv");
    EXPECT_EQ(dialog.initialFolder, fakes.desktop.folder);
    EXPECT_EQ(dialog.filter, "*.csv文件|*.csv");

    const QByteArray bytes = readCsv(out.path() + "/中奖.csv");
    ASSERT_TRUE(bytes.startsWith(unredeemedHead));
    EXPECT_FALSE(bytes.endsWith("\r\n"));
    bool decoded = false;
    const std::vector<Cells> records = parseCsv(fromGbk(bytes, &decoded));
    EXPECT_TRUE(decoded);
    // 1 mode line plus 1 title line plus 120 rows gives 122 records.
    ASSERT_EQ(records.size(), 122u) << "the mode, the titles and all 120 rows, not only the 50 loaded";
    EXPECT_EQ(records[0], Cells{"未兑奖列表"});
    EXPECT_EQ(records[1], titles);
    std::map<int, std::string> names = {{3, "赵,六"}, {60, "王\"小\"二"}, {100, "'=1+2"}, {110, "甲\r\n乙"}};
    for (int id = 1; id <= 120; ++id) {
        char code[8];
        // The fixture's codes are the id padded to five digits.
        std::snprintf(code, sizeof code, "%05d", id);
        const std::string name = names.count(id) ? names[id] : "p" + std::to_string(id);
        EXPECT_EQ(records[std::size_t(id) + 1], (Cells{std::to_string(id), name, code, "一等奖", "等级抽奖", "",
                                                       "平板电脑", "1", "'2015-12-29 10:5", "正常", "未兑奖", ""}))
            << "row " << id;
    }
    // The loaded rows read as the list shows them, the draw time behind its prefix.
    for (int row = 1; row <= 50; ++row) {
        for (int column = 1; column <= 12; ++column)
            EXPECT_EQ(records[std::size_t(row) + 1][std::size_t(column) - 1],
                      (column == 9 ? "'" : "") + list()->cellString(row, column))
                << row << "," << column;
    }

    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    const MessageBoxRequest& box = fakes.messageBox.shown[0];
    EXPECT_EQ(box.title, "提醒 :YES");
    EXPECT_EQ(box.text, "导出未兑奖列表成功！");
    EXPECT_EQ(box.captions, std::vector<std::string>{"关闭"});
    // Unlike the action boxes, the export's success box has no frame icon and no body picture.
    EXPECT_TRUE(box.frameIcon.isEmpty());
    EXPECT_TRUE(box.bodyPicture.isEmpty());
    EXPECT_EQ(box.owner, window.get());
    EXPECT_EQ(list()->rowCount(), 50) << "the list stays as it was";
}

TEST_F(WinnersExportTest, TheModeAndTheSearchChooseTheRowsAndANameEndingInCsvKeepsIt)
{
    // Two redeemed results, one unredeemed result, and one item result without a prize.
    addLevelResult(1, "0", "1", "2016-1-1 9:0");
    addLevelResult(2, "0", "1", "2016-1-2 9:0");
    addLevelResult(2);
    addItemResult("333333333", "A-7");
    open();
    click("超级按钮EX4");
    searchBox()->setText("123");
    click("超级按钮_中奖列表搜索");
    ASSERT_EQ(list()->rowCount(), 1);
    // A name ending in .CSV, in any case, is kept as chosen, and no second file appears.
    fakes.fileDialog.setNextFileName(out.path().toStdString() + "/list.CSV");
    click("超级按钮_导出CSV文件");
    EXPECT_EQ(fakes.fileDialog.asked[0].title, "已兑奖列表导出csv");
    EXPECT_EQ(fakes.messageBox.shown.at(0).text, "导出已兑奖列表成功！");
    ASSERT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"list.CSV"});
    const std::vector<Cells> records = parseCsv(fromGbk(readCsv(out.path() + "/list.CSV")));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], Cells{"已兑奖列表"});
    EXPECT_EQ(records[2], (Cells{"2", "李四", "00123", "一等奖", "等级抽奖", "", "平板电脑", "1", "'2015-12-29 10:5",
                                 "正常", "已兑奖", "'2016-1-2 9:0"}));

    // An item result without a prize shows the no-prize label, in the file as on screen.
    fakes.messageBox.shown.clear();
    click("超级按钮EX3");
    fakes.fileDialog.setNextFileName(out.path().toStdString() + "/open");
    click("超级按钮_导出CSV文件");
    const std::vector<Cells> open = parseCsv(fromGbk(readCsv(out.path() + "/open.csv")));
    ASSERT_EQ(open.size(), 4u);
    // Column 7 of the list's second row is the item result's prize cell.
    EXPECT_EQ(open[3][6], list()->cellString(2, 7));
    EXPECT_EQ(open[3][6], "谢谢参与");
    EXPECT_EQ(open[3][5], "A-7");
}

TEST_F(WinnersExportTest, CancelShowsNothingAndAFailedWriteSaysSo)
{
    addLevelResult(1);
    open();
    // No file name was set, so the dialog is cancelled: no box appears and no file is written.
    click("超级按钮_导出CSV文件");
    EXPECT_EQ(fakes.fileDialog.asked.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    // The folder does not exist, so the write fails and a failure box is shown.
    fakes.fileDialog.setNextFileName(out.path().toStdString() + "/missing-folder/list");
    click("超级按钮_导出CSV文件");
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].title, "提醒 :NO");
    EXPECT_EQ(fakes.messageBox.shown[0].text, "导出未兑奖列表失败！");
    EXPECT_EQ(fakes.messageBox.shown[0].captions, std::vector<std::string>{"关闭"});
    EXPECT_EQ(list()->rowCount(), 1);

    // A read-only file keeps what it holds, for root too.
    QFile old(out.path() + "/kept.csv");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old list");
    old.close();
    ASSERT_TRUE(old.setPermissions(QFile::ReadOwner));
    fakes.fileDialog.setNextFileName(out.path().toStdString() + "/kept");
    click("超级按钮_导出CSV文件");
    EXPECT_EQ(fakes.messageBox.shown.at(1).text, "导出未兑奖列表失败！");
    EXPECT_EQ(readCsv(out.path() + "/kept.csv"), "old list");
    ASSERT_TRUE(old.remove());

    // A query that cannot be read is a failure too, and writes no file.
    folder.execSql("drop view 中奖列表");
    fakes.fileDialog.setNextFileName(out.path().toStdString() + "/list");
    click("超级按钮_导出CSV文件");
    EXPECT_EQ(fakes.messageBox.shown.at(2).title, "提醒 :NO");
    EXPECT_EQ(fakes.messageBox.shown.at(2).text, "导出未兑奖列表失败！");
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

} // namespace
} // namespace sortivo::test
