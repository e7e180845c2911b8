// The common dialogs: the filter text turned into Qt's name filters, the dialog's set-up, confirm and cancel.
#include "platform/services/QtFileDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace sortivo
{
namespace
{

TEST(FileDialogFilter, PairsBecomeQtNameFilters)
{
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"图片文件|*.png;*.jpg;*.gif|音乐文件|*.mp3;*.wav", {"图片文件 (*.png *.jpg *.gif)", "音乐文件 (*.mp3 *.wav)"}},
        {"*.csv文件|*.csv", {"*.csv文件 (*.csv)"}},
        {"文本文件(txt)|*.txt", {"文本文件(txt) (*.txt)"}}, // Qt reads the patterns from the last parentheses
        {"Text | *.txt ; *.log ", {"Text (*.txt *.log)"}},
        {"|*.txt", {"*.txt"}},
        {"a|*.a|b", {"a (*.a)"}}, // a description without its pattern is dropped
        {"a||b|*.b", {"b (*.b)"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(toQtNameFilters(c.filter), c.expected);
    }
}

TEST(FileDialogSetUp, TypeTitleFolderAndFilters)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    CommonDlg save;
    save.type = 1;
    save.title = "未兑奖列表导出csv";
    save.filter = "*.csv文件|*.csv";
    save.initialFolder = dir.path().toStdString() + "\\"; // program form
    QFileDialog saveDialog;
    setUpFileDialog(saveDialog, save);
    EXPECT_EQ(saveDialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(saveDialog.windowTitle(), QString("未兑奖列表导出csv"));
    EXPECT_EQ(saveDialog.nameFilters(), QStringList{"*.csv文件 (*.csv)"});
    EXPECT_EQ(saveDialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_TRUE(saveDialog.defaultSuffix().isEmpty()); // the export adds ".csv" itself

    CommonDlg open;
    open.type = 0;
    QFileDialog openDialog;
    setUpFileDialog(openDialog, open);
    EXPECT_EQ(openDialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(openDialog.fileMode(), QFileDialog::ExistingFile);
}

// Answers the dialog once it runs: chooses `file` and confirms, or cancels when it is empty.
void answerDialog(const QString& file)
{
    QTimer::singleShot(10, [file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            answerDialog(file); // not shown yet
            return;
        }
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, public through QDialog
    });
}

TEST(FileDialogService, ConfirmFillsTheChosenPathCancelGivesFalse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtFileDialogService service;

    CommonDlg request;
    request.type = 1;
    request.initialFolder = dir.path().toStdString();
    answerDialog(dir.filePath("winners"));
    ASSERT_TRUE(service.open(request, nullptr));
    EXPECT_EQ(request.fileName, dir.filePath("winners").toStdString());

    request.fileName = "unchanged";
    answerDialog(QString());
    EXPECT_FALSE(service.open(request, nullptr));
    EXPECT_EQ(request.fileName, "unchanged");
}

} // namespace
} // namespace sortivo
