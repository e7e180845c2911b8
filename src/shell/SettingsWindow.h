#pragma once
// The operator's editor for config.ini: the 20 keys with their values and help texts, edited and saved
// one key at a time.

#include <QDialog>

namespace sortivo
{

struct Program;
class WindowEx;
class EditboxEx;
class SuperlistboxEx;

class SettingsWindow : public QDialog
{
    Q_OBJECT
public:
    SettingsWindow(Program& program, QWidget* owner);

    void loadSettingsList();
    void showSettingValue();
    void saveSetting();
    void chooseSettingFile();

private:
    void createControls();
    void buildSettingsColumns();

    Program& m_program;
    WindowEx* m_frame = nullptr;
    EditboxEx* m_value = nullptr;
    SuperlistboxEx* m_list = nullptr;
};

} // namespace sortivo
