#pragma once
// The start of a run: what the main window's creation does before the operator can do anything.

namespace sortivo
{

struct Program;
class MainWindow;

// Icon, database, software name, title, shown window, desktop shortcut. False when the database could
// not be opened: the failure box has been shown and the program is to end with exit code 0.
bool startUp(Program& program, MainWindow& window);

} // namespace sortivo
