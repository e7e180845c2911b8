#pragma once
// A one-line edit box with the kit's input filter and key events.

#include "platform/kit/EnterPress.h"

#include <QLineEdit>

class QMimeData;

namespace sortivo
{

// Input filter bits: 0 accepts everything; 1 refuses all editing by the operator (the text still shows and
// can be set by the program); otherwise a typed or pasted character is refused when the bit of its class is
// set. Editing keys (Backspace, Delete, arrows, ...) stay allowed.
namespace inputfilter
{
constexpr int None = 0;
constexpr int ReadOnly = 1;
constexpr int Lower = 4;  // a-z
constexpr int Upper = 8;  // A-Z
constexpr int Digit = 16; // 0-9
constexpr int NonAscii = 32;
constexpr int Other = 64;  // any other ASCII character
constexpr int Dot = 128;   // "."
constexpr int Blank = 256; // " "
} // namespace inputfilter

// Whether a filter lets the character through (filter 1 lets nothing through).
bool inputFilterAccepts(int filter, QChar c);

class EditboxEx : public QLineEdit
{
    Q_OBJECT
public:
    explicit EditboxEx(QWidget* parent = nullptr);

    // Filter 1 makes the box read-only; any other value makes it editable again.
    void setInputFilter(int filter);
    int inputFilter() const { return m_filter; }

Q_SIGNALS:
    void keyEvent(int virtualKey, int downUp);
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    EnterPress m_enterPress;
    QString filtered(const QString& text) const;
    void pasteFiltered();

    int m_filter = 0;
};

} // namespace sortivo
