/*
 * A line edit that applies the input filter to every way text can arrive: typed keys, the paste
 * shortcut, the context menu's Paste, input-method commits and drops. Each path runs characters
 * through filtered(), which asks inputFilterAccepts about each one. Typed text and drops are
 * refused whole when any character fails. Pastes and input-method commits keep the characters that
 * pass. Key presses and releases are also reported as keyEvent signals, with EnterPress deciding
 * when Enter's release counts.
 */
#include "platform/kit/EditboxEx.h"

#include "platform/Keys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace sortivo
{

namespace
{

// Maps a character to exactly one filter bit. Each UTF-16 unit above 0x7F, including each
// surrogate half, counts as NonAscii.
int characterClass(QChar c)
{
    const char16_t u = c.unicode();
    if (u > 0x7F)
        return inputfilter::NonAscii;
    if (u >= 'a' && u <= 'z')
        return inputfilter::Lower;
    if (u >= 'A' && u <= 'Z')
        return inputfilter::Upper;
    if (u >= '0' && u <= '9')
        return inputfilter::Digit;
    if (u == '.')
        return inputfilter::Dot;
    if (u == ' ')
        return inputfilter::Blank;
    return inputfilter::Other;
}

// A key that types text, as opposed to Backspace, Delete, Enter or a shortcut.
bool typesText(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

} // namespace

bool inputFilterAccepts(int filter, QChar c)
{
    if (filter == inputfilter::ReadOnly)
        return false;
    // The character passes when its class bit is clear. For example, filter 12 (Lower|Upper)
    // refuses "a" and "Q" but accepts "5", since 12 & 16 is 0.
    return (filter & characterClass(c)) == 0;
}

EditboxEx::EditboxEx(QWidget* parent) : QLineEdit(parent) {}

void EditboxEx::setInputFilter(int filter)
{
    m_filter = filter;
    setReadOnly(filter == inputfilter::ReadOnly);
}

QString EditboxEx::filtered(const QString& text) const
{
    if (m_filter == inputfilter::None)
        return text;
    QString kept;
    for (QChar c : text)
        if (inputFilterAccepts(m_filter, c))
            kept += c;
    return kept;
}

void EditboxEx::pasteFiltered()
{
    // A read-only box takes no paste. The removal of CR and LF joins a multi-line clipboard text
    // into one line before filtering.
    if (isReadOnly())
        return;
    QString text = QApplication::clipboard()->text();
    text.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QString());
    insert(filtered(text));
}

void EditboxEx::keyPressEvent(QKeyEvent* event)
{
    m_enterPress.keyDown(*event);
    // The signal goes out for every press, including keys the filter then refuses, before any
    // editing happens.
    Q_EMIT keyEvent(virtualKeyCode(*event), 1);
    if (isEnterKey(*event)) {
        QLineEdit::keyPressEvent(event); // returnPressed, editingFinished
        // Accepting after the base handler keeps the Enter press from going on to the window.
        event->accept();
        return;
    }
    if (m_filter != inputfilter::None && !isReadOnly()) {
        if (event->matches(QKeySequence::Paste)) {
            pasteFiltered();
            event->accept();
            return;
        }
        // Refused whole: typing one refused character of a multi-character key text inserts none
        // of it.
        if (typesText(*event) && filtered(event->text()) != event->text()) {
            event->accept(); // refused: nothing typed
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void EditboxEx::keyReleaseEvent(QKeyEvent* event)
{
    if (m_enterPress.raisesKeyUp(*event))
        Q_EMIT keyEvent(virtualKeyCode(*event), 0);
    if (isEnterKey(*event))
        event->accept();
    else
        QLineEdit::keyReleaseEvent(event);
}

void EditboxEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

void EditboxEx::inputMethodEvent(QInputMethodEvent* event)
{
    // Events without a commit string, such as composition updates, pass through unchanged.
    if (m_filter == inputfilter::None || isReadOnly() || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The copy keeps the preedit text and its attributes and changes only the committed text.
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(filtered(event->commitString()), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&kept);
}

void EditboxEx::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup does not block, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (m_filter != inputfilter::None) {
        // "edit-paste" is the object name Qt gives the standard menu's Paste action. Its own
        // connection is cut so only the filtered paste runs.
        if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, &EditboxEx::pasteFiltered);
        }
    }
    menu->popup(event->globalPos());
}

void EditboxEx::dropEvent(QDropEvent* event)
{
    if (m_filter == inputfilter::None || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString text = event->mimeData()->text();
    if (filtered(text) == text) {
        QLineEdit::dropEvent(event);
        return;
    }
    // An ignored drop leaves the text unchanged.
    event->ignore(); // a drop with refused characters is refused whole
}

} // namespace sortivo
