#pragma once
// The rolling and stopped pictures of the start picture (kjbjk, kjbjt) as files of their own, unlike each
// other and unlike the design start picture, so that a check on the start picture tells which one shows.
// (The shipped settings name the design picture's own file as the stopped picture.)

#include "common/Settings.h"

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

} // namespace sortivo::test
