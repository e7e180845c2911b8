#pragma once
// The frame control of a window: fills its parent and follows its size, stays below its sibling controls,
// draws the background picture scaled to fill, and on the management windows a title band with icon and
// title. Put the window's other controls beside it on the window, not inside it.

#include "platform/kit/EnterPress.h"

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace sortivo
{

class WindowEx : public QWidget
{
    Q_OBJECT
public:
    explicit WindowEx(QWidget* parent = nullptr);

    // Picture bytes (PNG, JPEG, ...); empty or undecodable bytes: no picture.
    void setBackgroundImage(const QByteArray& bytes);
    QByteArray backgroundImage() const { return m_backgroundBytes; }

    // The title band shows once a title or an icon is set. Both also go to the frame of the window.
    void setIcon(const QByteArray& bytes);
    QByteArray icon() const { return m_iconBytes; }
    void setTitle(const QString& title);
    QString title() const { return m_title; } // exactly what was set

    static constexpr int titleBandHeight = 30;

Q_SIGNALS:
    // Windows virtual key code; downUp 1 when the key goes down, 0 when it comes up (EnterPress).
    void keyEvent(int virtualKey, int downUp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    EnterPress m_enterPress;
    void fillParent();

    QByteArray m_backgroundBytes;
    QPixmap m_background;
    QByteArray m_iconBytes;
    QPixmap m_icon;
    QString m_title;
};

} // namespace sortivo
