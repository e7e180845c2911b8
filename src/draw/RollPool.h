#pragma once
// What the level draw's roll shows its names from: the ids of the participants it may show, read once
// when the roll starts (nothing writes the roster until its stop), and for each tick a fresh random choice
// among them whose names are read by id. A tick so costs the same for ten participants as for a million.

#include <cstdint>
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

    // Reads the ids of every participant with 状态 '0' and 轮数 below roundsBound, reserved or not, without
    // waiting for a lock held elsewhere. False when the read failed: the pool is then unread.
    bool load(Program& program, std::int32_t roundsBound);
    bool loaded() const { return m_loaded; }
    std::size_t size() const { return m_ids.size(); }
    std::size_t memoryBytes() const { return m_ids.capacity() * sizeof(std::int64_t); }
    // Unread again, its memory given back.
    void release();

    // Up to count of the ids, each one equally likely, without repeats, in random order.
    std::vector<std::int64_t> sample(std::size_t count);

    // One tick's text: the displayColumn values of as many participants as rollLimit asks for, in the
    // order drawn, joined by two blanks. An unread pool is read first. Nothing waits for a lock: when a
    // read fails there is no text, and the names on screen stay.
    std::optional<std::string> tickText(Program& program, std::int32_t roundsBound, const std::string& rollLimit,
                                        const std::string& displayColumn);

private:
    std::vector<std::int64_t> m_ids;
    bool m_loaded = false;
    std::mt19937_64 m_random;
};

} // namespace sortivo
