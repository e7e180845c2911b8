/*
 * Closes the record set and the database before the music; when the music will not stop, output is
 * flushed by hand because _Exit flushes nothing.
 */
#include "shell/Shutdown.h"

#include "common/Program.h"
#include "platform/services/QtMusicPlayer.h"

#include <cstdio>
#include <cstdlib>

namespace sortivo
{

int endRun(Program& program, QtMusicPlayer& music, int exitCode)
{
    program.records.Close();
    program.db.Close();
    if (music.shutDown())
        return exitCode;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace sortivo
