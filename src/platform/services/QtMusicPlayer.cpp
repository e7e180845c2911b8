#include "platform/services/QtMusicPlayer.h"

#include "platform/services/MusicPasses.h"
#include "platform/services/NativePath.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <algorithm>
#include <future>
#include <vector>

namespace sortivo
{

// What lives on the player's thread. The pipeline is made at the first file played or at prepare, so a run
// that never needs music builds none.
struct QtMusicPlayer::Player {
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QMediaPlayer> player;
    std::optional<MusicPasses> passes; // of the file playing
    int loops = 0;                     // as asked for the file playing, QMediaPlayer::Infinite for endless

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
        QObject::connect(player.get(), &QMediaPlayer::mediaStatusChanged, player.get(),
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia)
                                 passEnded();
                         });
    }

    // From the end of the file, play starts again at its beginning.
    void passEnded()
    {
        if (passes && passes->again(player->position()))
            player->play();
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
        loops = times < 0 ? QMediaPlayer::Infinite : std::max(times, 1);
        passes.emplace(times);
        player->setSource(QUrl::fromLocalFile(QFileInfo(nativePath(file)).absoluteFilePath()));
        player->play();
    }
};

// The thread and what lives on it. Deleted once the thread has ended; a thread that never ends keeps it.
struct QtMusicPlayer::Thread {
    QThread thread;
    QObject onThread;               // lives on thread: the target of every posted call
    std::unique_ptr<Player> player; // touched only on thread
};

QtMusicPlayer::QtMusicPlayer(int stopLimitMs) : stopLimitMs_(stopLimitMs), thread_(std::make_unique<Thread>())
{
    thread_->player = std::make_unique<Player>();
    thread_->thread.setObjectName(QStringLiteral("music"));
    thread_->onThread.moveToThread(&thread_->thread);
    thread_->thread.start();
}

QtMusicPlayer::~QtMusicPlayer()
{
    shutDown();
}

bool QtMusicPlayer::shutDown()
{
    if (!thread_)
        return stopped_;
    // The player goes on its own thread, after every call posted before; then the thread ends.
    Thread* thread = thread_.get();
    QMetaObject::invokeMethod(
        &thread->onThread,
        [thread] {
            thread->player.reset();
            thread->thread.quit();
        },
        Qt::QueuedConnection);
    stopped_ = thread->thread.wait(QDeadlineTimer(stopLimitMs_));
    if (stopped_) {
        thread_.reset();
        return true;
    }
    // Stuck inside the audio system. A running QThread must not be destroyed and the posted work still refers
    // to the rest, so all of it is kept, reachable, for the rest of the process.
    static auto& stuck = *new std::vector<std::unique_ptr<Thread>>;
    stuck.push_back(std::move(thread_));
    return false;
}

template <typename Work> void QtMusicPlayer::post(Work work) const
{
    if (!thread_)
        return;
    QMetaObject::invokeMethod(
        &thread_->onThread, [player = thread_->player.get(), work = std::move(work)] { work(*player); },
        Qt::QueuedConnection);
}

void QtMusicPlayer::prepare()
{
    post([](Player& player) { player.build(); });
}

void QtMusicPlayer::playMusic(int times, const std::string& file)
{
    post([times, file](Player& player) { player.play(times, file); });
}

void QtMusicPlayer::pauseMusic()
{
    post([](Player& player) {
        if (player.player)
            player.player->pause();
    });
}

void QtMusicPlayer::runOnThread(std::function<void()> work)
{
    post([work = std::move(work)](Player&) { work(); });
}

std::optional<QtMusicPlayer::Status> QtMusicPlayer::status(int hangLimitMs) const
{
    if (!thread_)
        return std::nullopt;
    // Shared, so that an answer after the limit still has somewhere to go.
    auto answer = std::make_shared<std::promise<Status>>();
    std::future<Status> future = answer->get_future();
    post([answer](Player& player) {
        Status status;
        if (const QMediaPlayer* p = player.player.get()) {
            status.built = true;
            status.thread = p->thread();
            status.source = p->source();
            status.loops = player.loops;
            status.state = p->playbackState();
            status.error = p->error();
            status.position = p->position();
        }
        answer->set_value(status);
    });
    if (future.wait_for(std::chrono::milliseconds(hangLimitMs)) != std::future_status::ready)
        return std::nullopt;
    return future.get();
}

} // namespace sortivo
