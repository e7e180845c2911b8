#pragma once
// A picture control: shows PNG, JPEG or animated GIF bytes scaled to its size, carries a free tag text,
// reports left-button presses and releases and keys. It takes the focus on a click and by Tab.

#include "platform/kit/EnterPress.h"

#include <QByteArray>
#include <QLabel>
#include <memory>
#include <string>

class QBuffer;
class QMovie;

namespace sortivo
{

class PictureEx : public QLabel
{
    Q_OBJECT
public:
    explicit PictureEx(QWidget* parent = nullptr);
    ~PictureEx() override;

    // Empty or undecodable bytes clear the picture. An animated GIF plays at once, endlessly as it says.
    void setImage(const QByteArray& bytes);
    QByteArray image() const { return m_bytes; }
    bool isAnimated() const;

    void setTag(const std::string& tag) { m_tag = tag; }
    std::string tag() const { return m_tag; }

Q_SIGNALS:
    void leftButtonDown();
    void leftButtonUp(); // released over the control
    void keyEvent(int virtualKey, int downUp);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    EnterPress m_enterPress;
    void clearImage();

    QByteArray m_bytes;
    std::string m_tag;
    std::unique_ptr<QBuffer> m_buffer; // the movie reads from it; declared first, destroyed last
    std::unique_ptr<QMovie> m_movie;
};

} // namespace sortivo
