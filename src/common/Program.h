#pragma once
// The program-wide context: what lives from start to exit, handed to every window.

#include "common/DrawState.h"
#include "common/PagedList.h"
#include "common/SqliteDB.h"
#include "common/SqliteDataset.h"
#include "platform/RuntimeRandom.h"
#include "platform/Services.h"

#include <QByteArray>
#include <string>

namespace sortivo
{

struct Program {
    std::string programFolder;  // the executable's folder, without a trailing separator
    std::string executableName; // its file name alone

    SqliteDB db;
    SqliteDataset records; // declared after db: destroyed first, so its statement goes before the connection

    QByteArray iconBytes;   // \img\IOC.png; empty when missing
    QByteArray bodyPicture; // the picture drawn beside the text of the pictured boxes
    std::string softwareName;
    std::string connectionStatus;

    LevelDrawState levelDraw;
    ItemDrawState itemDraw;
    PagingState winnersPaging;
    PagingState participantsPaging;

    // renshu and lunshu of the award level last picked as a must-win level in the participant form;
    // empty (read as 0) until the first pick, kept for the whole run.
    std::string pickedLevelRenshu;
    std::string pickedLevelLunshu;

    Services services;
    RuntimeRandom random;

    // program folder + a relative path that begins with "\"
    std::string path(const std::string& relative) const { return programFolder + relative; }
};

} // namespace sortivo
