/*
 * Fills a program folder's database for a small event: the software's name and the no-prize rows,
 * the first `levels` award rows and the first `people` participant rows, then one first-level win
 * for each participant. The rows are joined into multi-row VALUES lists and the whole text is run
 * in one execSql call.
 */
#include "support/SmallEvent.h"

#include "support/ProgramFolder.h"

#include <iterator>
#include <string>

namespace sortivo::test
{

void seedSmallEvent(const ProgramFolder& folder, int levels, int people)
{
    static const char* const levelRows[] = {"('一等奖', '1', '1', '平板电脑', '')", "('二等奖', '2', '1', '耳机', '')",
                                            "('三等奖', '3', '1', '水杯', '')", "('四等奖', '4', '1', '毛巾', '')"};
    static const char* const peopleRows[] = {"('张三', '00012')", "('李四', '00123')", "('王五', '00234')",
                                             "('赵六', '00345')"};
    auto join = [](const auto& rows, int count) {
        std::string values;
        // A count above the table's size is clipped, so levels = 6 gives four rows.
        for (int i = 0; i < count && i < int(std::size(rows)); ++i)
            values += (i ? ", " : "") + std::string(rows[i]);
        return values;
    };
    // The last statement selects from choujiang_lb, so the number of wins follows the participants
    // just inserted.
    folder.execSql(
        "INSERT INTO config (name, txt) VALUES ('软件名称', '年会'), ('谢谢参与', '100');"
        "INSERT INTO jiangxiang (jiangxiang, renshu, lunshu, jiangpin, txt) VALUES " +
        join(levelRows, levels) + ";INSERT INTO choujiang_lb (名称, 兑奖代号) VALUES " + join(peopleRows, people) +
        ";INSERT INTO lb_zhongjiang (yh_id, 奖项, 抽奖方式, 抽奖编号, 奖品, 轮数, 抽奖时间, 中奖后状态, 兑奖状态) "
        "SELECT id, 1, '等级抽奖', '', 1, 1, '2015-12-29 10:5', '0', '0' FROM choujiang_lb ORDER BY id");
}

} // namespace sortivo::test
