#include "shell/Startup.h"

#include "common/DataAccess.h"
#include "common/Program.h"
#include "common/StandardBoxes.h"
#include "platform/Files.h"
#include "shell/MainWindow.h"

namespace sortivo
{

namespace
{

const char* const versionText = "Sortivo 1.1.12.29";
const char* const connectedText = " - 数据库连接成功！";

ReadResult readSoftwareName(Program& program, std::string& name)
{
    return readRows(program, "select * from config", [&name](const SqliteDataset& row, int) {
        if (row.ReadText("name") == "软件名称")
            name = row.ReadText("txt");
    });
}

void createDesktopShortcut(Program& program)
{
    DesktopShell* desktop = program.services.desktop;
    const std::string link = desktop->desktopFolder() + program.softwareName + "Sortivo.lnk";
    if (fileExists(link))
        return;
    desktop->createShortcut(link, program.path("\\" + program.executableName), "Velmora电脑");
}

} // namespace

bool startUp(Program& program, MainWindow& window)
{
    program.iconBytes = readFile(program.path("\\img\\IOC.png"));
    window.setFrameIcon(program.iconBytes);

    if (!program.db.Open(program.path("\\data\\cj-vmdate.db"))) {
        showBox(program, boxes::warning("\r\n\r\n本地数据库打开失败！"), nullptr);
        return false;
    }
    program.connectionStatus = connectedText;

    // A name that cannot be read (the database locked by another program) is no missing name: the operator
    // is told, the title goes without it, and no shortcut is made under a name that may be wrong.
    std::string name;
    const ReadResult read = readSoftwareName(program, name);
    showReadFailure(program, read, nullptr);
    program.softwareName = read.failed() ? std::string() : name;
    window.setTitle(program.softwareName + versionText + program.connectionStatus);
    window.setVisible(true);

    if (!read.failed())
        createDesktopShortcut(program);
    return true;
}

} // namespace sortivo
