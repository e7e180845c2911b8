#pragma once
// Background music over QMediaPlayer, on a thread of its own: building the GStreamer pipeline and opening a
// file (a bad one takes about a second to fail) never hold up the windows. Calls are posted to that thread
// and handled in order; none waits for it. Only the end waits, and only for a while: the audio system can
// hang (a sound server that stops answering, a plugin scanner that never does), and then the thread is left
// where it is stuck. Destroy before the application object.

#include "platform/Services.h"

#include <QMediaPlayer>
#include <QObject>
#include <QThread>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace sortivo
{

class QtMusicPlayer : public MusicPlayer
{
public:
    // stopLimitMs: how long the end waits for the player's thread.
    explicit QtMusicPlayer(int stopLimitMs = 2000);
    ~QtMusicPlayer() override; // shutDown, unless done
    QtMusicPlayer(const QtMusicPlayer&) = delete;
    QtMusicPlayer& operator=(const QtMusicPlayer&) = delete;

    // Builds the player ahead of the first file.
    void prepare() override;
    // times -1 (any negative) loops endlessly, otherwise plays that many times (at least once). An empty
    // name stops; a missing or unplayable file (a device or a FIFO counting as missing) stops what played
    // and stays silent.
    void playMusic(int times, const std::string& file) override;
    void pauseMusic() override;

    // Stops the music and ends its thread, after every call made before, waiting at most stopLimitMs. False
    // when the thread did not end in that time: it is stuck inside the audio system, cannot be joined and is
    // left running (its objects are kept for the rest of the process), so the process must then end without
    // the destructors of the multimedia backend and the application object, which would wait for it or
    // abort. Later calls do nothing, and a second shutDown gives the same answer.
    bool shutDown();

    // For tests: the player as it stands once every call made before has been handled. Empty when its
    // thread gave no answer within hangLimitMs (the limit only ends a hang).
    struct Status {
        bool built = false; // false until a file is played or the player prepared
        QThread* thread = nullptr;
        QUrl source;
        int loops = 0;
        QMediaPlayer::PlaybackState state = QMediaPlayer::StoppedState;
        QMediaPlayer::Error error = QMediaPlayer::NoError;
        qint64 position = 0; // milliseconds into the file
    };
    std::optional<Status> status(int hangLimitMs = 60000) const;
    // For tests: runs work on the player's thread, in turn with the calls (work that blocks holds it stuck).
    void runOnThread(std::function<void()> work);

private:
    struct Player;
    struct Thread;

    template <typename Work> void post(Work work) const;

    int stopLimitMs_;
    std::unique_ptr<Thread> thread_; // null once shut down
    bool stopped_ = false;           // the answer of shutDown once made
};

} // namespace sortivo
