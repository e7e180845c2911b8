#include "draw/NamesLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace sortivo
{

namespace
{

const QString separator = QStringLiteral("  ");

// Long texts are measured a chunk at a time: the work then stops where a line ends, and the width of a
// million characters would overflow Qt's fixed-point widths.
constexpr qsizetype chunkLength = 256;

// Widths of texts in one font, each measurement counted.
class Measure
{
public:
    Measure(const QFont& font, NamesLabel::MeasureWork& work) : m_metrics(font), m_work(work) {}
    qreal operator()(const QString& text) const
    {
        ++m_work.measurements;
        m_work.characters += std::size_t(text.size());
        return m_metrics.horizontalAdvance(text);
    }

private:
    QFontMetricsF m_metrics;
    NamesLabel::MeasureWork& m_work;
};

// The width of text when it is at most limit; otherwise some width above limit.
qreal widthUpTo(const QString& text, const Measure& measure, qreal limit)
{
    qreal width = 0;
    for (qsizetype start = 0; start < text.size() && width <= limit;) {
        qsizetype length = std::min(chunkLength, text.size() - start);
        if (start + length < text.size() && text[start + length - 1].isHighSurrogate())
            ++length;
        width += measure(text.mid(start, length));
        start += length;
    }
    return width;
}

// The length of the longest start of text that fits the width: at least one character, all of it when it
// fits. A binary search below twice the guess from the average character width (widened while even that
// fits), so a line takes a few measurements, not one per character.
qsizetype fittingLength(const QString& text, qsizetype guess, const Measure& measure, int width)
{
    const auto fits = [&](qsizetype n) { return measure(text.left(n)) <= width; };
    qsizetype low = 1;                                                     // fits, or is the least a line takes
    qsizetype high = std::clamp<qsizetype>(2 * guess, 2, text.size() + 1); // does not fit, or lies past the end
    while (high <= text.size() && fits(high)) {
        low = high;
        high = std::min(2 * high, text.size() + 1);
    }
    while (high - low > 1) {
        const qsizetype middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    // Never end a line between the two halves of a surrogate pair.
    if (low > 1 && low < text.size() && text[low - 1].isHighSurrogate())
        --low;
    return low;
}

// Breaking of one name that is wider than the line by itself: as many characters on each line as fit,
// until the lines outnumber maxLines.
void breakCharacters(const QString& name, const Measure& measure, int width, std::vector<QString>& lines,
                     std::size_t maxLines)
{
    // The average width of the first characters guesses each line's length.
    const qsizetype sample = std::min(name.size(), chunkLength);
    const qreal sampleWidth = measure(name.left(sample));
    const qsizetype guess = sampleWidth > 0 ? qsizetype(width * sample / sampleWidth) : sample;
    for (qsizetype start = 0; start < name.size() && lines.size() <= maxLines;) {
        // The rest without a copy: a copy per line would cost time in the square of the name's length.
        const QString rest = QString::fromRawData(name.constData() + start, name.size() - start);
        const qsizetype length = fittingLength(rest, guess, measure, width);
        lines.push_back(name.mid(start, length));
        start += length;
    }
}

} // namespace

NamesLabel::NamesLabel(QWidget* parent) : LabelEx(parent)
{
    setContentsMargins(16, 0, 16, 0); // names never touch the screen's edges
}

void NamesLabel::setPixelSizes(int largest, int smallest)
{
    m_largest = largest;
    m_smallest = std::min(smallest, largest);
    m_fit = Fit();
    update();
}

void NamesLabel::keepClearOf(QWidget* sibling)
{
    m_keepClear.push_back(sibling);
    update();
}

QRect NamesLabel::textArea() const
{
    QRect area = contentsRect();
    for (const QWidget* sibling : m_keepClear) {
        if (!sibling || sibling->isHidden() || sibling->parentWidget() != parentWidget())
            continue;
        if (!sibling->geometry().intersects(geometry()))
            continue;
        const int top = sibling->y() - y(); // in the label's own coordinates
        area.setBottom(std::min(area.bottom(), top - 1));
    }
    return area;
}

std::vector<QString> NamesLabel::wrap(const QStringList& names, const QFont& font, int width, std::size_t maxLines,
                                      MeasureWork& work)
{
    if (width <= 0)
        return {}; // no room: nothing shows, and no name is broken into single characters
    // Each name is measured once and lines add up the widths: measuring every longer line anew would
    // cost time in the square of the text's length.
    const Measure measure(font, work);
    const qreal gap = measure(separator);
    std::vector<QString> lines;
    QString line;
    qreal lineWidth = 0;
    for (const QString& name : names) {
        if (lines.size() > maxLines)
            break; // more than show: the size is too large, or the rest would never be seen
        const qreal nameWidth = widthUpTo(name, measure, width);
        if (!line.isEmpty() && lineWidth + gap + nameWidth <= width) {
            line += separator + name;
            lineWidth += gap + nameWidth;
            continue;
        }
        if (!line.isEmpty())
            lines.push_back(line);
        line.clear();
        if (nameWidth <= width) {
            line = name;
            lineWidth = nameWidth;
        } else {
            breakCharacters(name, measure, width, lines, maxLines);
        }
    }
    if (!line.isEmpty() && lines.size() <= maxLines)
        lines.push_back(line);
    return lines;
}

const NamesLabel::Fit& NamesLabel::fit() const
{
    const QRect area = textArea();
    if (m_fit.pixels != 0 && m_fit.text == text() && m_fit.area == area.size() && m_fit.font == font())
        return m_fit;

    m_fit.text = text();
    m_fit.area = area.size();
    m_fit.font = font();
    m_fit.work = {};
    // The largest size whose lines fit the area's height; the smallest when none does, with as many lines
    // as show and one more.
    const QStringList names = m_fit.text.split(separator, Qt::SkipEmptyParts);
    const auto linesThatShow = [&area](const QFont& sized) {
        return std::size_t(std::max(area.height(), 0) / QFontMetrics(sized).lineSpacing());
    };
    QFont sized = font();
    int low = m_smallest;
    int high = m_largest;
    std::vector<QString> lowLines; // the lines at size low, once wrapped
    bool lowWrapped = false;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        sized.setPixelSize(middle);
        auto lines = wrap(names, sized, area.width(), linesThatShow(sized), m_fit.work);
        if (lines.size() <= linesThatShow(sized)) {
            low = middle;
            lowLines = std::move(lines);
            lowWrapped = true;
        } else {
            high = middle - 1;
        }
    }
    sized.setPixelSize(std::max(low, 1));
    m_fit.pixels = sized.pixelSize();
    m_fit.lines = lowWrapped ? std::move(lowLines) : wrap(names, sized, area.width(), linesThatShow(sized), m_fit.work);
    return m_fit;
}

int NamesLabel::shownPixelSize() const
{
    return fit().pixels;
}

std::vector<QString> NamesLabel::shownLines() const
{
    return fit().lines;
}

NamesLabel::MeasureWork NamesLabel::fitWork() const
{
    return fit().work;
}

void NamesLabel::paintEvent(QPaintEvent*)
{
    const QRect area = textArea();
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const Fit& shown = fit();
    if (shown.lines.empty())
        return;

    QFont sized = font();
    sized.setPixelSize(shown.pixels);
    const QFontMetrics metrics(sized);
    QPainter painter(this);
    painter.setFont(sized);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setClipRect(area);

    const int height = int(shown.lines.size()) * metrics.lineSpacing();
    const int spare = std::max(area.height() - height, 0); // lines that do not fit show from their start
    int top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += spare / 2;
    else if (alignment() & Qt::AlignBottom)
        top += spare;
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    for (const QString& line : shown.lines) {
        const QRect band(area.left(), top, area.width(), metrics.lineSpacing());
        painter.drawText(band, int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, line);
        top += metrics.lineSpacing();
    }
}

} // namespace sortivo
