#include "platform/Files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>

namespace sortivo
{

namespace
{

QString fsPath(const std::string& path)
{
    return QString::fromStdString(toFileSystemPath(path));
}

QString executablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

bool sameFile(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

std::string toFileSystemPath(const std::string& path)
{
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

bool fileExists(const std::string& path)
{
    return !path.empty() && QFileInfo::exists(fsPath(path));
}

QByteArray readFile(const std::string& path)
{
    return tryReadFile(path).value_or(QByteArray());
}

std::optional<QByteArray> tryReadFile(const std::string& path)
{
    QFile file(fsPath(path));
    if (path.empty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool writeFile(const std::string& path, const QByteArray& bytes)
{
    if (path.empty())
        return false;
    QSaveFile file(fsPath(path));
    // A file in a folder we may not create files in can still be written in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool copyFile(const std::string& from, const std::string& to)
{
    const QString source = fsPath(from);
    const QString target = fsPath(to);
    if (from.empty() || to.empty() || !QFileInfo(source).isFile() || sameFile(source, target))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (in.error() != QFileDevice::NoError || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

std::string getRunDirectory()
{
    std::string folder = QFileInfo(executablePath()).absolutePath().toStdString();
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back(); // the root folder: its files are "" + "\name"
    return folder;
}

std::string getExecutableName()
{
    return QFileInfo(executablePath()).fileName().toStdString();
}

} // namespace sortivo
