#include "platform/services/QtMusicPlayer.h"

#include "platform/services/NativePath.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>

namespace sortivo
{

QtMusicPlayer::QtMusicPlayer() = default;

QtMusicPlayer::~QtMusicPlayer()
{
    if (player_)
        player_->stop();
    player_.reset(); // before the output it plays into
}

void QtMusicPlayer::ensurePlayer()
{
    if (player_)
        return;
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    // Music is decoration: a file that cannot be played leaves silence, never a message. Dropping the
    // source resets the pipeline; a mere stop lets a late error of the bad file hit the next one.
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                     [player = player_.get()](QMediaPlayer::Error, const QString&) { player->setSource(QUrl()); });
}

void QtMusicPlayer::playMusic(int times, const std::string& file)
{
    if (player_)
        player_->stop();
    // A device or a FIFO would stall the pipeline. Music is streamed, so its size does not matter.
    if (!regularFileExists(file)) {
        if (player_)
            player_->setSource(QUrl());
        return;
    }
    ensurePlayer();
    player_->setLoops(times < 0 ? QMediaPlayer::Infinite : std::max(times, 1));
    player_->setSource(QUrl::fromLocalFile(QFileInfo(nativePath(file)).absoluteFilePath()));
    player_->play();
}

void QtMusicPlayer::pauseMusic()
{
    if (player_)
        player_->pause();
}

} // namespace sortivo
