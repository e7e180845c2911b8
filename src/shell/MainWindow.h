#pragma once
// The operator's home window: a toolbar that switches the work area between the item-draw entry
// picture and the award-level list, and opens the other windows.

#include <QWidget>
#include <functional>
#include <string>

namespace sortivo
{

struct Program;
class WindowEx;
class ToolbarEx;
class SuperlistboxEx;
class PictureEx;
class SuperbuttonEx;
class LabelEx;

class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(Program& program, QWidget* parent = nullptr);

    // Frame title and window caption together.
    void setTitle(const std::string& title);
    void setFrameIcon(const QByteArray& bytes);

    void dispatchToolbar(int number);
    void loadAwardLevelList();

    SuperlistboxEx* awardLevelList() const { return m_list; }

private:
    void createControls();
    template <typename Window> void openModal();
    void openItemDrawScreen();
    void openLevelDrawScreen();
    void exitProgram();

    Program& m_program;
    WindowEx* m_frame = nullptr;
    ToolbarEx* m_toolbar = nullptr;
    SuperlistboxEx* m_list = nullptr;
    PictureEx* m_entryPicture = nullptr;
    SuperbuttonEx* m_exitButton = nullptr;
};

} // namespace sortivo
