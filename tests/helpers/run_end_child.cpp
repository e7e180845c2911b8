// A run's end in a process of its own, for the shutdown test: opens the database of the program folder given
// as the first argument, writes one award level, plays its music and ends as the program does. Prints
// "music stuck" when the player's thread gave no answer within the milliseconds of the second argument.
#include "common/DataAccess.h"
#include "common/Program.h"
#include "platform/services/ProductionServices.h"
#include "shell/Shutdown.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;

    using namespace sortivo;
    Program program;
    program.programFolder = argv[1];
    ProductionServices production;
    production.wireInto(program.services);
    if (!program.db.Open(program.path("\\data\\cj-vmdate.db")) ||
        !writeChange(program.db, "insert into jiangxiang (jiangxiang,renshu,lunshu,jiangpin,txt) values "
                                 "('before the end','1','1','','')")
             .ok)
        return 3;

    production.music.prepare();
    production.music.playMusic(-1, program.path("\\images\\rolling.mp3"));
    if (!production.music.status(QByteArray(argv[2]).toInt()))
        std::printf("music stuck\n");
    return endRun(program, production.music, 0);
}
