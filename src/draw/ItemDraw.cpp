#include "draw/ItemDraw.h"

#include "common/DataAccess.h"
#include "common/ListRows.h"
#include "common/Program.h"
#include "common/Settings.h"
#include "common/SqlText.h"
#include "common/StandardBoxes.h"
#include "common/Texts.h"
#include "draw/DrawScreen.h"
#include "platform/Files.h"
#include "platform/RuntimeRandom.h"
#include "platform/WindowOps.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/Timer.h"

#include <array>
#include <vector>

namespace sortivo
{

namespace
{

constexpr int autoStopTicks = 40;
constexpr std::array<const char*, 3> tallyTitles = {"序号", "奖项名称", "抽中累计"};

long long wholeNumber(const std::string& text)
{
    return truncateToInteger(toNumber(text));
}

QString qtext(const std::string& text)
{
    return QString::fromStdString(text);
}

// Ignores calls that arrive while the toggle handles pending events.
class ReentryGuard
{
public:
    explicit ReentryGuard(bool& flag) : m_flag(flag), m_entered(!flag) { m_flag = true; }
    ~ReentryGuard()
    {
        if (m_entered)
            m_flag = false;
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
    bool entered() const { return m_entered; }

private:
    bool& m_flag;
    bool m_entered;
};

} // namespace

int drawRandomValue(RuntimeRandom& random)
{
    random.seedRandom();
    const int r1 = random.randomNumber(1, 1000);
    const int x = random.randomNumber(5000, 10000);
    const int a = random.randomNumber(r1, x);
    const int n = random.randomNumber(20000, 80000);
    const int y = random.randomNumber(100000, 500000);
    const int b = random.randomNumber(n, y);
    random.seedRandom(toInteger(toText(a) + toText(b)));
    return random.randomNumber(1, 1000);
}

bool prizeWins(int randomValue, const std::string& probability)
{
    const float percent = toFloat(probability);
    double weight = static_cast<double>(percent) * 1000.0;
    weight = weight / 100.0;
    return static_cast<double>(randomValue) - weight < -numberMargin;
}

std::optional<PrizePick> pickPrize(Program& program, int randomValue)
{
    SqliteDataset& rows = program.records;
    const ReadResult counted = runQuery(rows, program.db, itemStockQuery);
    if (counted.rows == 0) {
        rows.Close();
        if (counted.failed())
            return PrizePick{noPrizeMarker, {}, counted.failureCode};
        return std::nullopt;
    }
    PrizePick pick;
    for (int i = 0; i < counted.rows; ++i) {
        processEvents();
        if (!rows.Next() && rows.ReadFailed()) {
            pick = PrizePick{noPrizeMarker, {}, rows.FailureCode()};
            break;
        }
        if (!prizeWins(randomValue, rows.ReadText("抽中概率")))
            continue;
        pick.prizeId = rows.ReadText("id");
        pick.stockUpdate = "update jiangpin_lb set 数量='" +
                           toText(addClamped(wholeNumber(rows.ReadText("数量")), -1)) + "',累计='" +
                           toText(addClamped(wholeNumber(rows.ReadText("累计")), 1)) + "' where id=" + pick.prizeId;
        break;
    }
    rows.Close();
    return pick;
}

ItemDraw::ItemDraw(Program& program, const ItemDrawControls& controls) : m_program(program), m_controls(controls) {}

void ItemDraw::toggleItemDraw()
{
    const ReentryGuard guard(m_toggling);
    if (!guard.entered())
        return;
    const std::string state = m_controls.startPicture->tag();
    if (state == "1") {
        start();
    } else if (state == "2") {
        stop();
    }
}

void ItemDraw::start()
{
    ItemDrawState& draw = m_program.itemDraw;
    const std::string& folder = m_program.programFolder;

    // One reading of the clock, so a draw at midnight gets a date and time that belong together.
    const QDateTime now = m_program.services.clock->now();
    draw.drawDate = dateText(now);
    draw.drawTime = timeText(now);

    const std::string number = trimSpaces(m_controls.numberEdit->text().toStdString());
    if (settingOn(folder, "wpcjbh")) {
        processEvents();
        // Closed meanwhile: the start goes no further.
        if (drawScreenClosed(m_controls.screen))
            return;
        const ReadResult used = runQuery(m_program.records, m_program.db,
                                         "select id from lb_zhongjiang where 抽奖编号='" + sqlQuote(number) + "'");
        m_program.records.Close();
        // A number whose use cannot be read is not taken for unused.
        if (showReadFailure(m_program, used, m_controls.screen))
            return;
        if (used.rows > 0) {
            showBox(m_program, boxes::warningNo("【  该编号已经抽奖过  】 "), m_controls.screen);
            return;
        }
    }

    draw.pendingSql.clear();
    draw.chosenPrize.clear();
    const int randomValue = drawRandomValue(m_program.random);
    const std::optional<PrizePick> pick = pickPrize(m_program, randomValue);
    if (drawScreenClosed(m_controls.screen))
        return;
    if (!pick) {
        m_controls.results->setText("奖品数量不足");
        return;
    }
    if (pick->failureCode != 0) {
        showBox(m_program, boxes::readFailure(pick->failureCode), m_controls.screen);
        return;
    }
    draw.chosenPrize = pick->prizeId;
    const std::string insert =
        "INSERT INTO lb_zhongjiang(抽奖方式,抽奖编号,奖品,轮数,抽奖时间,中奖后状态,兑奖状态,兑奖时间) VALUES ('" +
        draw.drawMode + "','" + sqlQuote(number) + "','" + draw.chosenPrize + "','1','" + draw.drawDate + " " +
        draw.drawTime + "','0','0','')";
    draw.pendingSql = pick->stockUpdate.empty() ? insert : pick->stockUpdate + ";" + insert;

    m_controls.startPicture->setVisible(false);
    m_controls.startPicture->setTag("2");
    m_controls.numberCaption->setVisible(false);
    m_controls.numberEdit->setVisible(false);

    // Display only: a rolling query that cannot be read leaves the label as it is.
    static_cast<void>(runQuery(m_program.records, m_program.db, itemRollingQuery));
    draw.tickCount = 0;
    m_controls.timer->setPeriod(settingPeriod(folder, "kjzdsd"));
    m_program.services.music->playMusic(-1, settingFilePath(folder, "Music01"));
}

void ItemDraw::stop()
{
    ItemDrawState& draw = m_program.itemDraw;
    const std::string& folder = m_program.programFolder;
    MusicPlayer& music = *m_program.services.music;

    // The rolling query goes first, so the write never runs beside a statement in mid-step.
    m_program.records.Close();
    const WriteResult written = writeChange(m_program.db, draw.pendingSql);

    m_controls.timer->setPeriod(0);
    m_controls.startPicture->setTag("1");
    // Nothing was recorded, so nothing shows as a result, neither this draw's prize nor an earlier draw's:
    // the screen stands as it opened, quiet and its number still unused, before the failure box shows as
    // the stop's one box.
    if (!written.ok) {
        showAsOpened();
        music.playMusic(1, ""); // the rolling music stops; no result music
        showWriteBoxes(m_program, written, WriteBoxes::DrawStop, m_controls.screen);
        return;
    }
    m_controls.startPicture->setImage(readFile(settingFilePath(folder, "kjbjt")));
    showStartControls();

    if (draw.chosenPrize != noPrizeMarker) {
        // Pending events are handled before each step, so the name is read straight off the row it stands on.
        SqliteDataset& rows = m_program.records;
        ReadResult read =
            runQuery(rows, m_program.db, "select id,name from jiangpin_lb where id in(" + draw.chosenPrize + ")");
        std::string name;
        for (int i = 0; i < read.rows && !read.failed(); ++i) {
            processEvents();
            if (rows.Next())
                name = rows.ReadText(draw.displayColumn);
            else if (rows.ReadFailed())
                read.failureCode = rows.FailureCode();
            else
                name.clear();
        }
        rows.Close();
        // Closed meanwhile: the result is recorded, and nothing more shows over a closed screen.
        if (drawScreenClosed(m_controls.screen))
            return;
        // The prize is recorded; a name that cannot be read shows as a failure, never as an empty prize,
        // and the rolled prize never stays to pass for it.
        if (showReadFailure(m_program, read, m_controls.screen)) {
            m_controls.results->setText(QString());
            music.playMusic(1, "");
            return;
        }
        playResultMusic();
        m_controls.results->setText(qtext(name));
        // A tally that cannot be read keeps the list it shows: the prize's box stays the stop's one box.
        static_cast<void>(rebuildTally());
        if (showBox(m_program, boxes::prizeWon("抽中了： " + name), m_controls.screen) == 1)
            m_controls.results->setText(qtext(draw.afterResultText));
    } else {
        playResultMusic();
        m_controls.results->setText(qtext(draw.noPrizeText));
        if (showBox(m_program, boxes::nothingWon(" " + draw.noPrizeText), m_controls.screen) == 1)
            m_controls.results->setText(qtext(draw.afterResultText));
    }
}

void ItemDraw::showStartControls()
{
    m_controls.startPicture->setVisible(true);
    const bool numbers = settingOn(m_program.programFolder, "wpcjbh");
    m_controls.numberCaption->setVisible(numbers);
    m_controls.numberEdit->setVisible(numbers);
}

void ItemDraw::showAsOpened()
{
    showOpeningStartPicture(*m_controls.startPicture);
    showStartControls();
    if (!m_controls.numberEdit->isHidden())
        m_controls.numberEdit->setFocus();
    const std::string waiting = readSetting(m_program.programFolder, "cjts");
    m_controls.results->setText(qtext(waiting.empty() ? itemDrawWaitingFallback : waiting));
}

void ItemDraw::playResultMusic()
{
    m_program.services.music->playMusic(1, settingFilePath(m_program.programFolder, "Music02"));
}

void ItemDraw::rollItemNames()
{
    ItemDrawState& draw = m_program.itemDraw;
    draw.tickCount += 1;
    if (draw.tickCount > autoStopTicks) {
        toggleItemDraw();
        return;
    }
    SqliteDataset& rolling = m_program.records;
    const int count = rolling.RowCount();
    // The step that runs the query again meets any lock held elsewhere: it fails at once and the prize
    // shown stays, so the window never waits on the roll. The next tick tries again.
    const SqliteDB::NoLockWait noWait(m_program.db);
    for (int i = 0; i < count; ++i) {
        if (rolling.Next() || !rolling.ReadFailed())
            m_controls.results->setText(qtext(rolling.ReadText(draw.displayColumn)));
    }
}

void ItemDraw::showPrizeTally()
{
    showReadFailure(m_program, rebuildTally(), m_controls.screen);
}

ReadResult ItemDraw::rebuildTally()
{
    // The rows are read before the list is touched: a tally that cannot be read keeps the list it shows.
    std::vector<RowCells> tally;
    long long number = 0;
    const ReadResult read = readListRows(
        m_program, itemTallyQuery,
        [&number](const SqliteDataset& row) {
            return RowCells{toText(++number), row.ReadText("name"), row.ReadText("累计")};
        },
        tally);
    if (read.failed())
        return read;
    SuperlistboxEx& list = *m_controls.tally;
    list.removeColumn(0);
    for (const char* title : tallyTitles) {
        list.insertColumn(55, QString::fromUtf8(title));
        list.setColumnAttributes(3, "抽中累计", 1, 1, 255);
    }
    list.setColumnWidth(2, 160);
    list.setColumnWidth(3, 80);

    list.removeAllRows();
    appendRows(list, tally);
    list.repaint();
    return read;
}

} // namespace sortivo
