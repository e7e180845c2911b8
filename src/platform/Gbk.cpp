#include "platform/Gbk.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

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

// Opening a converter costs far more than converting a short text, so each thread keeps one of each.
// Stateless: nothing carries over from one text to the next, and a character cut off at the end of a
// text is an error. Qt keeps an error flag for the converter's life, so one that met an error is replaced.
template <class Converter> Converter& converter()
{
    thread_local std::optional<Converter> kept;
    if (!kept || kept->hasError())
        kept.emplace(codecName, QStringConverter::Flag::Stateless);
    return *kept;
}
} // namespace

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QByteArray toGbk(const std::string& utf8)
{
    if (isAscii(utf8))
        return QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return converter<QStringEncoder>().encode(QString::fromStdString(utf8));
}

std::string fromGbk(const QByteArray& gbk, bool* ok)
{
    if (ok)
        *ok = true;
    if (isAscii(std::string_view(gbk.constData(), std::size_t(gbk.size()))))
        return gbk.toStdString();
    QStringDecoder& decoder = converter<QStringDecoder>();
    const QString text = decoder.decode(gbk);
    if (ok)
        *ok = !decoder.hasError();
    return text.toStdString();
}

int gbkLength(const std::string& utf8)
{
    if (isAscii(utf8))
        return static_cast<int>(utf8.size());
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
