#pragma once
// Recording fakes of the outside services. Tests script the answers in advance and read back what
// the program asked for.

#include "platform/Services.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace sortivo::test
{

class FakeMessageBox : public MessageBoxService
{
public:
    int show(const MessageBoxRequest& request) override
    {
        shown.push_back(request);
        if (onShow)
            onShow(request);
        if (answers.empty())
            return defaultAnswer;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void setNextAnswer(int answer) { answers.push_back(answer); }

    std::vector<MessageBoxRequest> shown;
    std::deque<int> answers;
    int defaultAnswer = 1;
    std::function<void(const MessageBoxRequest&)> onShow;
};

class FakeSystemBox : public SystemBoxService
{
public:
    struct Call {
        QWidget* owner;
        std::string text;
        std::string title;
        int flags;
    };
    void show(QWidget* owner, const std::string& text, const std::string& title, int flags) override
    {
        calls.push_back({owner, text, title, flags});
        if (onShow)
            onShow(calls.back());
    }
    std::vector<Call> calls;
    std::function<void(const Call&)> onShow; // runs while the box would wait for the operator
};

class FakeFileDialog : public FileDialogService
{
public:
    bool open(CommonDlg& dialog, QWidget* /*owner*/) override
    {
        asked.push_back(dialog);
        if (nextFileName.empty())
            return false;
        dialog.fileName = nextFileName;
        nextFileName.clear();
        return true;
    }
    void setNextFileName(const std::string& name) { nextFileName = name; }

    std::vector<CommonDlg> asked;
    std::string nextFileName; // empty: the operator cancels
};

// Records each opened window; onLoad may drive it (it runs while the window is "open"). The window is
// then closed, as when the operator closes it.
class FakeWindowService : public WindowService
{
public:
    void loadWindow(QDialog* window, QWidget* owner) override
    {
        loaded.push_back(window->objectName().toStdString());
        owners.push_back(owner);
        if (onLoad)
            onLoad(window);
        window->close();
    }
    std::vector<std::string> loaded;
    std::vector<QWidget*> owners;
    std::function<void(QDialog*)> onLoad;
};

class FakeMusicPlayer : public MusicPlayer
{
public:
    struct Call {
        int times;
        std::string file; // "pause" calls carry times 0 and the file "<pause>"
    };
    void prepare() override { ++prepared; }
    void playMusic(int times, const std::string& file) override { calls.push_back({times, file}); }
    void pauseMusic() override { calls.push_back({0, "<pause>"}); }
    int prepared = 0; // counted apart from the calls: it changes nothing the audience hears
    std::vector<Call> calls;
};

class FakeClock : public Clock
{
public:
    QDateTime now() const override { return current; }
    QDateTime current{QDate(2015, 12, 29), QTime(9, 5)};
};

class FakeTickCount : public TickCount
{
public:
    std::uint32_t ticks() const override { return value; }
    std::uint32_t value = 123456;
};

class FakeDesktop : public DesktopShell
{
public:
    struct Shortcut {
        std::string link, target, description;
    };
    std::string desktopFolder() const override { return folder; }
    bool createShortcut(const std::string& link, const std::string& target, const std::string& description) override
    {
        shortcuts.push_back({link, target, description});
        return true;
    }
    std::string folder = "/nonexistent-desktop/";
    std::vector<Shortcut> shortcuts;
};

class FakeHotkey : public HotkeyService
{
public:
    struct Call {
        QWidget* window;
        QWidget* notify;
        int modifiers, virtualKey;
    };
    bool registerHotkey(QWidget* window, QWidget* notify, int modifiers, int virtualKey) override
    {
        calls.push_back({window, notify, modifiers, virtualKey});
        return true;
    }
    std::vector<Call> calls;
};

// All fakes together, with a Services view of them.
struct FakeServices {
    FakeMessageBox messageBox;
    FakeSystemBox systemBox;
    FakeFileDialog fileDialog;
    FakeWindowService windows;
    FakeMusicPlayer music;
    FakeClock clock;
    FakeTickCount tickCount;
    FakeDesktop desktop;
    FakeHotkey hotkey;

    Services services()
    {
        return {&messageBox, &systemBox, &fileDialog, &windows, &music, &clock, &tickCount, &desktop, &hotkey};
    }
};

} // namespace sortivo::test
