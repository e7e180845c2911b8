/*
 * Draws a background layer that covers its parent widget. It follows the parent's size through an
 * event filter on the parent and its own resize and move events. It paints an optional scaled
 * background picture and, once a title or icon is set, a bold title band across the top. Title and
 * icon are also passed to the top-level window. Key presses and releases pass through m_enterPress
 * and come out as keyEvent signals.
 */
#include "platform/kit/WindowEx.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPainter>

namespace sortivo
{

WindowEx::WindowEx(QWidget* parent) : QWidget(parent)
{
    // Click focus lets the control take keyboard focus, and with it the key events below.
    setFocusPolicy(Qt::ClickFocus);
    if (parent) {
        // Resizes of the parent arrive here through eventFilter, so the control keeps covering the
        // parent.
        parent->installEventFilter(this);
        fillParent();
    }
    // Lowering at construction puts the control below sibling controls created before it.
    lower();
}

void WindowEx::fillParent()
{
    QWidget* parent = parentWidget();
    // The comparison stops recursion: setGeometry fires resize and move events, which call
    // fillParent again and then find nothing to change.
    if (parent && geometry() != parent->rect())
        setGeometry(parent->rect());
}

// A place given by the window (its design place) gives way to the whole window.
void WindowEx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fillParent();
}

void WindowEx::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    fillParent();
}

bool WindowEx::eventFilter(QObject* watched, QEvent* event)
{
    // Only resize events are acted on. The event still continues to the parent.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fillParent();
    return QWidget::eventFilter(watched, event);
}

void WindowEx::setBackgroundImage(const QByteArray& bytes)
{
    m_backgroundBytes = bytes;
    m_background = QPixmap();
    // Undecodable bytes leave a null pixmap, so nothing is drawn, while backgroundImage() still
    // returns the bytes given.
    if (!bytes.isEmpty())
        m_background.loadFromData(bytes);
    update();
}

void WindowEx::setIcon(const QByteArray& bytes)
{
    m_iconBytes = bytes;
    m_icon = QPixmap();
    if (!bytes.isEmpty())
        m_icon.loadFromData(bytes);
    // The top-level window's icon changes only when the bytes decode. An empty or bad icon leaves
    // the window's icon as it was.
    if (parentWidget() && !m_icon.isNull())
        window()->setWindowIcon(QIcon(m_icon));
    update();
}

void WindowEx::setTitle(const QString& title)
{
    m_title = title;
    if (parentWidget())
        window()->setWindowTitle(title);
    update();
}

void WindowEx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);
    if (m_title.isEmpty() && m_icon.isNull())
        return;

    const QRect band(0, 0, width(), titleBandHeight);
    // The band is filled only when there is no background picture, so a picture shows through
    // behind the title.
    if (m_background.isNull())
        painter.fillRect(band, palette().color(QPalette::Highlight));
    int textLeft = 8;
    if (!m_icon.isNull()) {
        // With a band height of 30 the icon is 22 pixels square, drawn at (6, 4), and the text
        // then starts at 6 + 22 + 6 = 34.
        const int side = titleBandHeight - 8;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(6, 4, side, side), m_icon);
        textLeft = 6 + side + 6;
    }
    // The highlighted-text colour suits the highlight fill, and the ordinary window text colour is
    // used over a picture.
    painter.setPen(m_background.isNull() ? palette().color(QPalette::HighlightedText)
                                         : palette().color(QPalette::WindowText));
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(band.adjusted(textLeft, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
}

void WindowEx::keyPressEvent(QKeyEvent* event)
{
    // The press goes to m_enterPress, which reports key and direction through the callback, and
    // the callback re-emits them as keyEvent.
    m_enterPress.takePress(*event, [this](int key, int downUp) { Q_EMIT keyEvent(key, downUp); });
}

void WindowEx::keyReleaseEvent(QKeyEvent* event)
{
    m_enterPress.takeRelease(*event, [this](int key, int downUp) { Q_EMIT keyEvent(key, downUp); });
}

} // namespace sortivo
