/*
 * Gives each test its own PrizeParticipantWindow over rows the test inserts into choujiang_lb,
 * jiangpin_lb and config with plain SQL before calling open(). Once the window exists, the helpers
 * find its controls by object name through findChild. Other helpers drive it with real mouse
 * clicks and read the list back as per-column string vectors, with rows and columns counted from
 * 1. The order is data first, then open(): the window reads the database when it is built, so rows
 * inserted afterwards do not appear until open() is called again.
 */
#pragma once
// PrizeParticipantWindow over a database filled by the test, with helpers to reach its controls.

#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/WindowEx.h"
#include "records/PrizeParticipantWindow.h"
#include "support/DatabaseFixture.h"

#include <QScrollBar>
#include <QTest>
#include <memory>

namespace sortivo::test
{

// Every helper that reaches a control goes through window, so it needs open() to have been called
// first.
class PrizeParticipantFixture : public DatabaseFixture
{
protected:
    // Participants p1.. with the codes %05d of their number, in id order.
    void addParticipants(int count, const std::string& codeFormat = "%05d")
    {
        // Without this guard a count of 0 would still insert p1: the recursive CTE always yields
        // its seed row i = 1.
        if (count <= 0)
            return;
        // For count 3 with the default format this inserts p1/00001, p2/00002 and p3/00003 in one
        // statement, so ids follow the numbers.
        folder.execSql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                       std::to_string(count) + ") INSERT INTO choujiang_lb(名称, 兑奖代号) SELECT 'p' || i, printf('" +
                       codeFormat + "', i) FROM n");
    }
    // Only the name, the probability and the quantity vary. The other columns are fixed, and 商品介绍
    // becomes "介绍" + name, so a test can tell one prize's cells from another's.
    void addPrize(const std::string& name, const std::string& probability, const std::string& quantity = "5")
    {
        folder.execSql(
            "INSERT INTO jiangpin_lb(name, 规格, 单位, 数量, 抽中概率, 状态, 时间, 累计, 商品介绍) VALUES ('" + name +
            "', '大', '个', '" + quantity + "', '" + probability + "', '0', '2026-1-2 9:5', '3', '介绍" + name + "')");
    }
    // INSERT OR REPLACE on id 3 lets a test set the value again without hitting a key clash.
    void setMultiplier(const std::string& text)
    {
        folder.execSql("INSERT OR REPLACE INTO config(id, name, txt) VALUES (3, '谢谢参与', '" + text + "')");
    }

    // A second call destroys the previous window when the unique_ptr is reassigned, so each open
    // reads the database afresh.
    PrizeParticipantWindow& open()
    {
        window = std::make_unique<PrizeParticipantWindow>(program, nullptr);
        window->show(); // the list needs its real size for the paging rule
        return *window;
    }

    // Returns null when no child of that type has the name, so a wrong name shows up as a crash on
    // use.
    template <typename T> T* control(const char* name) { return window->findChild<T*>(QString::fromUtf8(name)); }
    SuperlistboxEx* list() { return control<SuperlistboxEx>("超级列表框EX1"); }
    EditboxEx* searchBox() { return control<EditboxEx>("编辑框_搜索"); }
    std::string countLabel() { return control<LabelEx>("标签_数量")->text().toStdString(); }
    std::string title() { return control<WindowEx>("窗口EX1")->title().toStdString(); }
    void click(const char* button) { QTest::mouseClick(control<SuperbuttonEx>(button), Qt::LeftButton); }
    // Moves the vertical scroll bar to its current maximum, the bottom of the rows loaded so far.
    void scrollToEnd() { list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum()); }
    // Typing alone does not filter: the search runs only when the search button is clicked.
    void search(const std::string& text)
    {
        searchBox()->setText(QString::fromStdString(text));
        click("超级按钮_搜索");
    }
    // Column 1 of every loaded row.
    std::vector<std::string> ids()
    {
        std::vector<std::string> out;
        for (int row = 1; row <= list()->rowCount(); ++row)
            out.push_back(list()->cellString(row, 1));
        return out;
    }
    std::vector<std::string> column(int number)
    {
        std::vector<std::string> out;
        for (int row = 1; row <= list()->rowCount(); ++row)
            out.push_back(list()->cellString(row, number));
        return out;
    }
    // Reports the width of each column from 1 to columnCount in order, for comparing a whole
    // layout at once.
    std::vector<int> widths()
    {
        std::vector<int> out;
        for (int c = 1; c <= list()->columnCount(); ++c)
            out.push_back(list()->columnWidth(c));
        return out;
    }

    std::unique_ptr<PrizeParticipantWindow> window;
};

} // namespace sortivo::test
