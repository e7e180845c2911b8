#include "draw/RollPool.h"

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/Texts.h"
#include "draw/RollIds.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <sqlite3.h>
#include <utility>

namespace sortivo
{
namespace
{

std::int64_t idOf(const std::string& text)
{
    std::int64_t id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}

// How many names a tick shows, as a statement ending in "limit " + rollLimit counted them: a whole number
// caps them, a negative one caps nothing, and any other text made a statement that ran no row.
std::size_t rollCount(const std::string& rollLimit, std::size_t eligible)
{
    const bool negative = rollLimit.starts_with('-');
    if (!isWholeNumberText(negative ? rollLimit.substr(1) : rollLimit))
        return 0;
    long long count = 0;
    if (std::from_chars(rollLimit.data(), rollLimit.data() + rollLimit.size(), count).ec != std::errc() || count < 0)
        return eligible;
    return std::size_t(std::min<unsigned long long>(static_cast<unsigned long long>(count), eligible));
}

// The seed a RollPool::SeedAs gives every new pool.
std::optional<std::uint64_t> fixedSeed;

} // namespace

RollPool::SeedAs::SeedAs(std::uint64_t seed) : m_before(fixedSeed)
{
    fixedSeed = seed;
}

RollPool::SeedAs::~SeedAs()
{
    fixedSeed = m_before;
}

RollPool::RollPool()
{
    if (fixedSeed) {
        m_random.seed(*fixedSeed);
        return;
    }
    std::random_device device;
    m_random.seed((std::uint64_t(device()) << 32) | device());
}

struct RollPool::Read {
    std::string databasePath;
    std::int32_t roundsBound = 0;
    std::atomic<bool> cancelled{false};
    std::optional<std::vector<std::int64_t>> ids; // the work's result, taken once its future is ready
};

RollPool::~RollPool()
{
    cancelRead();
}

void RollPool::startRead(Program& program, std::int32_t roundsBound)
{
    release();
    const char* file = program.db.handle() ? sqlite3_db_filename(program.db.handle(), "main") : nullptr;
    m_read = std::make_shared<Read>();
    m_read->databasePath = file ? file : "";
    m_read->roundsBound = roundsBound;
    auto work = [read = m_read] { read->ids = readRollIds(read->databasePath, read->roundsBound, read->cancelled); };
    if (BackgroundWork* background = program.services.background) {
        m_readDone = background->start(std::move(work));
        return;
    }
    std::promise<void> done;
    work();
    done.set_value();
    m_readDone = done.get_future();
}

bool RollPool::load(Program& program, std::int32_t roundsBound)
{
    startRead(program, roundsBound);
    m_readDone.wait();
    return takeRead();
}

bool RollPool::takeRead()
{
    if (!m_read || m_readDone.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    m_readDone.get();
    const std::shared_ptr<Read> read = std::move(m_read);
    if (!read->ids)
        return false;
    m_ids = std::move(*read->ids);
    m_loaded = true;
    return true;
}

void RollPool::cancelRead()
{
    if (!m_read)
        return;
    m_read->cancelled = true;
    // Letting go of the future waits for a thread still reading, which the flag ends within a moment.
    m_readDone = {};
    m_read.reset();
}

void RollPool::release()
{
    cancelRead();
    std::vector<std::int64_t>().swap(m_ids);
    m_loaded = false;
}

std::vector<std::int64_t> RollPool::sample(std::size_t count)
{
    count = std::min(count, m_ids.size());
    // A partial Fisher-Yates shuffle: the first count places come to hold a uniform choice in random
    // order; the pool stays whole, only its order changes.
    for (std::size_t i = 0; i < count; ++i) {
        std::uniform_int_distribution<std::size_t> pick(i, m_ids.size() - 1);
        std::swap(m_ids[i], m_ids[pick(m_random)]);
    }
    return {m_ids.begin(), m_ids.begin() + std::ptrdiff_t(count)};
}

std::optional<std::string> RollPool::tickText(Program& program, std::int32_t roundsBound, const std::string& rollLimit,
                                              const std::string& displayColumn)
{
    if (!m_loaded) {
        if (!m_read)
            startRead(program, roundsBound);
        if (!takeRead())
            return std::nullopt;
    }
    const std::vector<std::int64_t> chosen = sample(rollCount(rollLimit, m_ids.size()));
    if (chosen.empty())
        return std::string();

    std::string idList;
    for (const std::int64_t id : chosen) {
        if (!idList.empty())
            idList += ',';
        idList += toText(id);
    }
    // Rows come back in id order: each name is found again for its place in the draw.
    std::vector<std::pair<std::int64_t, std::string>> names;
    names.reserve(chosen.size());
    const SqliteDB::NoLockWait noWait(program.db);
    if (!readEachRow(program, "select id,名称,兑奖代号 from choujiang_lb where id in(" + idList + ")",
                     [&](const SqliteDataset& row, int) {
                         names.emplace_back(idOf(row.ReadText("id")), row.ReadText(displayColumn));
                     }))
        return std::nullopt;
    std::sort(names.begin(), names.end());

    std::string text;
    bool first = true;
    for (const std::int64_t id : chosen) {
        const auto found = std::lower_bound(names.begin(), names.end(), std::pair{id, std::string()});
        if (found == names.end() || found->first != id)
            continue;
        if (!first)
            text += "  ";
        text += found->second;
        first = false;
    }
    return text;
}

} // namespace sortivo
