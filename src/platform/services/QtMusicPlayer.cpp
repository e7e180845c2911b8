#include "platform/services/QtMusicPlayer.h"

#include "platform/services/NativePath.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <algorithm>
#include <future>

namespace sortivo
{

// What lives on the player's thread. The pipeline is made at the first file played or at prepare, so a run
// that never needs music builds none.
struct QtMusicPlayer::Player {
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QMediaPlayer> player;

    ~Player()
    {
        if (player)
            player->stop();
        player.reset(); // before the output it plays into
    }

    void build()
    {
        if (player)
            return;
        output = std::make_unique<QAudioOutput>();
        player = std::make_unique<QMediaPlayer>();
        player->setAudioOutput(output.get());
        // Music is decoration: a file that cannot be played leaves silence, never a message. Dropping the
        // source resets the pipeline; a mere stop lets a late error of the bad file hit the next one.
        QObject::connect(player.get(), &QMediaPlayer::errorOccurred, player.get(),
                         [p = player.get()](QMediaPlayer::Error, const QString&) { p->setSource(QUrl()); });
    }

    void play(int times, const std::string& file)
    {
        if (player)
            player->stop();
        // A device or a FIFO would stall the pipeline. Music is streamed, so its size does not matter.
        if (!regularFileExists(file)) {
            if (player)
                player->setSource(QUrl());
            return;
        }
        build();
        player->setLoops(times < 0 ? QMediaPlayer::Infinite : std::max(times, 1));
        player->setSource(QUrl::fromLocalFile(QFileInfo(nativePath(file)).absoluteFilePath()));
        player->play();
    }
};

QtMusicPlayer::QtMusicPlayer() : player_(std::make_unique<Player>())
{
    thread_.setObjectName(QStringLiteral("music"));
    onThread_.moveToThread(&thread_);
    thread_.start();
}

QtMusicPlayer::~QtMusicPlayer()
{
    // The player goes on its own thread, after every call posted before; then the thread ends.
    post([this] {
        player_.reset();
        thread_.quit();
    });
    thread_.wait();
}

template <typename Work> void QtMusicPlayer::post(Work work) const
{
    QMetaObject::invokeMethod(&onThread_, std::move(work), Qt::QueuedConnection);
}

void QtMusicPlayer::prepare()
{
    post([player = player_.get()] { player->build(); });
}

void QtMusicPlayer::playMusic(int times, const std::string& file)
{
    post([player = player_.get(), times, file] { player->play(times, file); });
}

void QtMusicPlayer::pauseMusic()
{
    post([player = player_.get()] {
        if (player->player)
            player->player->pause();
    });
}

std::optional<QtMusicPlayer::Status> QtMusicPlayer::status(int hangLimitMs) const
{
    // Shared, so that an answer after the limit still has somewhere to go.
    auto answer = std::make_shared<std::promise<Status>>();
    std::future<Status> future = answer->get_future();
    post([answer, player = player_.get()] {
        Status status;
        if (const QMediaPlayer* p = player->player.get()) {
            status.built = true;
            status.thread = p->thread();
            status.source = p->source();
            status.loops = p->loops();
            status.state = p->playbackState();
            status.error = p->error();
        }
        answer->set_value(status);
    });
    if (future.wait_for(std::chrono::milliseconds(hangLimitMs)) != std::future_status::ready)
        return std::nullopt;
    return future.get();
}

} // namespace sortivo
