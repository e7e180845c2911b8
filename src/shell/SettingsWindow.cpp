/*
 * The settings editor lists each entry of settingItems as one row, numbered from 1, with its key,
 * shown name, value read from the program folder and help text. Clicking a row copies its value
 * into the edit box. Saving writes the box's text under the selected row's key and rereads the
 * whole list. The file button copies a chosen file into the images folder and leaves its relative
 * path in the box, where it is written only when the operator saves.
 */
#include "shell/SettingsWindow.h"

#include "common/Program.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "decor/WindowDecor.h"
#include "platform/Files.h"
#include "platform/WindowOps.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/EditboxEx.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/SuperlistboxEx.h"
#include "platform/kit/WindowEx.h"

namespace sortivo
{

namespace
{

// The notice uses CR LF line breaks and appears as written in the label beside the list.
const char* const noticeText = "提醒：\r\n\r\n所有文件必须放在软件目录内,请不要随便删除目录下任何文件,"
                               "如随意删除后导致软件启动后出现各种问题,与软件商无关."
                               "\r\n有偿设置及恢复请\r\n联系活动现场技术支持\r\n或您的系统管理员";

// The last part of a chosen path. Both separators count: the dialog gives "/" paths.
std::string fileNameOf(const std::string& path)
{
    const std::vector<std::string> parts = splitText(toFileSystemPath(path), "/");
    return parts.empty() ? std::string() : parts.back();
}

} // namespace

SettingsWindow::SettingsWindow(Program& program, QWidget* owner) : QDialog(owner), m_program(program)
{
    placeWindow(this, "SettingsWindow", 763, 516);
    createControls();
    loadSettingsList();
    focusFirstEditBox(this);
}

void SettingsWindow::createControls()
{
    // The frame title also opens the file dialog's title.
    m_frame = addManagementFrame(this, m_program, "系统设置");

    placeControl<LabelEx>(this, "标签EX4", 20, 74, 67, 32)->setText(" 参数：");
    m_value = placeControl<EditboxEx>(this, "编辑框_奖项名称", 87, 74, 449, 32);
    auto* fileButton = placeControl<SuperbuttonEx>(this, "超级按钮EX3", 495, 78, 35, 24);
    fileButton->setText("文件");
    auto* saveButton = placeControl<SuperbuttonEx>(this, "超级按钮EX2", 547, 74, 76, 32);
    saveButton->setText("确定");
    addExitButton(this);
    m_list = placeControl<SuperlistboxEx>(this, "超级列表框EX1", 15, 112, 608, 377);

    auto* notice = placeControl<LabelEx>(this, "标签EX2", 632, 112, 112, 216);
    notice->setText(QString::fromUtf8(noticeText));
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addQrAndFooter(this, "Sortivo 现场抽奖系统　设置保存在程序目录的 config.ini 中");

    // The file button lies over the right end of the value box (495 falls inside 87 + 449), so it
    // is raised to stay on top and clickable.
    fileButton->raise();

    connect(m_list, &SuperlistboxEx::clicked, this, &SettingsWindow::showSettingValue);
    connect(saveButton, &SuperbuttonEx::clicked, this, &SettingsWindow::saveSetting);
    connect(fileButton, &SuperbuttonEx::clicked, this, &SettingsWindow::chooseSettingFile);
}

void SettingsWindow::buildSettingsColumns()
{
    m_list->removeColumn(0);
    // Five columns are inserted at width 50 and columns 2 to 5 are then widened; column 4, the
    // values, is also drawn in colour 255.
    for (const char* title : {"序号", "命令", "名称", "参数", "帮助"})
        m_list->insertColumn(50, QString::fromUtf8(title));
    m_list->setColumnWidth(2, 80);
    m_list->setColumnWidth(3, 110);
    m_list->setColumnWidth(4, 330);
    m_list->setColumnAttributes(4, "参数", 0, 0, 255);
    m_list->setColumnWidth(5, 400);
}

void SettingsWindow::loadSettingsList()
{
    buildSettingsColumns();
    m_list->removeAllRows();
    for (const SettingItem& item : settingItems()) {
        // Row numbers come from appendRow and are written into column 1; a selection of 0 below
        // means no row.
        const int row = m_list->appendRow();
        m_list->setCellText(row, 1, toText(row));
        m_list->setCellText(row, 2, item.key);
        m_list->setCellText(row, 3, item.shownName);
        // Values are reread from the program folder on each load, so after a save the list shows
        // what was written, not only what was typed.
        m_list->setCellText(row, 4, readSetting(m_program.programFolder, item.key));
        m_list->setCellText(row, 5, item.help);
    }
    m_list->repaint();
}

void SettingsWindow::showSettingValue()
{
    const int row = m_list->selection();
    if (row == 0)
        return;
    // Column 4 holds the value.
    m_value->setText(m_list->cellText(row, 4));
}

void SettingsWindow::saveSetting()
{
    const int row = m_list->selection();
    if (row == 0)
        return;
    // The key comes from the row's column 2, so the order of the rows does not matter.
    const std::string key = m_list->cellString(row, 2);
    // When writing fails, the list and the box stay as they are and no message is shown.
    if (!writeSetting(m_program.programFolder, key, m_value->text().toStdString()))
        return;
    loadSettingsList();
    m_program.services.systemBox->show(this, "修改成功!", "OK", 64);
}

void SettingsWindow::chooseSettingFile()
{
    CommonDlg dialog;
    dialog.type = 0;
    dialog.title = m_frame->title().toStdString() + "载入文件。。";
    dialog.initialFolder = m_program.services.desktop->desktopFolder();
    // Labels and their semicolon-separated patterns alternate, separated by "|".
    dialog.filter = "图片文件|*.png;*.jpg;*.gif|音乐文件|*.mp3;*.wav";
    if (!m_program.services.fileDialog->open(dialog, this))
        return;
    m_value->setText(QString::fromStdString(dialog.fileName));
    const std::string name = fileNameOf(dialog.fileName);
    // The file keeps its name in the program's images folder, and the box then holds that path
    // relative to the program folder.
    copyFile(dialog.fileName, m_program.path("\\images\\" + name));
    m_value->setText(QString::fromStdString("\\images\\" + name));
}

} // namespace sortivo
