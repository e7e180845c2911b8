#pragma once
// A full disk for the span of a scope: every write that would take a file past the limit fails with
// EFBIG (its signal ignored), as writes on a full disk fail with ENOSPC. Pipes and sockets are untouched.

#include <csignal>
#include <sys/resource.h>

namespace sortivo::test
{

class FullDisk
{
public:
    explicit FullDisk(rlim_t bytesPerFile = 100)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        limited.rlim_cur = bytesPerFile;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace sortivo::test
