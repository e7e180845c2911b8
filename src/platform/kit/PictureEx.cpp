/*
 * A QLabel that shows image bytes scaled to its size. Multi-frame images play through a QMovie
 * reading from an owned QBuffer; anything else goes through QPixmap. The label, movie and buffer
 * must be let go in that order, which clearImage and the destructor keep. Mouse presses and
 * releases become left-button signals. Keys go through EnterPress.
 */
#include "platform/kit/PictureEx.h"

#include <QBuffer>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>

namespace sortivo
{

PictureEx::PictureEx(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
    // StrongFocus gives both Tab and click focus. Lowering the policy makes clicks leave the focus
    // in place.
    setFocusPolicy(Qt::StrongFocus);
}

PictureEx::~PictureEx()
{
    // The label must drop the movie before the movie goes.
    QLabel::clear();
}

void PictureEx::clearImage()
{
    QLabel::clear();
    m_movie.reset();
    m_buffer.reset();
}

bool PictureEx::isAnimated() const
{
    return m_movie != nullptr;
}

void PictureEx::setImage(const QByteArray& bytes)
{
    // The old movie and buffer go before anything new is read. With empty bytes, the control stays
    // cleared.
    clearImage();
    m_bytes = bytes;
    if (bytes.isEmpty())
        return;

    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    {
        QImageReader reader(buffer.get());
        // An imageCount of 0, which means the count is not known, is treated as animated too.
        const bool animated = reader.supportsAnimation() && reader.imageCount() != 1;
        // The reader's probe moved the buffer's position. Rewinding lets the movie read from the
        // first byte.
        buffer->seek(0);
        if (animated) {
            auto movie = std::make_unique<QMovie>(buffer.get());
            if (movie->isValid()) {
                // The movie only points at the buffer, so the buffer is kept only together with a
                // valid movie. Otherwise it goes at the end of this function.
                m_buffer = std::move(buffer);
                m_movie = std::move(movie);
                setMovie(m_movie.get());
                m_movie->start();
                return;
            }
        }
    }
    QPixmap picture;
    // Bytes that do not decode leave the label empty, while image() still returns them.
    if (picture.loadFromData(bytes))
        setPixmap(picture);
}

void PictureEx::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (focusPolicy() & Qt::ClickFocus) // a picture that only shows leaves the focus where it is
            setFocus(Qt::MouseFocusReason);
        Q_EMIT leftButtonDown();
    }
    // Accepted, so presses do not go on to the parent.
    event->accept();
}

void PictureEx::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the control and released outside it raises no up signal.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT leftButtonUp();
    event->accept();
}

void PictureEx::keyPressEvent(QKeyEvent* event)
{
    m_enterPress.takePress(*event, [this](int key, int downUp) { Q_EMIT keyEvent(key, downUp); });
}

void PictureEx::keyReleaseEvent(QKeyEvent* event)
{
    m_enterPress.takeRelease(*event, [this](int key, int downUp) { Q_EMIT keyEvent(key, downUp); });
}

} // namespace sortivo
