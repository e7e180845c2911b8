#pragma once
// The kit's push button, check box and radio button.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace sortivo
{

// Never a dialog's default button: Enter elsewhere in the window does not press it.
class SuperbuttonEx : public QPushButton
{
    Q_OBJECT
public:
    explicit SuperbuttonEx(QWidget* parent = nullptr);
    SuperbuttonEx(const QString& caption, QWidget* parent = nullptr);
};

class ChoiceboxEx : public QCheckBox
{
    Q_OBJECT
public:
    explicit ChoiceboxEx(QWidget* parent = nullptr);
    ChoiceboxEx(const QString& caption, QWidget* parent = nullptr);
};

// Radio buttons with the same parent form one exclusive group: create a window's radio buttons on the
// window itself.
class RadiobuttonsEx : public QRadioButton
{
    Q_OBJECT
public:
    explicit RadiobuttonsEx(QWidget* parent = nullptr);
    RadiobuttonsEx(const QString& caption, QWidget* parent = nullptr);
};

} // namespace sortivo
