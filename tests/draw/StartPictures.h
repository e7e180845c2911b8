#pragma once
// The rolling and stopped pictures of the start picture (kjbjk, kjbjt) as files of their own, unlike each
// other and unlike the design start picture, so that a check on the start picture tells which one shows.
// (The shipped settings name the design picture's own file as the stopped picture.)

#include "common/Settings.h"
#include "decor/DesignPictures.h"
#include "platform/Files.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <string>

namespace sortivo::test
{

inline void useDistinctStartPictures(const std::string& programFolder)
{
    const auto write = [&programFolder](const char* key, const char* file, const QColor& colour) {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(colour);
        picture.save(QString::fromStdString(programFolder + "/images/" + file), "PNG");
        writeSetting(programFolder, key, std::string("\\images\\") + file);
    };
    write("kjbjk", "rolling-picture.png", QColor(0, 0, 200));
    write("kjbjt", "stopped-picture.png", QColor(0, 160, 0));
}

// Which picture the bytes are: "design", "kjbjk" or "kjbjt"; pictures that are the same bytes give every
// name they match ("design=kjbjt"), so a check cannot pass on pictures it cannot tell apart. Empty bytes
// give "none", others "other".
inline std::string whichStartPicture(const std::string& programFolder, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return "none";
    std::string names;
    const auto match = [&](const char* name, const QByteArray& picture) {
        if (picture == bytes)
            names += (names.empty() ? "" : "=") + std::string(name);
    };
    match("design", designPicture(DesignPicture::StartButton));
    for (const char* key : {"kjbjk", "kjbjt"})
        match(key, readFile(settingFilePath(programFolder, key)));
    return names.empty() ? "other" : names;
}

} // namespace sortivo::test
