#include "draw/LevelDraw.h"

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/Settings.h"
#include "common/StandardBoxes.h"
#include "common/Texts.h"
#include "draw/DrawScreen.h"
#include "platform/Files.h"
#include "platform/WindowOps.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/Timer.h"

#include <initializer_list>
#include <string_view>

namespace sortivo
{

namespace
{

std::string joined(const std::string& first, const std::string& separator, const std::string& second)
{
    if (first.empty())
        return second;
    if (second.empty())
        return first;
    return first + separator + second;
}

QString qtext(const std::string& text)
{
    return QString::fromStdString(text);
}

// Appends the parts to text, after the separator when text holds something already: in place, so a long
// text is never copied again.
void append(std::string& text, const char* separator, std::initializer_list<std::string_view> parts)
{
    if (!text.empty())
        text += separator;
    for (const std::string_view part : parts)
        text += part;
}

// The winners' pending statements and ids, built row by row from an open query of id and 轮数. Each
// winner is appended in place, so a level of many winners costs no more per winner than one of few.
struct Winners {
    std::string updates;
    std::string inserts;
    std::string ids;

    void add(const LevelDrawState& draw, const std::string& id, const std::string& rounds)
    {
        const std::string n = toText(truncateToInteger(toNumber(rounds)) + 1);
        append(updates, ";", {"update choujiang_lb set 奖项='", draw.levelId, "',轮数='", n, "' where id=", id});
        append(inserts, ";",
               {"INSERT INTO lb_zhongjiang(yh_id,奖项,抽奖方式,轮数,抽奖时间,中奖后状态,兑奖状态,兑奖时间) VALUES ('",
                id, "','", draw.levelId, "','", draw.drawMode, "','", n, "','", draw.drawDate, " ", draw.drawTime,
                "','0','0','')"});
        append(ids, ",", {id});
    }
    std::string sql() const { return updates.empty() ? std::string() : updates + ";" + inserts; }
};

// Reads every counted row of the open query into the winners, then closes it. A row that cannot be read
// fails the whole read: a draw never goes on with part of its winners.
ReadResult readWinners(Program& program, ReadResult counted, Winners& winners)
{
    return readCounted(program.records, counted, [&](const SqliteDataset& row, int) {
        winners.add(program.levelDraw, row.ReadText("id"), row.ReadText("轮数"));
    });
}

} // namespace

std::string rollLimitFor(const std::string& winnersPerDraw)
{
    return numGreater(toNumber(winnersPerDraw), 143) ? std::string("143") : winnersPerDraw;
}

LevelDraw::LevelDraw(Program& program, const LevelDrawControls& controls) : m_program(program), m_controls(controls) {}

void LevelDraw::toggleLevelDraw()
{
    LevelDrawState& draw = m_program.levelDraw;
    // One reading of the clock, so a draw's date and time never straddle midnight.
    const QDateTime now = m_program.services.clock->now();
    draw.drawDate = dateText(now);
    draw.drawTime = timeText(now);

    const std::string state = m_controls.startPicture->tag();
    if (state == "1") {
        start();
    } else if (state == "2") {
        // The stop's write must not wait for a read of the roll's ids to let go of the file.
        m_roll.cancelRead();
        stop();
    }
}

void LevelDraw::start()
{
    LevelDrawState& draw = m_program.levelDraw;
    const std::string& folder = m_program.programFolder;
    const std::string bound = toText(draw.roundsBound);

    // Pending events may close the screen; the start then ends at its next step, leaving nothing behind.
    const auto closedMeanwhile = [this] {
        processEvents();
        return drawScreenClosed(m_controls.screen);
    };

    draw.mustWinSql.clear();
    draw.mustWinIds.clear();
    draw.randomSql.clear();
    draw.randomIds.clear();

    // A read that cannot be made (the database locked by another program) fixes nothing: the operator
    // sees its code and the screen stays idle for another try.
    const auto readFailed = [this](const ReadResult& read) {
        return showReadFailure(m_program, read, m_controls.screen);
    };

    if (settingOn(folder, "cjjccw")) {
        if (closedMeanwhile())
            return;
        const ReadResult drawnOut =
            runQuery(m_program.records, m_program.db,
                     "select id from choujiang_lb where 奖项='" + draw.levelId + "' and 轮数='" + bound + "' ");
        m_program.records.Close();
        if (readFailed(drawnOut))
            return;
        if (drawnOut.rows >= truncateToInteger(toNumber(draw.winnersPerDraw))) {
            showBox(m_program, boxes::warningNo("【 " + draw.levelName + " 】 " + draw.winnersPerDraw + "人已经抽完！"),
                    m_controls.screen);
            return;
        }
    }

    if (closedMeanwhile())
        return;
    Winners reserved;
    const ReadResult reservedRead =
        readWinners(m_program,
                    runQuery(m_program.records, m_program.db,
                             "select id,轮数 from choujiang_lb where 必中待定 in('" + draw.levelId + "','" +
                                 draw.levelId + "') and 轮数<必中轮数 and 轮数<" + bound + " and  状态='0'"),
                    reserved);
    if (readFailed(reservedRead))
        return;

    // More reserved winners than the level asks for: all of them win, none at random.
    const long long randomCount = truncateToInteger(toNumber(draw.winnersPerDraw) - reservedRead.rows);
    Winners chosen;
    if (randomCount > 0) {
        const std::string sql = "select id,轮数 from choujiang_lb where 必中待定 in(0,0) and  轮数<" + bound +
                                " and  状态='0' order by RANDOM() limit " + toText(randomCount);
        if (closedMeanwhile())
            return;
        const ReadResult found = runQuery(m_program.records, m_program.db, sql);
        if (!found.failed() && found.rows < randomCount) {
            m_program.records.Close();
            showBox(m_program, boxes::warningNo("可抽奖人数不足" + draw.winnersPerDraw + "人"), m_controls.screen);
            return;
        }
        if (readFailed(readWinners(m_program, found, chosen)))
            return;
    }
    // Pending only once every read has succeeded: a refused start leaves nothing behind.
    draw.mustWinSql = reserved.sql();
    draw.mustWinIds = reserved.ids;
    draw.randomSql = chosen.sql();
    draw.randomIds = chosen.ids;

    // The ids the ticks draw from, read away from the window: a million of them would hold it up as long
    // again as the queries above. The ticks keep the names shown until they are read.
    m_roll.startRead(m_program, draw.roundsBound);
    m_controls.startPicture->setImage(readFile(settingFilePath(folder, "kjbjk")));
    m_controls.startPicture->setTag("2");
    m_controls.timer->setPeriod(settingPeriod(folder, "kjzdsd"));
    if (m_program.services.music)
        m_program.services.music->playMusic(-1, settingFilePath(folder, "Music01"));
}

void LevelDraw::rollLevelNames()
{
    const LevelDrawState& draw = m_program.levelDraw;
    if (const auto names = m_roll.tickText(m_program, draw.roundsBound, draw.rollLimit, draw.displayColumn))
        m_controls.results->setText(qtext(*names));
}

void LevelDraw::stop()
{
    LevelDrawState& draw = m_program.levelDraw;
    const std::string& folder = m_program.programFolder;

    // A draw that fixed no winner has nothing to write, and an empty change is no failure.
    const std::string pending = joined(draw.mustWinSql, ";", draw.randomSql);
    WriteResult written;
    written.ok = pending.empty();
    if (!written.ok)
        written = writeChange(m_program.db, pending);

    m_controls.timer->setPeriod(0);
    m_program.records.Close();
    m_roll.release();
    m_controls.startPicture->setTag("1");
    // Nothing was recorded, so nothing shows as a result, neither this draw's winners nor an earlier
    // draw's: the screen stands as it opened, quiet, before the failure box shows as the stop's one box.
    if (!written.ok) {
        backToIdle();
        showWriteBoxes(m_program, written, WriteBoxes::DrawStop, m_controls.screen);
        return;
    }
    m_controls.startPicture->setImage(readFile(settingFilePath(folder, "kjbjt")));

    const std::string ids = joined(draw.mustWinIds, ",", draw.randomIds);
    std::string names;
    ReadResult read;
    if (!ids.empty()) {
        read = runQuery(m_program.records, m_program.db,
                        "select id,名称,兑奖代号 from choujiang_lb where id in(" + ids + ")");
        processEvents();
        read = readCounted(m_program.records, read,
                           [&](const SqliteDataset& row, int) { names += row.ReadText(draw.displayColumn) + "  "; });
        processEvents();
    }
    // Closed meanwhile: the winners are recorded, and nothing more shows over a closed screen.
    if (drawScreenClosed(m_controls.screen))
        return;
    // The winners are recorded; names that cannot be read show as a failure, never as no winners, and the
    // rolled names never stay to pass for them.
    MusicPlayer* music = m_program.services.music;
    if (showReadFailure(m_program, read, m_controls.screen)) {
        m_controls.results->setText(QString());
        if (music)
            music->playMusic(1, "");
    } else {
        m_controls.results->setText(qtext(names));
        if (music)
            music->playMusic(1, settingFilePath(folder, "Music02"));
    }

    m_controls.startPicture->setVisible(false);
    m_controls.status->setVisible(false);
}

void LevelDraw::showAsOpened()
{
    showOpeningStartPicture(*m_controls.startPicture);
    m_controls.status->setVisible(true);
    m_controls.results->setText(qtext(m_program.levelDraw.winnersPerDraw + "人"));
}

void LevelDraw::backToIdle()
{
    showAsOpened();
    if (m_program.services.music)
        m_program.services.music->playMusic(1, ""); // the rolling music stops; no result music
}

} // namespace sortivo
