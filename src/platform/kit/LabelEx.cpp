#include "platform/kit/LabelEx.h"

#include "platform/kit/Color.h"

namespace sortivo
{

LabelEx::LabelEx(QWidget* parent) : LabelEx(QString(), parent) {}

LabelEx::LabelEx(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText); // shown texts come from the database and the settings file
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A label only shows: a click on it goes to whatever lies beneath, as the exit button that a draw
    // screen's status line and footer overlap.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabelEx::setTextColor(quint32 bgr)
{
    m_textColor = bgr;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colorFromBgr(bgr));
    setPalette(colours);
}

} // namespace sortivo
