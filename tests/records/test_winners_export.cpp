#include "WinnersFixture.h"
#include "records/WinnersCsvExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace sortivo::test
{
namespace
{

using Cells = std::vector<std::string>;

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
    EXPECT_EQ(winnersCsv("未兑奖列表", titles, {}), unredeemedHead);
}

TEST(WinnersCsv, GbkBytesWithTheQuotePrefixOnLongNumbersAndDates)
{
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
                                // 8,'123456789012ab,000000000000,,物品抽奖,12345678901,x,"y",0,'2015-12-29 11:30,
                                // 取消,已兑奖,'2016-1-1 0:0
                                "\r\n8,'123456789012ab,000000000000,,\xce\xef\xc6\xb7\xb3\xe9\xbd\xb1,12345678901,"
                                "x,\"y\",0,'2015-12-29 11:30,\xc8\xa1\xcf\xfb,\xd2\xd1\xb6\xd2\xbd\xb1,'2016-1-1 0:0"
                                // An empty first cell: the next one opens the line, without the prefix test.
                                "\r\n42,'123456789012";
    EXPECT_EQ(winnersCsv("未兑奖列表", titles, rows), expected);
}

TEST(WinnersCsv, QuotePrefixFollowsTheNumberAtTheStartAndTheGbkLength)
{
    struct Case {
        std::string cell;
        bool prefixed;
    };
    const std::vector<Case> cases = {
        {"000000000123", true},    {"000000000000", false},
        {"00000000123", false},    {"１２３４５６７８９０１２", true},
        {"  12345678901", true},   {"张三12345678", false},
        {"1张三李四王五六", true}, {"-123456789012", false},
        {"0.000000123456", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvRowLine({"1", c.cell}), (c.prefixed ? "1,'" : "1,") + c.cell) << c.cell;
}

class WinnersExportTest : public WinnersFixture
{
protected:
    QByteArray readCsv(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir out;
};

TEST_F(WinnersExportTest, WritesTheLoadedRowsAndSaysSo)
{
    addManyResults(60);
    open();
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
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 52) << "the 50 loaded rows only";
    EXPECT_EQ(lines[8], "7,p7,00007,\xd2\xbb\xb5\xc8\xbd\xb1,\xb5\xc8\xbc\xb6\xb3\xe9\xbd\xb1,,"
                        "\xc6\xbd\xb0\xe5\xb5\xe7\xc4\xd4,1,'2015-12-29 10:5,\xd5\xfd\xb3\xa3,"
                        "\xce\xb4\xb6\xd2\xbd\xb1,\r");
    EXPECT_FALSE(bytes.endsWith("\r\n"));

    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    const MessageBoxRequest& box = fakes.messageBox.shown[0];
    EXPECT_EQ(box.title, "提醒 :YES");
    EXPECT_EQ(box.text, "导出未兑奖列表成功！");
    EXPECT_EQ(box.captions, std::vector<std::string>{"关闭"});
    EXPECT_TRUE(box.frameIcon.isEmpty());
    EXPECT_TRUE(box.bodyPicture.isEmpty());
    EXPECT_EQ(box.owner, window.get());
    EXPECT_EQ(list()->rowCount(), 50);
}

TEST_F(WinnersExportTest, TheSuffixIsAlwaysAddedAndTheRedeemedModeNamesItself)
{
    open();
    click("超级按钮EX4");
    fakes.fileDialog.setNextFileName(out.path().toStdString() + "/list.csv");
    click("超级按钮_导出CSV文件");
    EXPECT_EQ(fakes.fileDialog.asked[0].title, "已兑奖列表导出csv");
    EXPECT_TRUE(readCsv(out.path() + "/list.csv.csv").startsWith("\xd2\xd1\xb6\xd2\xbd\xb1\xc1\xd0\xb1\xed\r\nid,"));
    EXPECT_EQ(fakes.messageBox.shown.at(0).text, "导出已兑奖列表成功！");
}

TEST_F(WinnersExportTest, CancelShowsNothingAndAFailedWriteSaysSo)
{
    addLevelResult(1);
    open();
    click("超级按钮_导出CSV文件");
    EXPECT_EQ(fakes.fileDialog.asked.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    fakes.fileDialog.setNextFileName(out.path().toStdString() + "/missing-folder/list");
    click("超级按钮_导出CSV文件");
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].title, "提醒 :NO");
    EXPECT_EQ(fakes.messageBox.shown[0].text, "导出未兑奖列表失败！");
    EXPECT_EQ(fakes.messageBox.shown[0].captions, std::vector<std::string>{"关闭"});
    EXPECT_EQ(list()->rowCount(), 1);
}

} // namespace
} // namespace sortivo::test
