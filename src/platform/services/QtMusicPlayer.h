#pragma once
// Background music over QMediaPlayer, on a thread of its own: building the GStreamer pipeline and opening a
// file (a bad one takes about a second to fail) never hold up the windows. Calls are posted to that thread
// and handled in order; none waits for it. Destroy before the application object.

#include "platform/Services.h"

#include <QMediaPlayer>
#include <QObject>
#include <QThread>
#include <QUrl>
#include <memory>
#include <optional>

namespace sortivo
{

class QtMusicPlayer : public MusicPlayer
{
public:
    QtMusicPlayer();
    ~QtMusicPlayer() override;
    QtMusicPlayer(const QtMusicPlayer&) = delete;
    QtMusicPlayer& operator=(const QtMusicPlayer&) = delete;

    // Builds the player ahead of the first file.
    void prepare() override;
    // times -1 (any negative) loops endlessly, otherwise plays that many times (at least once). An empty
    // name stops; a missing or unplayable file (a device or a FIFO counting as missing) stops what played
    // and stays silent.
    void playMusic(int times, const std::string& file) override;
    void pauseMusic() override;

    // For tests: the player as it stands once every call made before has been handled. Empty when its
    // thread gave no answer within hangLimitMs (the limit only ends a hang).
    struct Status {
        bool built = false; // false until a file is played or the player prepared
        QThread* thread = nullptr;
        QUrl source;
        int loops = 0;
        QMediaPlayer::PlaybackState state = QMediaPlayer::StoppedState;
        QMediaPlayer::Error error = QMediaPlayer::NoError;
    };
    std::optional<Status> status(int hangLimitMs = 60000) const;

private:
    struct Player;

    template <typename Work> void post(Work work) const;

    QThread thread_;
    mutable QObject onThread_;       // lives on thread_: the target of every posted call
    std::unique_ptr<Player> player_; // touched only on thread_
};

} // namespace sortivo
