#pragma once
// Background music over QMediaPlayer. The player and its GStreamer pipeline are made at the first file
// played, so a run that never plays music builds none. Destroy before the application object.

#include "platform/Services.h"

#include <QString>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace sortivo
{

class QtMusicPlayer : public MusicPlayer
{
public:
    QtMusicPlayer();
    ~QtMusicPlayer() override;
    QtMusicPlayer(const QtMusicPlayer&) = delete;
    QtMusicPlayer& operator=(const QtMusicPlayer&) = delete;

    // times -1 (any negative) loops endlessly, otherwise plays that many times (at least once). An empty
    // name stops; a missing or unplayable file (a device or a FIFO counting as missing) stops what played
    // and stays silent.
    void playMusic(int times, const std::string& file) override;
    void pauseMusic() override;

    // For tests: null until the first file is played.
    const QMediaPlayer* mediaPlayer() const { return player_.get(); }

private:
    void ensurePlayer();

    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

} // namespace sortivo
