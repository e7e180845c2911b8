/*
 * Checks the database schema through SQL. The code column of choujiang_lb keeps its leading zeros
 * and refuses duplicates with code 19. Stored counts and probabilities compare and sort as
 * numbers. The 中奖列表 view yields each lb_zhongjiang result once, with empty text where a joined row
 * is absent. The demo database file holds the expected tables, view and config rows. Each
 * SchemaTest writes through writeChange and reads back through readRows on the DatabaseFixture
 * connection.
 */
#include "common/DataAccess.h"
#include "support/DatabaseFixture.h"

#include <vector>

namespace sortivo::test
{
namespace
{

class SchemaTest : public DatabaseFixture
{
protected:
    // The first column named column of every row, joined by "|".
    std::string read(const std::string& sql, const std::string& column)
    {
        std::string out;
        // readRows numbers rows from 1, so the separator goes before every row but the first; an
        // empty result gives an empty string, which is how the tests express "no row".
        readRows(program, sql, [&](const SqliteDataset& row, int number) {
            if (number > 1)
                out += '|';
            // ReadText gives empty text for NULL or an unknown column, so a missing value shows as
            // an empty piece, as in "甲||".
            out += row.ReadText(column);
        });
        return out;
    }
    // ASSERT_TRUE in a void helper only leaves this helper on failure; the calling test goes on,
    // and the failing SQL is streamed into the message.
    void write(const std::string& sql) { ASSERT_TRUE(writeChange(program.db, sql).ok) << sql; }
};

TEST_F(SchemaTest, CodesKeepTheirTextAndAreUnique)
{
    // 奖项 is left out here so its default can be checked below.
    write("insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态,轮数) values ('甲','00001','0','0','0','0')");
    // The like pattern matches because the code is kept as the text 00001 with its leading zeros.
    EXPECT_EQ(read("select * from choujiang_lb where 兑奖代号 like'%0001%'", "兑奖代号"), "00001");
    EXPECT_EQ(read("select * from choujiang_lb where 兑奖代号 like'%1%'", "名称"), "甲");
    EXPECT_EQ(read("select * from choujiang_lb", "奖项"), "0"); // not given by the insert

    // A second row with the same 兑奖代号 fails with 19, SQLite's constraint code.
    const WriteResult duplicate =
        writeChange(program.db, "insert into choujiang_lb(名称,兑奖代号) values ('乙','00001')");
    EXPECT_EQ(duplicate.errorCode, 19);
    // The insert alone would succeed, but the update then collides, so the whole write fails with
    // 19 and, as the read below shows, the insert of 乙 does not stay.
    const WriteResult renamed = writeChange(program.db, "insert into choujiang_lb(名称,兑奖代号) values ('乙','1');"
                                                        "update choujiang_lb set 兑奖代号='00001' where 名称='乙'");
    EXPECT_EQ(renamed.errorCode, 19);
    EXPECT_EQ(read("select * from choujiang_lb", "名称"), "甲");
}

// The bounds show numeric comparison: as texts '10' < '9' would hold, yet 轮数<9 excludes the row at
// 10 while 轮数<11 includes it.
TEST_F(SchemaTest, WinCountsCompareAsNumbers)
{
    // As the level draw writes them: quoted texts, then the win count raised to 10.
    write("insert into jiangxiang(jiangxiang,renshu,lunshu,jiangpin,txt) values ('一等奖','1','1','',''),"
          "('二等奖','3','11','','')");
    write("insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态,轮数) values "
          "('甲','1','0','0','0','0'),('乙','2','2','12','0','9'),('丙','3','0','0','1','0')");
    write(
        "update choujiang_lb set 奖项='2',轮数='10' where id=1;update choujiang_lb set 奖项='2',轮数='10' where id=2");
    EXPECT_EQ(read("select * from choujiang_lb where id=1", "轮数"), "10");

    // After the update, row 1 has 轮数 10, row 2 is reserved with 必中待定 2 and row 3 has 状态 1, so only
    // row 1 qualifies, and only when the bound exceeds 10.
    const auto randomPool = [&](const std::string& bound) {
        return read("select id,轮数 from choujiang_lb where 必中待定 in(0,0) and  轮数<" + bound +
                        " and  状态='0' order by RANDOM() limit 5",
                    "id");
    };
    EXPECT_EQ(randomPool("9"), "");
    EXPECT_EQ(randomPool("11"), "1");

    // Row 2 is reserved for level 2 with 必中轮数 12; at 轮数 10 it passes 10<12 and 10<11, while a
    // bound of 9 or another level leaves it out.
    const auto reserved = [&](const std::string& level, const std::string& bound) {
        return read("select id,轮数 from choujiang_lb where 必中待定 in('" + level + "','" + level +
                        "') and 轮数<必中轮数 and 轮数<" + bound + " and  状态='0'",
                    "id");
    };
    EXPECT_EQ(reserved("2", "11"), "2");
    EXPECT_EQ(reserved("2", "9"), "");
    EXPECT_EQ(reserved("1", "11"), "");
    // Matching the quoted texts as the update wrote them still finds both updated rows.
    EXPECT_EQ(read("select id from choujiang_lb where 奖项='2' and 轮数='10' ", "id"), "1|2");
    EXPECT_EQ(read("select id from choujiang_lb where 必中待定='2'", "id"), "2");
}

TEST_F(SchemaTest, ProbabilitiesSortAsNumbersAndReadBackAsWritten)
{
    write("insert into jiangpin_lb(name,规格,单位,数量,抽中概率,状态,时间,累计,商品介绍) values "
          "('十','','','3','10','0','2016-1-1','0',''),('半','','','1','0.5','0','2016-1-1','0',''),"
          "('五','','','2','5','0','2016-1-1','0',''),('空','','','0','1','0','2016-1-1','0','')");
    // Row 空 has 数量 0 and is dropped by 数量!=0; the rest sort 0.5 < 5 < 10, where text order would
    // put '10' before '5'.
    const std::string drawable = "select id,name,数量,抽中概率,状态,累计 from jiangpin_lb where 状态='0' and 数量!=0 "
                                 "order by 抽中概率 asc";
    EXPECT_EQ(read(drawable, "name"), "半|五|十");
    // Values read back in the form written: 0.5 stays 0.5, and 5 and 10 gain no decimal point.
    EXPECT_EQ(read(drawable, "抽中概率"), "0.5|5|10");
    write("update jiangpin_lb set 数量='" + std::string("9") + "' where id=1");
    // 数量>8 finds the row whose 数量 was written as the text '9'.
    EXPECT_EQ(read("select * from jiangpin_lb where 数量>8", "数量"), "9");
}

TEST_F(SchemaTest, WinnersViewListsEveryResultOnceWithEmptyMissingParts)
{
    write("insert into jiangxiang(jiangxiang,renshu,lunshu,jiangpin,txt) values ('一等奖','1','1','电脑','')");
    write("insert into jiangpin_lb(name,规格,单位,数量,抽中概率,状态,时间,累计,商品介绍) values "
          "('杯子','','','3','10','0','2016-1-1','0','')");
    write("insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态,轮数) values ('甲','007','0','0','0','0')");
    // A level draw result: yh_id 1 names participant 甲 and 奖项 1 names 一等奖, which fill 名称, 兑奖代号,
    // 奖项名称 and jiangpin.
    write("INSERT INTO lb_zhongjiang(yh_id,奖项,抽奖方式,轮数,抽奖时间,中奖后状态,兑奖状态,兑奖时间) VALUES "
          "('1','1','等级抽奖','1','2015-12-29 9:5','0','0','')");
    // Two item draw results: 奖品 1 names 杯子, while 333333333 matches no prize, leaving 奖品名称 empty
    // in the third row.
    write("INSERT INTO lb_zhongjiang(抽奖方式,抽奖编号,奖品,轮数,抽奖时间,中奖后状态,兑奖状态,兑奖时间) VALUES "
          "('物品抽奖','A1','1','1','2015-12-29 9:6','0','0','');"
          "INSERT INTO lb_zhongjiang(抽奖方式,抽奖编号,奖品,轮数,抽奖时间,中奖后状态,兑奖状态,兑奖时间) VALUES "
          "('物品抽奖','A2','333333333','1','2015-12-29 9:7','0','0','')");

    const auto view = [&](const std::string& column) {
        return read("select * from 中奖列表 where 兑奖状态='0'", column);
    };
    // Ids 1|2|3 show each result once, whether or not its joined rows exist.
    EXPECT_EQ(view("id"), "1|2|3");
    EXPECT_EQ(view("名称"), "甲||");
    EXPECT_EQ(view("兑奖代号"), "007||");
    EXPECT_EQ(view("奖项名称"), "一等奖||");
    EXPECT_EQ(view("jiangpin"), "电脑||");
    EXPECT_EQ(view("奖品名称"), "|杯子|");
    EXPECT_EQ(view("抽奖编号"), "|A1|A2");
    EXPECT_EQ(view("抽奖时间"), "2015-12-29 9:5|2015-12-29 9:6|2015-12-29 9:7");

    // Deleting the participant keeps its result in the view with 名称 emptied, while the level name
    // still comes from jiangxiang.
    write("delete from choujiang_lb where id='1'");
    EXPECT_EQ(view("id"), "1|2|3");
    EXPECT_EQ(view("名称"), "||");
    EXPECT_EQ(view("奖项名称"), "一等奖||");
    // With 兑奖代号 now empty in every row, a like filter on it matches nothing.
    EXPECT_EQ(read("select * from 中奖列表 where 兑奖代号 like'%0%'", "id"), "");
}

// Lists sqlite_master of the demo database, skipping SQLite's own objects, so any added or renamed
// table or view changes the expected text.
TEST(ShippedDatabase, HoldsTheTablesTheViewAndTheConfigRows)
{
    ProgramFolder folder(ProgramFolder::Data::Demo);
    Program program;
    ASSERT_TRUE(program.db.Open(folder.path() + "\\data\\cj-vmdate.db"));
    std::string objects;
    readRows(program,
             "select name from sqlite_master where type in ('table','view') and name not like 'sqlite%' "
             "order by name",
             [&](const SqliteDataset& row, int) { objects += row.ReadText("name") + " "; });
    EXPECT_EQ(objects, "choujiang_lb config jiangpin_lb jiangxiang lb_zhongjiang 中奖列表 ");
    // With nullptr as the callback readRows still returns the row count, here one config row named
    // 软件名称.
    int rows = readRows(program, "select * from config where name='软件名称'", nullptr).rows;
    EXPECT_EQ(rows, 1);
    // Config row 3 must carry a non-empty name and the txt 100.
    readRows(program, "select * from config where id=3", [&](const SqliteDataset& row, int) {
        EXPECT_FALSE(row.ReadText("name").empty());
        EXPECT_EQ(row.ReadText("txt"), "100");
    });
}

} // namespace
} // namespace sortivo::test
