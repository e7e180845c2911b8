#include "draw/NamesLabel.h"

#include <QFontMetrics>
#include <QPainter>

namespace sortivo
{

namespace
{

const QString separator = QStringLiteral("  ");

// Greedy breaking of one piece that is wider than the line by itself: as many characters as fit.
void breakCharacters(const QString& piece, const QFontMetrics& metrics, int width, std::vector<QString>& lines)
{
    QString line;
    for (const QChar c : piece) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += c;
    }
    if (!line.isEmpty())
        lines.push_back(line);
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

std::vector<QString> NamesLabel::wrap(const QFont& font, int width) const
{
    const QFontMetrics metrics(font);
    std::vector<QString> lines;
    const QStringList names = text().split(separator, Qt::SkipEmptyParts);
    QString line;
    for (const QString& name : names) {
        const QString longer = line.isEmpty() ? name : line + separator + name;
        if (metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines.push_back(line);
        line.clear();
        if (metrics.horizontalAdvance(name) <= width) {
            line = name;
        } else {
            breakCharacters(name, metrics, width, lines);
        }
    }
    if (!line.isEmpty())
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
    // The largest size whose lines fit the area's height; the smallest when none does.
    QFont sized = font();
    int low = m_smallest;
    int high = m_largest;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        sized.setPixelSize(middle);
        const auto lines = wrap(sized, area.width());
        if (int(lines.size()) * QFontMetrics(sized).lineSpacing() <= area.height())
            low = middle;
        else
            high = middle - 1;
    }
    sized.setPixelSize(std::max(low, 1));
    m_fit.pixels = sized.pixelSize();
    m_fit.lines = wrap(sized, area.width());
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

void NamesLabel::paintEvent(QPaintEvent*)
{
    const Fit& shown = fit();
    const QRect area = textArea();
    if (shown.lines.empty() || area.width() <= 0 || area.height() <= 0)
        return;

    QFont sized = font();
    sized.setPixelSize(shown.pixels);
    const QFontMetrics metrics(sized);
    QPainter painter(this);
    painter.setFont(sized);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setClipRect(area);

    const int height = int(shown.lines.size()) * metrics.lineSpacing();
    int top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - height;
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    for (const QString& line : shown.lines) {
        const QRect band(area.left(), top, area.width(), metrics.lineSpacing());
        painter.drawText(band, int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, line);
        top += metrics.lineSpacing();
    }
}

} // namespace sortivo
