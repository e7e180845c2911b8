// The level draw's roll: which names a tick shows and in which order, what a tick reads, and a tick that
// meets a lock held elsewhere. The roll's random choices start from a seed that every failure names;
// SORTIVO_ROLL_SEED set to it replays the run.
#include "draw/LevelDrawFixture.h"
#include "draw/RollPool.h"
#include "platform/kit/LabelEx.h"
#include "support/HeldLock.h"

#include <QSet>
#include <QStringList>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>

namespace sortivo::test
{
namespace
{

// The seed of every roll a test makes: SORTIVO_ROLL_SEED when it is set, else a fresh one. Every failure of
// the test names it, and so does the test's record (its "roll_seed" property).
class ReplayableSeed
{
public:
    ReplayableSeed() : m_seed(chosen()), m_seeded(m_seed), m_trace(__FILE__, __LINE__, replay())
    {
        testing::Test::RecordProperty("roll_seed", std::to_string(m_seed));
    }
    std::uint64_t value() const { return m_seed; }

private:
    static std::uint64_t chosen()
    {
        if (const char* given = std::getenv("SORTIVO_ROLL_SEED")) {
            std::uint64_t seed = 0;
            const char* end = given + std::strlen(given);
            const auto [last, error] = std::from_chars(given, end, seed);
            if (error == std::errc() && last == end)
                return seed;
            ADD_FAILURE() << "SORTIVO_ROLL_SEED=" << given << " is no seed: a fresh one is used";
        }
        std::random_device device;
        return (std::uint64_t(device()) << 32) | device();
    }
    std::string replay() const
    {
        return "roll seed " + std::to_string(m_seed) + "; to replay: SORTIVO_ROLL_SEED=" + std::to_string(m_seed);
    }

    std::uint64_t m_seed;
    RollPool::SeedAs m_seeded;
    testing::ScopedTrace m_trace;
};

class LevelRollTest : public LevelDrawFixture
{
protected:
    ReplayableSeed seed;

    // One tick's names.
    QStringList tick()
    {
        screen->rollLevelNames();
        return QString::fromStdString(resultsText()).split("  ");
    }
    void addRoster(int count)
    {
        folder.execSql("with recursive n(i) as (select 1 union all select i+1 from n where i<" + std::to_string(count) +
                       ") insert into choujiang_lb(名称,兑奖代号) select 'p' || i, 'c' || i from n");
    }
};

TEST_F(LevelRollTest, TicksShowExactlyTheParticipantsBelowTheBoundAndEnabledReservedOrNot)
{
    addParticipant("甲");
    addParticipant("乙", 2);
    addParticipant("丙", 0, 7, 2); // reserved for this level
    addParticipant("丁", 0, 8, 1); // reserved for another level
    addParticipant("戊", 1, 7, 1); // reserved here, his own bound reached
    addParticipant("庚", 3);       // at the level's bound
    addParticipant("辛", 0, 0, 0, "1");
    addParticipant("壬", 0, 0, 0, "");
    open("7", "一等奖", "3", "3");
    screen->toggleLevelDraw();
    ASSERT_EQ(tag(), "2");

    std::set<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QStringList names = tick();
        ASSERT_EQ(names.size(), 3) << resultsText();
        ASSERT_EQ(QSet<QString>(names.begin(), names.end()).size(), 3) << resultsText();
        seen.insert(names.begin(), names.end());
    }
    EXPECT_EQ(seen, (std::set<QString>{"甲", "乙", "丙", "丁", "戊"}));
}

TEST_F(LevelRollTest, EachTickShowsRollLimitNamesOfTheDisplayColumnJoinedByTwoBlanks)
{
    addRoster(200);
    // How every name of a column looks: names p1.., codes c1.., ids digits.
    const auto ofColumn = [](const std::string& column, const QString& name) {
        bool number = false;
        name.toLongLong(&number);
        return column == "名称" ? name.startsWith('p') : column == "兑奖代号" ? name.startsWith('c') : number;
    };
    const std::pair<std::string, std::string> cases[] = {
        {"150", "名称"}, {"143", "名称"}, {"12", "兑奖代号"}, {"12", "id"}, {"12", "ID"}};
    for (const auto& [winners, column] : cases) {
        SCOPED_TRACE(winners + " " + column);
        const int count = winners == "12" ? 12 : 143;
        set("kjxsfs", column);
        open("7", "一等奖", winners, "3");
        screen->toggleLevelDraw();
        const QStringList names = tick();
        EXPECT_EQ(names.size(), count);
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), count) << "no name twice";
        for (const QString& name : names)
            EXPECT_TRUE(ofColumn(column == "ID" ? "id" : column, name)) << name.toStdString();
    }
    // Any other column reads every name as the empty text: only the blanks between them show.
    set("kjxsfs", "other");
    open("7", "一等奖", "3", "3");
    screen->rollLevelNames();
    EXPECT_EQ(resultsText(), "    ");
}

TEST_F(LevelRollTest, FewerThanTheLimitShowAllInEveryOrderAndNoneShowNothing)
{
    open("7", "一等奖", "12", "3");
    screen->rollLevelNames();
    EXPECT_EQ(resultsText(), "");

    addParticipant("甲");
    addParticipant("乙");
    addParticipant("丙");
    open("7", "一等奖", "12", "3");
    std::set<std::string> orders;
    for (int i = 0; i < 200; ++i) {
        QStringList names = tick();
        orders.insert(resultsText());
        names.sort();
        ASSERT_EQ(names, (QStringList{"丙", "乙", "甲"}));
    }
    EXPECT_EQ(orders.size(), 6u);

    // The level's number as a limit: a negative one caps nothing, and a text that is no whole number
    // made a statement that ran no row.
    const std::pair<std::string, int> limits[] = {{"0", 0}, {"-1", 3}, {"2.5", 0}, {"", 0}};
    for (const auto& [limit, count] : limits) {
        program.levelDraw.rollLimit = limit;
        screen->rollLevelNames();
        const QString text = QString::fromStdString(resultsText());
        EXPECT_EQ(text.isEmpty() ? 0 : text.split("  ").size(), count) << limit;
    }
}

// Each participant is equally likely in each place of a sample.
TEST_F(LevelRollTest, TheSampleIsUniformInEveryPlace)
{
    for (const char* name : {"甲", "乙", "丙", "丁", "戊"})
        addParticipant(name);
    RollPool pool;
    ASSERT_TRUE(pool.load(program, 3));
    ASSERT_EQ(pool.size(), 5u);
    EXPECT_TRUE(pool.sample(0).empty());
    const std::vector<std::int64_t> all = pool.sample(9);
    EXPECT_EQ(std::set<std::int64_t>(all.begin(), all.end()).size(), 5u);

    constexpr int samples = 6000;
    std::map<std::int64_t, int> first, second;
    for (int i = 0; i < samples; ++i) {
        const std::vector<std::int64_t> two = pool.sample(2);
        ASSERT_EQ(two.size(), 2u);
        ASSERT_NE(two[0], two[1]);
        ++first[two[0]];
        ++second[two[1]];
    }
    // 1,200 expected in each place; the bounds lie more than five standard deviations away.
    for (const auto& counts : {first, second}) {
        ASSERT_EQ(counts.size(), 5u);
        for (const auto& [id, count] : counts) {
            EXPECT_GT(count, 1000) << id;
            EXPECT_LT(count, 1400) << id;
        }
    }
}

// The seed a failure names gives the failed run again: a roll made under it makes the test's choices.
TEST_F(LevelRollTest, TheNamedSeedReplaysTheRun)
{
    for (const char* name : {"甲", "乙", "丙", "丁", "戊"})
        addParticipant(name);
    const auto choices = [this] {
        RollPool pool;
        EXPECT_TRUE(pool.load(program, 3));
        std::vector<std::int64_t> chosen;
        for (int i = 0; i < 20; ++i)
            for (const std::int64_t id : pool.sample(2))
                chosen.push_back(id);
        return chosen;
    };
    const std::vector<std::int64_t> run = choices();
    const RollPool::SeedAs replay(seed.value());
    EXPECT_EQ(choices(), run);
}

// What the audience sees from one tick to the next: whichever names the last tick showed, and in whatever
// place, each name is equally likely in each place of the next tick. A shuffle that swaps a place with any
// place, rather than one at or after it, leaves the same pool biased: the last tick's second name then
// comes first 32 % of the time instead of 20 %.
TEST_F(LevelRollTest, EachTickIsAFreshChoiceWhateverTheTickBefore)
{
    for (const char* name : {"甲", "乙", "丙", "丁", "戊"})
        addParticipant(name);
    open("7", "一等奖", "2", "3");
    screen->toggleLevelDraw();
    ASSERT_EQ(tag(), "2");

    // seen[place now][place in the tick before, 2 for not shown then]
    constexpr int ticks = 3000;
    int seen[2][3] = {};
    QStringList before = tick();
    for (int i = 0; i < ticks; ++i) {
        const QStringList now = tick();
        ASSERT_EQ(now.size(), 2) << resultsText();
        for (int place = 0; place < 2; ++place) {
            const qsizetype was = before.indexOf(now[place]);
            ++seen[place][was < 0 ? 2 : was];
        }
        before = now;
    }
    // Expected 600 (1 in 5) or 1,800 (3 in 5) with standard deviations 22 and 27; bounds six of them away,
    // so a fair shuffle fails about once in 10^8 runs. The biased one gives 963 and 1,437.
    for (int place = 0; place < 2; ++place) {
        for (int was = 0; was < 3; ++was) {
            const int expected = was == 2 ? 1800 : 600;
            const int bound = was == 2 ? 161 : 131;
            EXPECT_NEAR(seen[place][was], expected, bound) << "place " << place << " after place " << was;
        }
    }
}

// A tick costs the same whatever the roster: it reads the rows of the chosen ids by their key, no scan.
TEST_F(LevelRollTest, ATickReadsOnlyTheChosenRowsByTheirKey)
{
    addRoster(300);
    open("7", "一等奖", "150", "3");
    screen->toggleLevelDraw();
    const std::size_t mark = statements.size();
    for (int i = 0; i < 3; ++i)
        screen->rollLevelNames();
    const std::vector<std::string> ticks = statementsSince(mark);
    ASSERT_EQ(ticks.size(), 3u);
    for (const std::string& sql : ticks) {
        const std::string plan = folder.query("explain query plan " + sql);
        EXPECT_NE(plan.find("USING INTEGER PRIMARY KEY"), std::string::npos) << sql << "\n" << plan;
        EXPECT_EQ(plan.find("SCAN"), std::string::npos) << sql << "\n" << plan;
    }
}

int countWait(void* waits, int)
{
    ++*static_cast<int*>(waits);
    return 0; // give up at once: the test itself never waits
}

// The window never stalls on a lock held elsewhere: the tick fails at once and the names stay. A roll
// whose ids the lock kept from the start reads them on a later tick.
TEST_F(LevelRollTest, ATickThatMeetsALockKeepsTheNamesShownAndDoesNotWait)
{
    addParticipant("甲");
    addParticipant("乙");
    addParticipant("丙");
    open("7", "一等奖", "2", "3");
    screen->toggleLevelDraw();
    ASSERT_EQ(tick().size(), 2);
    control<LabelEx>("标签_中奖列表")->setText("shown");
    RollPool unread;

    int waits = 0;
    // Whoever waits for the lock calls the connection's busy handler: this one counts the calls.
    const auto countWaits = [&] { sqlite3_busy_handler(program.db.handle(), &countWait, &waits); };
    {
        const HeldLock held(folder.databasePath(), "BEGIN EXCLUSIVE", std::chrono::milliseconds(1500));
        ASSERT_TRUE(held.locked());
        countWaits();
        screen->rollLevelNames();
        EXPECT_EQ(resultsText(), "shown");
        countWaits();
        EXPECT_FALSE(unread.load(program, 3));
        EXPECT_FALSE(unread.loaded());
        countWaits();
        EXPECT_FALSE(unread.tickText(program, 3, "2", "名称").has_value());
        EXPECT_EQ(waits, 0);
    }
    EXPECT_EQ(tick().size(), 2);
    const std::optional<std::string> later = unread.tickText(program, 3, "2", "名称");
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(QString::fromStdString(*later).split("  ").size(), 2);
}

} // namespace
} // namespace sortivo::test
