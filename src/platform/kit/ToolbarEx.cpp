/*
 * Builds a vertical column of auto-raised tool buttons over a layout ending in a stretch. Each
 * addButton call appends a button, numbers it from 1 in insertion order and connects its click to
 * buttonClicked with that number.
 */
#include "platform/kit/ToolbarEx.h"

#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace sortivo
{

ToolbarEx::ToolbarEx(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    // The stretch stays last. Every button is inserted before it, which keeps the buttons packed
    // at the top.
    m_layout->addStretch();
}

int ToolbarEx::addButton(const QIcon& icon, const QString& caption)
{
    auto* button = new QToolButton(this);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setText(caption);
    // Without an icon the button shows only its caption, so no empty picture space is left.
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setAutoRaise(true);
    m_buttons.push_back(button);
    // The new button is already in m_buttons, so the first one gets 1, and number - 1 is the
    // layout slot just before the stretch.
    const int number = int(m_buttons.size());
    // Before the stretch, so the buttons stay packed at the top.
    m_layout->insertWidget(number - 1, button);
    // The number is captured by value, so each button keeps reporting its own number.
    connect(button, &QToolButton::clicked, this, [this, number] { Q_EMIT buttonClicked(number); });
    return number;
}

int ToolbarEx::addButton(const QByteArray& pictureBytes, const QString& caption)
{
    QPixmap picture;
    if (!pictureBytes.isEmpty())
        picture.loadFromData(pictureBytes);
    // Empty or undecodable bytes leave a null pixmap, which becomes a null icon and so a text-only
    // button.
    return addButton(picture.isNull() ? QIcon() : QIcon(picture), caption);
}

QToolButton* ToolbarEx::button(int number) const
{
    // Numbers are 1-based, so 0, negative values and values past buttonCount() give nullptr.
    if (number < 1 || number > buttonCount())
        return nullptr;
    return m_buttons[std::size_t(number - 1)];
}

} // namespace sortivo
