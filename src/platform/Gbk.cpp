#include "platform/Gbk.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace sortivo
{

namespace
{
constexpr const char* codecName = "GB18030";

bool isLeadByte(unsigned char b)
{
    return b >= 0x81 && b <= 0xFE;
}
bool isDigitByte(unsigned char b)
{
    return b >= 0x30 && b <= 0x39;
}
} // namespace

QByteArray toGbk(const std::string& utf8)
{
    QStringEncoder encoder(codecName);
    return encoder.encode(QString::fromStdString(utf8));
}

std::string fromGbk(const QByteArray& gbk, bool* ok)
{
    QStringDecoder decoder(codecName);
    const QString text = decoder.decode(gbk);
    if (ok)
        *ok = !decoder.hasError();
    return text.toStdString();
}

int gbkLength(const std::string& utf8)
{
    return static_cast<int>(toGbk(utf8).size());
}

int gbkCharSize(const QByteArray& gbk, qsizetype pos)
{
    const qsizetype left = gbk.size() - pos;
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(gbk[pos + i]); };
    if (left < 2 || !isLeadByte(byteAt(0)))
        return 1;
    if (isDigitByte(byteAt(1)))
        return left >= 4 ? 4 : 1;
    return 2;
}

QByteArray gbkLeft(const QByteArray& gbk, qsizetype n)
{
    qsizetype end = 0;
    while (end < gbk.size()) {
        const qsizetype next = end + gbkCharSize(gbk, end);
        if (next > n)
            break;
        end = next;
    }
    return gbk.left(end);
}

} // namespace sortivo
