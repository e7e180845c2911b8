#pragma once
// What the level draw's roll shows its names from: the ids of the participants it may show, read once
// when the roll starts (nothing writes the roster until its stop), and for each tick a fresh random choice
// among them whose names are read by id. A tick so costs the same for ten participants as for a million.
// The ids are read away from the window's thread (the program's background work), on a connection of
// their own; the ticks before the read has ended keep the names shown.

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sortivo
{

struct Program;

class RollPool
{
public:
    RollPool();
    // Ends a read still running and waits for it.
    ~RollPool();
    RollPool(const RollPool&) = delete;
    RollPool& operator=(const RollPool&) = delete;

    // While one lives, every pool made seeds its random choices with its seed instead of the system's
    // random device: a test replays a run with it. Pools are made on the window's thread alone.
    class SeedAs
    {
    public:
        explicit SeedAs(std::uint64_t seed);
        ~SeedAs();
        SeedAs(const SeedAs&) = delete;
        SeedAs& operator=(const SeedAs&) = delete;

    private:
        std::optional<std::uint64_t> m_before;
    };

    // Starts reading the ids of every participant with 状态 '0' and 轮数 below roundsBound, reserved or
    // not, from the program's database file; returns at once. A lock held elsewhere fails the read at once.
    // What the pool held goes first.
    void startRead(Program& program, std::int32_t roundsBound);
    // Starts the read and waits for its end (the background work must run it meanwhile): false when it
    // failed, the pool then unread.
    bool load(Program& program, std::int32_t roundsBound);
    // Ends a read still running, so that it holds nothing of the file; ids read already stay.
    void cancelRead();
    bool loaded() const { return m_loaded; }
    std::size_t size() const { return m_ids.size(); }
    std::size_t memoryBytes() const { return m_ids.capacity() * sizeof(std::int64_t); }
    // Unread again, its memory given back.
    void release();

    // Up to count of the ids, each one equally likely, without repeats, in random order.
    std::vector<std::int64_t> sample(std::size_t count);

    // One tick's text: the displayColumn values of as many participants as rollLimit asks for, in the
    // order drawn, joined by two blanks. Nothing waits, for a lock or for the ids: while they are unread
    // (a read that failed is started again) or a read fails there is no text, and the names on screen stay.
    std::optional<std::string> tickText(Program& program, std::int32_t roundsBound, const std::string& rollLimit,
                                        const std::string& displayColumn);

private:
    struct Read;
    // Takes the ids of a read that has ended; false while it runs or when it failed.
    bool takeRead();

    std::vector<std::int64_t> m_ids;
    bool m_loaded = false;
    std::shared_ptr<Read> m_read; // shared with the work reading it, which may outlive a cancelled read
    std::future<void> m_readDone;
    std::mt19937_64 m_random;
};

} // namespace sortivo
