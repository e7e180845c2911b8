/*
 * Turns a CommonDlg request into a configured QFileDialog, runs it modally and writes the first
 * chosen path back. toQtNameFilters converts the pipe-separated filter text into Qt name filters.
 * setUpFileDialog applies mode, title, filters and starting place. open changes request.fileName
 * only when the user confirms a non-empty choice.
 */
#include "platform/services/QtFileDialogService.h"

#include "platform/services/NativePath.h"

#include <QFileDialog>

namespace sortivo
{

QStringList toQtNameFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs. "Music|*.mp3; *.ogg|All" gives only "Music (*.mp3 *.ogg)", because
    // the trailing "All" has no partner.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // Qt separates patterns by blanks only.
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        // Trimming can leave empty entries, as from "*.mp3; ;", and these are dropped here.
        patterns.removeAll(QString());
        // A pair whose patterns are all empty adds no filter.
        if (patterns.isEmpty())
            continue;
        const QString joined = patterns.join(QLatin1Char(' '));
        filters << (description.isEmpty() ? joined : description + QStringLiteral(" (") + joined + QLatin1Char(')'));
    }
    return filters;
}

void setUpFileDialog(QFileDialog& dialog, const CommonDlg& request)
{
    // Only type 1 means save, and any other value opens an existing file.
    const bool save = request.type == 1;
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Callers add their own suffix to the chosen name, so a warning about the name as typed would mislead.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = toQtNameFilters(request.filter);
    // With no filters the dialog keeps its default of showing all files.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.initialFolder.empty())
        dialog.setDirectory(nativePath(request.initialFolder));
    if (!request.fileName.empty())
        dialog.selectFile(nativePath(request.fileName));
}

bool QtFileDialogService::open(CommonDlg& request, QWidget* owner)
{
    QFileDialog dialog(owner);
    setUpFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    // When the dialog is cancelled or gives an empty choice, request.fileName is left untouched.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return false;
    request.fileName = chosen.first().toStdString();
    return true;
}

} // namespace sortivo
