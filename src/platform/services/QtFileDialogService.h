#pragma once
// The common open and save dialogs over QFileDialog.

#include "platform/Services.h"

#include <QStringList>

class QFileDialog;

namespace sortivo
{

// "description|pattern;pattern|description|pattern" -> {"description (pattern pattern)", ...}.
// A description without its pattern at the end is dropped; an empty filter gives no filters (all files).
QStringList toQtNameFilters(const std::string& filter);

// Sets up a dialog from the request: mode, title, filters, initial folder and file.
void setUpFileDialog(QFileDialog& dialog, const CommonDlg& request);

class QtFileDialogService : public FileDialogService
{
public:
    // Modal; fills request.fileName with the chosen native path ("/" separators) when confirmed.
    bool open(CommonDlg& request, QWidget* owner) override;
};

} // namespace sortivo
