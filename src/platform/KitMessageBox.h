#pragma once
// The kit's message box: a modal dialog "messageBox" with frame icon, title, body picture, text and one
// row of buttons. It returns the 1-based number of the button chosen (clicked, or focused when Enter or
// Space is pressed), 0 for Esc or the close button. It opens with the first button focused; only the
// buttons take the focus, so a click elsewhere in the box leaves it where it was.

#include "platform/Services.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;

namespace sortivo
{

// The picture the pictured boxes show beside their text: 128 x 128 PNG, an orange disc with a white
// exclamation mark.
QByteArray warningPictureBytes();

class KitMessageDialog : public QDialog
{
    Q_OBJECT
public:
    // Parent = request.owner (centred over it); without owner it is centred on the screen.
    explicit KitMessageDialog(const MessageBoxRequest& request);

    // exec() returns the button's number or 0.
    QPushButton* button(int number) const; // 1-based; nullptr out of range
    int buttonCount() const { return int(m_buttons.size()); }

private:
    std::vector<QPushButton*> m_buttons;
};

class KitMessageBox : public MessageBoxService
{
public:
    int show(const MessageBoxRequest& request) override;
};

} // namespace sortivo
