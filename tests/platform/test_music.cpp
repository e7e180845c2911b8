// The music player on the real GStreamer pipeline: loops, replacing, stopping, and silence on bad files.
#include "platform/services/MusicPasses.h"
#include "platform/services/QtMusicPlayer.h"

#include <QFile>
#include <QMediaPlayer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace sortivo
{
namespace
{

// About a second of silent MPEG-1 Layer III: 32 kbit/s, 44.1 kHz, mono, no CRC, no info tag. A frame whose
// side information is all zero decodes to silence.
QByteArray silentMp3()
{
    const int frameBytes = 144 * 32000 / 44100; // 104, without padding
    QByteArray frame(frameBytes, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB'; // MPEG-1, Layer III, no CRC
    frame[2] = '\x10'; // 32 kbit/s, 44.1 kHz
    frame[3] = '\xC0'; // mono
    return frame.repeated(40);
}

class MusicTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        write("one.mp3", silentMp3());
        write("two.mp3", silentMp3());
        write("broken.mp3", QByteArray(4096, 'z'));
    }

    void write(const char* name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // As the program names music: program folder + "\images\x.mp3"-like, with a backslash.
    std::string programForm(const char* name) const { return dir.path().toStdString() + "\\" + name; }

    // The player once the player's thread has handled every call before.
    QtMusicPlayer::Status now() const
    {
        const auto status = music.status();
        if (!status)
            ADD_FAILURE() << "the player's thread gave no answer";
        return status.value_or(QtMusicPlayer::Status{});
    }

    // The player once done holds for it; the limit only ends a hang.
    QtMusicPlayer::Status awaitPlayer(const char* awaited,
                                      const std::function<bool(const QtMusicPlayer::Status&)>& done)
    {
        QtMusicPlayer::Status status;
        if (!QTest::qWaitFor([&] { return done(status = now()); }, 60000))
            ADD_FAILURE() << "still awaiting " << awaited;
        return status;
    }
    // Played this far into its file, or stopped playing (by an error, say).
    QtMusicPlayer::Status awaitPlayed(const char* awaited, qint64 ms)
    {
        return awaitPlayer(awaited, [ms](const QtMusicPlayer::Status& status) {
            return status.position >= ms || status.state != QMediaPlayer::PlayingState;
        });
    }

    QTemporaryDir dir;
    QtMusicPlayer music;
};

TEST_F(MusicTest, NothingPlayedBuildsNoPlayer)
{
    music.pauseMusic();
    music.playMusic(1, "");
    music.playMusic(-1, programForm("missing.mp3"));
    // A device or a FIFO would stall the pipeline: no music either.
    ASSERT_EQ(mkfifo(dir.filePath("pipe.mp3").toLocal8Bit().constData(), 0600), 0);
    music.playMusic(-1, programForm("pipe.mp3"));
    music.playMusic(-1, "/dev/zero");
    EXPECT_FALSE(now().built);
}

// Building the pipeline and opening a file take a while; the caller's thread never does either.
TEST_F(MusicTest, ThePlayerIsPreparedOnItsOwnThread)
{
    music.prepare();
    const QtMusicPlayer::Status prepared = now();
    EXPECT_TRUE(prepared.built);
    EXPECT_NE(prepared.thread, nullptr);
    EXPECT_NE(prepared.thread, QThread::currentThread());
    EXPECT_EQ(prepared.state, QMediaPlayer::StoppedState);

    music.playMusic(-1, programForm("one.mp3"));
    const QtMusicPlayer::Status playing = now();
    EXPECT_EQ(playing.thread, prepared.thread);
    EXPECT_EQ(playing.state, QMediaPlayer::PlayingState);
}

// Music is streamed, not read whole: an hour of it is well over the bound of what is read whole.
TEST_F(MusicTest, ARegularFileOfAnySizeIsPlayed)
{
    write("long.mp3", silentMp3());
    ASSERT_EQ(truncate(dir.filePath("long.mp3").toLocal8Bit().constData(), qint64(100) << 20), 0);
    music.playMusic(-1, programForm("long.mp3"));
    const QtMusicPlayer::Status status = now();
    ASSERT_TRUE(status.built);
    EXPECT_EQ(status.source, QUrl::fromLocalFile(dir.filePath("long.mp3")));
    EXPECT_EQ(status.state, QMediaPlayer::PlayingState);
}

TEST_F(MusicTest, EndlessThenOnceReplacesThenEmptyStops)
{
    music.playMusic(-1, programForm("one.mp3"));
    QtMusicPlayer::Status status = now();
    ASSERT_TRUE(status.built);
    EXPECT_EQ(status.source, QUrl::fromLocalFile(dir.filePath("one.mp3")));
    EXPECT_EQ(status.loops, QMediaPlayer::Infinite);
    EXPECT_EQ(status.state, QMediaPlayer::PlayingState);
    status = awaitPlayed("200 ms of the endless music", 200);
    EXPECT_EQ(status.error, QMediaPlayer::NoError);
    EXPECT_EQ(status.state, QMediaPlayer::PlayingState);

    music.playMusic(1, programForm("two.mp3"));
    status = now();
    EXPECT_EQ(status.source, QUrl::fromLocalFile(dir.filePath("two.mp3")));
    EXPECT_EQ(status.loops, 1);
    EXPECT_EQ(status.state, QMediaPlayer::PlayingState);

    music.pauseMusic();
    EXPECT_EQ(now().state, QMediaPlayer::PausedState);

    music.playMusic(1, "");
    EXPECT_EQ(now().state, QMediaPlayer::StoppedState);
}

// Played through as often as asked, by the player's own loop: the second pass starts at the beginning.
TEST_F(MusicTest, TheFileIsPlayedAsOftenAsAsked)
{
    music.playMusic(2, programForm("one.mp3"));
    qint64 furthest = 0;
    awaitPlayer("a second pass", [&furthest](const QtMusicPlayer::Status& status) {
        const bool back = status.position < furthest && status.state == QMediaPlayer::PlayingState;
        furthest = std::max(furthest, status.position);
        return back || status.state != QMediaPlayer::PlayingState;
    });
    EXPECT_EQ(now().state, QMediaPlayer::PlayingState);
    const QtMusicPlayer::Status ended =
        awaitPlayer("the end of the second pass",
                    [](const QtMusicPlayer::Status& status) { return status.state != QMediaPlayer::PlayingState; });
    EXPECT_EQ(ended.state, QMediaPlayer::StoppedState);
    EXPECT_EQ(ended.error, QMediaPlayer::NoError);
}

// A pass that ends where it began (the backend's start seek cut the file to nothing) is played again, not
// counted, up to a bound.
TEST(MusicPassesTest, EmptyPassesArePlayedAgainAndNotCounted)
{
    const qint64 empty = 0, full = 1040;
    struct Case {
        const char* name;
        int times;
        std::vector<qint64> ends;
        std::vector<bool> again;
    };
    const std::vector<Case> cases = {
        {"once", 1, {full}, {false}},
        {"once, after an empty pass", 1, {empty, full}, {true, false}},
        {"none asked still plays once", 0, {full}, {false}},
        {"three times, an empty pass between", 3, {full, empty, full, full}, {true, true, true, false}},
        {"endless", -1, {full, full, empty, full}, {true, true, true, true}},
        {"empty passes only, up to the bound", 1, {empty, empty, empty}, {true, true, false}},
        {"the bound counts empty passes in a row",
         -1,
         {empty, empty, full, empty, empty, empty},
         {true, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MusicPasses passes(c.times);
        std::vector<bool> answers;
        for (const qint64 end : c.ends)
            answers.push_back(passes.again(end));
        EXPECT_EQ(answers, c.again);
    }
}

TEST_F(MusicTest, MissingFileStopsWhatPlayedAndStaysSilent)
{
    music.playMusic(-1, programForm("one.mp3"));
    ASSERT_EQ(now().state, QMediaPlayer::PlayingState);
    music.playMusic(-1, programForm("missing.mp3"));
    const QtMusicPlayer::Status status = now();
    EXPECT_EQ(status.state, QMediaPlayer::StoppedState);
    EXPECT_TRUE(status.source.isEmpty());
}

TEST_F(MusicTest, UndecodableFileEndsSilentAndTheNextFilePlays)
{
    write("empty.mp3", QByteArray());
    for (const char* bad : {"broken.mp3", "empty.mp3"}) {
        SCOPED_TRACE(bad);
        music.playMusic(-1, programForm("one.mp3"));
        music.playMusic(-1, programForm(bad));
        const QtMusicPlayer::Status failed = awaitPlayer(
            "the bad file dropped", [](const QtMusicPlayer::Status& status) { return status.source.isEmpty(); });
        EXPECT_EQ(failed.state, QMediaPlayer::StoppedState);

        // Half a second into the next file: a late message of the bad file would have stopped it.
        music.playMusic(-1, programForm("one.mp3"));
        const QtMusicPlayer::Status status = awaitPlayed("500 ms of the next file", 500);
        EXPECT_EQ(status.source, QUrl::fromLocalFile(dir.filePath("one.mp3")));
        EXPECT_EQ(status.state, QMediaPlayer::PlayingState);
        EXPECT_EQ(status.error, QMediaPlayer::NoError);
    }
}

TEST_F(MusicTest, TheEndStopsTheMusicAndLaterCallsDoNothing)
{
    music.playMusic(-1, programForm("one.mp3"));
    ASSERT_EQ(now().state, QMediaPlayer::PlayingState);
    EXPECT_TRUE(music.shutDown());
    EXPECT_TRUE(music.shutDown());
    music.playMusic(-1, programForm("two.mp3"));
    music.prepare();
    music.pauseMusic();
    EXPECT_FALSE(music.status(0));
}

// Work that holds the player's thread, as an audio system that stops answering does (a sound server that
// is stopped, a plugin scanner that never replies), until released: by the test, or by a guard against a
// hang should the end wait for the thread after all.
class HeldThread
{
public:
    explicit HeldThread(QtMusicPlayer& music) : released_(release_.get_future().share())
    {
        music.runOnThread([this] {
            entered_.set_value(QThread::currentThread());
            released_.wait();
        });
        guard_ = std::thread([this, ended = ended_.get_future()] {
            if (ended.wait_for(std::chrono::seconds(120)) != std::future_status::ready)
                release();
        });
    }
    ~HeldThread()
    {
        release();
        ended_.set_value();
        guard_.join();
        if (thread_ && !thread_->wait(QDeadlineTimer(60000)))
            ADD_FAILURE() << "still awaiting the released thread's end";
    }
    HeldThread(const HeldThread&) = delete;
    HeldThread& operator=(const HeldThread&) = delete;

    // The player's thread, once it holds there; null once deleted.
    QPointer<QThread> await()
    {
        std::future<QThread*> entered = entered_.get_future();
        if (entered.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << "still awaiting the player's thread taking the holding work";
            return nullptr;
        }
        return thread_ = entered.get();
    }
    void release()
    {
        std::call_once(once_, [this] { release_.set_value(); });
    }

private:
    std::promise<QThread*> entered_;
    std::promise<void> release_;
    std::shared_future<void> released_;
    std::once_flag once_;
    std::promise<void> ended_;
    std::thread guard_;
    QPointer<QThread> thread_;
};

// The end waits for a stuck thread only up to its bound, then leaves it where it is.
TEST(MusicEndTest, AThreadStuckInTheAudioSystemIsLeftAfterTheBound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile song(dir.filePath("one.mp3"));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write(silentMp3());
    song.close();

    const std::vector<std::pair<const char*, std::function<void(std::unique_ptr<QtMusicPlayer>&)>>> ends = {
        {"shut down", [](auto& music) { EXPECT_FALSE(music->shutDown()) << "reported as stopped"; }},
        {"destroyed", [](auto& music) { music.reset(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        auto music = std::make_unique<QtMusicPlayer>(50);
        HeldThread held(*music);
        music->playMusic(-1, dir.filePath("one.mp3").toStdString()); // waits behind the holding work
        const QPointer<QThread> thread = held.await();
        ASSERT_TRUE(thread);

        end(music);
        if (music) {
            EXPECT_FALSE(music->shutDown()) << "a second end gives the same answer";
            EXPECT_FALSE(music->status(0));
        }
        EXPECT_TRUE(thread && thread->isRunning()) << "the end waited for the thread";
        // Released, the thread handles what waited and ends by itself (awaited as held goes).
    }
}

} // namespace
} // namespace sortivo
