#pragma once
// The end of a run, after the message loop: the exit routine, then the music.

namespace sortivo
{

struct Program;
class QtMusicPlayer;

// Closes the shared record set, then the connection; then stops the music, waiting for it a short while at
// most. Returns exitCode for main to return. Where the music's thread is stuck inside the audio system, the
// process ends here instead, with exitCode and its output flushed: the destructors still to come (the
// multimedia backend's, the application object's) would wait for that thread or abort on it, and everything
// of the run has been closed by then.
int endRun(Program& program, QtMusicPlayer& music, int exitCode);

} // namespace sortivo
