// Entry: builds the program context over the production services and runs the main window.
#include "common/Program.h"
#include "platform/ClickGuard.h"
#include "platform/Files.h"
#include "platform/KeyGuard.h"
#include "platform/KitMessageBox.h"
#include "platform/SystemBox.h"
#include "platform/SystemClock.h"
#include "platform/WindowOps.h"
#include "platform/services/ProductionServices.h"
#include "shell/MainWindow.h"
#include "shell/Shutdown.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    // The player needs its backend chosen before the application object exists.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);

    using namespace sortivo;
    ClickGuard::install(app);
    KeyGuard::install(app);
    Program program;
    program.programFolder = getRunDirectory();
    program.executableName = getExecutableName();
    QDir::setCurrent(QString::fromStdString(program.programFolder));

    ProductionServices production;
    KitMessageBox messageBox;
    SystemBox systemBox;
    QtWindowService windows;
    SystemClock clock;
    production.wireInto(program.services);
    program.services.messageBox = &messageBox;
    program.services.systemBox = &systemBox;
    program.services.windows = &windows;
    program.services.clock = &clock;
    program.random.setTickCount(&production.tickCount);
    program.bodyPicture = warningPictureBytes();

    int exitCode = 0;
    {
        MainWindow window(program);
        if (startUp(program, window))
            exitCode = app.exec();
    }

    // The windows are gone; the database is closed before the music is waited for.
    return endRun(program, production.music, exitCode);
}
