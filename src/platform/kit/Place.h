#pragma once
// Creates a kit control on a window at its design place, named as the design names it.

#include <QString>
#include <QWidget>

namespace sortivo
{

template <typename Control>
Control* placeControl(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// Names a window and gives it its design place at 50,50 and its design size, which it keeps.
inline void placeWindow(QWidget* window, const char* name, int width, int height)
{
    window->setObjectName(QString::fromUtf8(name));
    window->setGeometry(50, 50, width, height);
    window->setFixedSize(width, height);
}

// The same for a control that shows a text (labels, buttons, check and radio boxes).
template <typename Control>
Control* placeControl(QWidget* parent, const char* name, int left, int top, int width, int height, const char* text)
{
    auto* control = placeControl<Control>(parent, name, left, top, width, height);
    control->setText(QString::fromUtf8(text));
    return control;
}

} // namespace sortivo
