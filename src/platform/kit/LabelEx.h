#pragma once
// A text label: word-wrapped, transparent over the window's background, colour as 0x00BBGGRR.
// Alignment is QLabel's (setAlignment); it starts left and vertically centred.

#include <QLabel>

namespace sortivo
{

class LabelEx : public QLabel
{
    Q_OBJECT
public:
    explicit LabelEx(QWidget* parent = nullptr);
    LabelEx(const QString& text, QWidget* parent = nullptr);

    // 0x00BBGGRR: 0xFF is red, 0xFFFF yellow.
    void setTextColor(quint32 bgr);
    quint32 textColor() const { return m_textColor; }

private:
    quint32 m_textColor = 0;
};

} // namespace sortivo
