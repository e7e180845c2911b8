/*
 * Shows the plain system message box through a QMessageBox: the icon comes from the Windows-style
 * flags, and the box has a single OK button whatever the flags say.
 */
#include "platform/SystemBox.h"

#include <QMessageBox>

namespace sortivo
{

namespace
{

QMessageBox::Icon iconOf(int flags)
{
    // Only the icon bits 0xF0 are read, so flags 64|1 still mean 64, Information; any other value
    // in those bits shows no icon.
    switch (flags & 0xF0) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

void SystemBox::show(QWidget* owner, const std::string& text, const std::string& title, int flags)
{
    QMessageBox box(iconOf(flags), QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("systemBox"));
    // Plain text, so characters such as "<" in a title or text show as they are.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace sortivo
