#pragma once
// The outside interactions of the program. Production implementations use Qt; tests put recording
// fakes in their place (tests/support), so no test ever blocks on a dialog or touches the desktop.

#include <QByteArray>
#include <QDateTime>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

class QWidget;
class QDialog;

namespace sortivo
{

// The kit's message box: frame icon, title, body picture, text, one row of captions, owner.
struct MessageBoxRequest {
    QByteArray frameIcon; // empty: the default icon
    std::string title;
    QByteArray bodyPicture; // empty: no picture beside the text
    std::string text;
    std::vector<std::string> captions;
    QWidget* owner = nullptr;
};

class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    // The 1-based number of the chosen button; 0 for any other way of closing the box.
    virtual int show(const MessageBoxRequest& request) = 0;
};

// The plain system box: information icon and one OK button (flags 64).
class SystemBoxService
{
public:
    virtual ~SystemBoxService() = default;
    virtual void show(QWidget* owner, const std::string& text, const std::string& title, int flags) = 0;
};

// The common open and save dialogs, set up like the kit's dialog object.
struct CommonDlg {
    int type = 0; // 0 open, 1 save
    std::string title;
    std::string filter; // "description|pattern|description|pattern"
    std::string initialFolder;
    std::string fileName; // the chosen file after a confirmed dialog
};

class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    // True when the operator confirmed; dialog.fileName then holds the chosen path.
    virtual bool open(CommonDlg& dialog, QWidget* owner) = 0;
};

// Opening a window as a modal child of its owner; returns after the window has closed.
class WindowService
{
public:
    virtual ~WindowService() = default;
    virtual void loadWindow(QDialog* window, QWidget* owner) = 0;
};

class MusicPlayer
{
public:
    virtual ~MusicPlayer() = default;
    // Gets the player ready ahead of its first file, so that the first one starts without delay.
    virtual void prepare() = 0;
    // times -1 plays endlessly, 1 once; an empty file stops playing; a new file replaces what plays.
    virtual void playMusic(int times, const std::string& file) = 0;
    virtual void pauseMusic() = 0;
};

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// Milliseconds since the system started; seeds the runtime random generator.
class TickCount
{
public:
    virtual ~TickCount() = default;
    virtual std::uint32_t ticks() const = 0;
};

class DesktopShell
{
public:
    virtual ~DesktopShell() = default;
    // getSpecialFolder(3): the user's desktop folder, ending in a separator.
    virtual std::string desktopFolder() const = 0;
    virtual bool createShortcut(const std::string& link, const std::string& target, const std::string& description) = 0;
};

class HotkeyService
{
public:
    virtual ~HotkeyService() = default;
    virtual bool registerHotkey(QWidget* window, QWidget* notify, int modifiers, int virtualKey) = 0;
};

// Work that must not hold up the window, such as a read of a whole roster. start returns at once; the
// future is ready once the work has ended, and letting go of the last one waits for that end. The work
// touches nothing the window's thread uses.
class BackgroundWork
{
public:
    virtual ~BackgroundWork() = default;
    virtual std::future<void> start(std::function<void()> work) = 0;
};

// The set of services a program run uses. Not owning: whoever builds it keeps the objects alive.
struct Services {
    MessageBoxService* messageBox = nullptr;
    SystemBoxService* systemBox = nullptr;
    FileDialogService* fileDialog = nullptr;
    WindowService* windows = nullptr;
    MusicPlayer* music = nullptr;
    Clock* clock = nullptr;
    TickCount* tickCount = nullptr;
    DesktopShell* desktop = nullptr;
    HotkeyService* hotkey = nullptr;
    BackgroundWork* background = nullptr; // none: the work runs at once on the caller's thread
};

} // namespace sortivo
