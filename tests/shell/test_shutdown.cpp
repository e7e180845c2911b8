// The end of a run in a process of its own (tests/helpers/run_end_child.cpp), with the audio system
// answering and with it hung: the process ends normally either way, the database whole.
#include "support/ProgramFolder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sortivo::test
{
namespace
{

TEST(RunEndTest, TheProcessEndsNormallyAlsoWithTheMusicStuckInTheAudioSystem)
{
    QTemporaryDir gst;
    ASSERT_TRUE(gst.isValid());
    // A plugin scanner that never answers, and no plugin registry yet, so the player's first use waits for
    // it. It goes once the process that started it has gone.
    const QString scanner = gst.filePath("scanner");
    QFile script(scanner);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nwhile kill -0 $PPID 2>/dev/null; do sleep 1; done\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    struct Case {
        const char* name;
        bool hung;
        const char* answerWithinMs; // how long the child asks the player's thread for an answer before the end
        const char* output;         // "music stuck" when it got none
    };
    // Answering, the first use may build a plugin registry, which takes a while; hung, it never answers.
    for (const Case& c : {Case{"answering", false, "60000", ""}, Case{"hung", true, "1000", "music stuck\n"}}) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder(ProgramFolder::Data::EmptySchema);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        if (c.hung) {
            for (const char* name : {"GST_PLUGIN_SCANNER", "GST_PLUGIN_SCANNER_1_0"})
                environment.insert(name, scanner);
            for (const char* name : {"GST_REGISTRY", "GST_REGISTRY_1_0"})
                environment.insert(name, gst.filePath("registry.bin"));
            environment.insert("GST_REGISTRY_FORK", "yes");
        }
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(SORTIVO_RUN_END_CHILD), {QString::fromStdString(folder.path()), c.answerWithinMs});
        ASSERT_TRUE(child.waitForStarted()) << child.errorString().toStdString();
        // A guard against a hang only: the end waits for the music a couple of seconds at most.
        if (!child.waitForFinished(300000)) {
            child.kill();
            child.waitForFinished();
            ADD_FAILURE() << "still awaiting the end of the child process";
            continue;
        }
        const QByteArray errors = child.readAllStandardError();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << errors.toStdString();
        EXPECT_EQ(child.readAllStandardOutput().toStdString(), c.output);
        EXPECT_FALSE(errors.contains("QThread")) << errors.toStdString();
        EXPECT_EQ(folder.query("pragma integrity_check"), "ok");
        EXPECT_EQ(folder.query("select jiangxiang from jiangxiang"), "before the end");
    }
}

} // namespace
} // namespace sortivo::test
