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

// The same for a control that shows a text (labels, buttons, check and radio boxes).
template <typename Control>
Control* placeControl(QWidget* parent, const char* name, int left, int top, int width, int height, const char* text)
{
    auto* control = placeControl<Control>(parent, name, left, top, width, height);
    control->setText(QString::fromUtf8(text));
    return control;
}

} // namespace sortivo
