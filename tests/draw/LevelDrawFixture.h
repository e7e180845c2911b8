#pragma once
// A level draw screen over a small roster: the award-level list row it opens on, participants added by
// hand, and every SQL statement the program's connection runs, captured as it runs.

#include "common/Settings.h"
#include "draw/LevelDrawScreen.h"
#include "draw/StartPictures.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "support/DatabaseFixture.h"

#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace sortivo::test
{

class LevelDrawFixture : public DatabaseFixture
{
protected:
    LevelDrawFixture()
    {
        set("cjjccw", "0");
        set("kjzdsd", "50");
        set("kjxsfs", "名称");
        useDistinctStartPictures(program.programFolder);
        sqlite3_trace_v2(program.db.handle(), SQLITE_TRACE_STMT, &LevelDrawFixture::trace, &statements);
        for (int c = 0; c < 4; ++c)
            levelList.insertColumn(40, "");
    }

    void set(const char* key, const std::string& value) { writeSetting(program.programFolder, key, value); }

    // Returns the new participant's id.
    std::string addParticipant(const std::string& name, int rounds = 0, int reservedFor = 0, int reservedRounds = 0,
                               const std::string& status = "0")
    {
        folder.execSql("insert into choujiang_lb(名称,兑奖代号,必中待定,必中轮数,状态,轮数) values ('" + name + "','c" +
                       name + "','" + std::to_string(reservedFor) + "','" + std::to_string(reservedRounds) + "','" +
                       status + "','" + std::to_string(rounds) + "')");
        return folder.query("select max(id) from choujiang_lb");
    }

    // Opens the screen on a list row of id, name, winners per draw and rounds bound, as the main window
    // shows them.
    LevelDrawScreen& open(const std::string& id, const std::string& name, const std::string& winners,
                          const std::string& rounds)
    {
        levelList.removeAllRows();
        const int row = levelList.appendRow();
        levelList.setCellText(row, 1, id);
        levelList.setCellText(row, 2, name);
        levelList.setCellText(row, 3, winners);
        levelList.setCellText(row, 4, rounds);
        levelList.setSelection(row);
        screen = std::make_unique<LevelDrawScreen>(program, levelList, nullptr);
        return *screen;
    }

    template <typename Control> Control* control(const char* name) const
    {
        return screen->findChild<Control*>(QString::fromUtf8(name));
    }
    std::string tag() const { return control<PictureEx>("图片框_开始抽奖")->tag(); }
    std::string resultsText() const
    {
        return control<QWidget>("标签_中奖列表")->property("text").toString().toStdString();
    }
    std::string results(const std::string& columns = "yh_id") const
    {
        return folder.query("select " + columns + " from lb_zhongjiang order by id");
    }
    // Statements run since the mark, each once however often it was stepped.
    std::vector<std::string> statementsSince(std::size_t mark) const
    {
        std::vector<std::string> run;
        for (std::size_t i = mark; i < statements.size(); ++i)
            if (run.empty() || run.back() != statements[i])
                run.push_back(statements[i]);
        return run;
    }
    bool ran(const std::string& sql) const
    {
        for (const std::string& s : statements)
            if (s == sql)
                return true;
        return false;
    }
    std::string path(const char* key) const { return settingFilePath(program.programFolder, key); }

    SuperlistboxEx levelList;
    std::unique_ptr<LevelDrawScreen> screen;
    std::vector<std::string> statements;

private:
    static int trace(unsigned, void* context, void*, void* sql)
    {
        std::string text = static_cast<const char*>(sql);
        if (!text.empty() && text.back() == ';') // a statement of a list carries its separator
            text.pop_back();
        static_cast<std::vector<std::string>*>(context)->push_back(text);
        return 0;
    }
};

} // namespace sortivo::test
