#pragma once
// Places the draw screens' controls over the window's real size. Each step reads the places as they
// stand at that moment, so a pass starts from wherever the controls were; the second pass at one size
// brings every control to its final place, and further passes change nothing. Controls are found by their
// objectNames on the screen; hidden controls are placed like the others.

class QWidget;

namespace sortivo
{

void layoutLevelDrawScreen(QWidget* screen);
void layoutItemDrawScreen(QWidget* screen);

} // namespace sortivo
