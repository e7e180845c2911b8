/*
 * Builds a fixed register that the winners window reads when it is constructed. The constructor
 * inserts the config rows, one award level (id 1), participants 1 and 2, and prize 1. Each test
 * then appends lb_zhongjiang rows with the add helpers before calling open(). After that, the
 * helpers reach the window's list, search box, labels and buttons by object name. Rows are read
 * back by column or located by the text in column 1.
 */
#pragma once
// A register of draw results for the winners window's tests: one award level, two participants, one
// prize and the no-prize label in config row 3; results are added per test.

#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/WindowEx.h"
#include "records/WinnersWindow.h"
#include "support/DatabaseFixture.h"

#include <QTest>
#include <memory>

namespace sortivo::test
{

class WinnersFixture : public DatabaseFixture
{
protected:
    // Several statements are joined with ';' into one execSql call, so the seeded ids come out as
    // 1 in jiangxiang and jiangpin_lb and as 1 and 2 in choujiang_lb.
    WinnersFixture()
    {
        folder.execSql("INSERT INTO config (name, txt) VALUES ('软件名称', '年会'), ('抽奖默认打开', '0'), "
                       "('谢谢参与', '100');"
                       "INSERT INTO jiangxiang (jiangxiang, renshu, lunshu, jiangpin, txt) "
                       "VALUES ('一等奖', '1', '1', '平板电脑', '');"
                       "INSERT INTO choujiang_lb (名称, 兑奖代号) VALUES ('张三', '00012'), ('李四', '00123');"
                       "INSERT INTO jiangpin_lb (name, 数量, 抽中概率) VALUES ('保温杯', '5', '20');");
    }

    // A level result of participant yh (1 or 2), an item result of prize 1 or of no prize (333333333).
    void addLevelResult(int yh, const char* cancelled = "0", const char* redeemed = "0", const char* redeemTime = "")
    {
        // Level 1, prize 1 and round 1 are fixed. The cancel and redeem states default to '0', and
        // the redeem time defaults to empty, for an open, unredeemed result.
        folder.execSql("INSERT INTO lb_zhongjiang (yh_id, 奖项, 抽奖方式, 抽奖编号, 奖品, 轮数, 抽奖时间, 中奖后状态, "
                       "兑奖状态, 兑奖时间) VALUES (" +
                       std::to_string(yh) + ", 1, '等级抽奖', '', 1, 1, '2015-12-29 10:5', '" + cancelled + "', '" +
                       redeemed + "', '" + redeemTime + "')");
    }
    // The prize is spliced in without quotes, so it must be a bare number such as "1" or
    // "333333333". yh_id 0 and level 0 mark a result with no participant and no level.
    void addItemResult(const char* prize, const char* number)
    {
        folder.execSql("INSERT INTO lb_zhongjiang (yh_id, 奖项, 抽奖方式, 抽奖编号, 奖品, 轮数, 抽奖时间, 中奖后状态, "
                       "兑奖状态) VALUES (0, 0, '物品抽奖', '" +
                       std::string(number) + "', " + prize + ", 0, '2015-12-29 11:30', '0', '0')");
    }
    // n unredeemed level results of participants with codes 00001, 00002, ...
    void addManyResults(int n)
    {
        // Both seeded participants are deleted first, and the new ids are set explicitly to i.
        // Each result's yh_id therefore matches a participant numbered 1..n with code
        // printf('%05d', i); for example, n = 2 gives 00001 and 00002.
        folder.execSql("DELETE FROM choujiang_lb; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < " +
                       std::to_string(n) +
                       ") INSERT INTO choujiang_lb (id, 名称, 兑奖代号) SELECT i, 'p' || i, printf('%05d', i) FROM n;"
                       "INSERT INTO lb_zhongjiang (yh_id, 奖项, 抽奖方式, 奖品, 轮数, 抽奖时间) "
                       "SELECT id, 1, '等级抽奖', 0, 1, '2015-12-29 10:5' FROM choujiang_lb ORDER BY id");
    }

    // Unlike the other fixtures this window is not shown, so list geometry stays unlaid-out.
    WinnersWindow& open()
    {
        window = std::make_unique<WinnersWindow>(program, nullptr);
        return *window;
    }

    SuperlistboxEx* list() { return window->findChild<SuperlistboxEx*>("超级列表框EX1"); }
    EditboxEx* searchBox() { return window->findChild<EditboxEx*>("编辑框_中奖列表搜索"); }
    QString countLabel() { return window->findChild<LabelEx*>("标签_数量")->text(); }
    QString mode() { return window->findChild<WindowEx*>("窗口EX1")->title(); }
    // A failing ASSERT here returns only from this helper. The test itself goes on, but no click
    // happens.
    void click(const char* button)
    {
        auto* target = window->findChild<SuperbuttonEx*>(button);
        ASSERT_NE(target, nullptr) << button;
        QTest::mouseClick(target, Qt::LeftButton);
    }
    std::vector<std::string> column(int c)
    {
        std::vector<std::string> cells;
        for (int r = 1; r <= list()->rowCount(); ++r)
            cells.push_back(list()->cellString(r, c));
        return cells;
    }
    // Gives the 1-based row whose column 1 equals id. Because no row is 0, the 0 return means no
    // row matched.
    int rowWithId(const std::string& id)
    {
        for (int r = 1; r <= list()->rowCount(); ++r)
            if (list()->cellString(r, 1) == id)
                return r;
        return 0;
    }

    std::unique_ptr<WinnersWindow> window;
};

} // namespace sortivo::test
