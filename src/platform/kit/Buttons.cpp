/*
 * The kit's button types as thin Qt subclasses. Only the push button changes behaviour; the check
 * and radio boxes forward their constructors.
 */
#include "platform/kit/Buttons.h"

namespace sortivo
{

SuperbuttonEx::SuperbuttonEx(QWidget* parent) : SuperbuttonEx(QString(), parent) {}

SuperbuttonEx::SuperbuttonEx(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // A dialog makes a button with auto-default the default while it has focus; turning both off
    // keeps Enter from pressing it.
    setAutoDefault(false);
    setDefault(false);
}

ChoiceboxEx::ChoiceboxEx(QWidget* parent) : QCheckBox(parent) {}

ChoiceboxEx::ChoiceboxEx(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

RadiobuttonsEx::RadiobuttonsEx(QWidget* parent) : QRadioButton(parent) {}

RadiobuttonsEx::RadiobuttonsEx(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {}

} // namespace sortivo
