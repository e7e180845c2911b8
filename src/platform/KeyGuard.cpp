#include "platform/KeyGuard.h"

#include "platform/Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace sortivo
{

namespace
{

const char* const guardName = "sortivoKeyGuard";

KeyGuard* installedGuard()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<KeyGuard*>(QString::fromLatin1(guardName), Qt::FindDirectChildrenOnly) : nullptr;
}

bool isKeyEvent(const QEvent& event)
{
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

// A key the guard can tell apart from others.
bool isNamedKey(int key)
{
    return key != 0 && key != Qt::Key_unknown;
}

} // namespace

KeyGuard::KeyGuard(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(guardName));
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(holdBackMs);
    connect(&m_holdTimer, &QTimer::timeout, this, &KeyGuard::deliverHeld);
}

void KeyGuard::install(QCoreApplication& app)
{
    if (installedGuard())
        return;
    app.installEventFilter(new KeyGuard(&app));
}

bool KeyGuard::holdsRelease()
{
    const KeyGuard* guard = installedGuard();
    return guard && guard->m_held;
}

void KeyGuard::deliverHeldRelease()
{
    if (KeyGuard* guard = installedGuard())
        guard->deliverHeld();
}

bool KeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Shortcut overrides run ahead of a press, before it reaches its window: they are not input here.
    if (!event->isInputEvent() || event->type() == QEvent::ShortcutOverride)
        return false;
    const bool passing = event == m_passing;
    const bool windowKey = isKeyEvent(*event) && watched->isWindowType();
    const QPointer<QObject> receiver = watched;
    if (m_held && !passing) {
        auto* key = windowKey ? static_cast<QKeyEvent*>(event) : nullptr;
        if (key && key->type() == QEvent::KeyPress && key->key() == m_held->key() &&
            key->timestamp() == m_held->timestamp()) {
            // A repeat that came unflagged: the release goes, the press comes on as the repeat it is.
            m_holdTimer.stop();
            m_held.reset();
            QKeyEvent repeat(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                             key->nativeVirtualKey(), key->nativeModifiers(), key->text(), true, key->count(),
                             key->device());
            repeat.setTimestamp(key->timestamp());
            sendOn(*static_cast<QWindow*>(watched), repeat);
            return true;
        }
        deliverHeld();
        if (!receiver) // gone with what the release did: the event has no one left to reach
            return true;
    }
    if (!windowKey)
        return false;
    auto& window = *static_cast<QWindow*>(watched);
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.type() == QEvent::KeyRelease && !key.isAutoRepeat() && !passing) {
        hold(window, key);
        return true;
    }
    return dropped(window, key);
}

void KeyGuard::hold(QWindow& window, const QKeyEvent& release)
{
    m_held.reset(release.clone());
    m_heldWindow = &window;
    m_holdTimer.start();
}

void KeyGuard::deliverHeld()
{
    m_holdTimer.stop();
    const std::unique_ptr<QKeyEvent> release = std::move(m_held);
    if (release && m_heldWindow)
        sendOn(*m_heldWindow, *release);
}

void KeyGuard::sendOn(QWindow& window, QKeyEvent& event)
{
    const QEvent* outer = m_passing;
    m_passing = &event;
    QCoreApplication::sendEvent(&window, &event);
    m_passing = outer;
}

bool KeyGuard::dropped(QWindow& window, const QKeyEvent& event)
{
    if (event.isAutoRepeat() && isEnterKey(event))
        return true;
    const int key = event.key();
    if (!isNamedKey(key))
        return false;
    if (event.type() == QEvent::KeyPress && !event.isAutoRepeat()) {
        m_pressWindows[key] = &window;
        return false;
    }
    const auto pressed = m_pressWindows.find(key);
    if (pressed == m_pressWindows.end())
        return false; // went down before the guard saw it
    // A window that has gone since took the press: it is elsewhere too.
    const bool elsewhere = pressed->second != &window;
    if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat())
        m_pressWindows.erase(pressed);
    return elsewhere;
}

} // namespace sortivo
