// The music player on the real GStreamer pipeline: loops, replacing, stopping, and silence on bad files.
#include "platform/services/QtMusicPlayer.h"

#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    QTest::qWait(200);
    status = now();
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
        // The limit only ends a hang.
        EXPECT_TRUE(QTest::qWaitFor([&] { return now().source.isEmpty(); }, 60000));
        EXPECT_EQ(now().state, QMediaPlayer::StoppedState);

        // Long enough for any late message of the bad file to arrive.
        music.playMusic(-1, programForm("one.mp3"));
        QTest::qWait(500);
        const QtMusicPlayer::Status status = now();
        EXPECT_EQ(status.state, QMediaPlayer::PlayingState);
        EXPECT_EQ(status.error, QMediaPlayer::NoError);
    }
}

} // namespace
} // namespace sortivo
