/*
 * Adds the shared decoration to a window through placeControl, each control at a fixed name and
 * position: the management frame with the program's icon and a title, picture boxes filled from
 * design pictures, an exit button that destroys the window, and the QR code with its caption above
 * a centred footer line. Callers choose which helpers to call.
 */
#include "decor/WindowDecor.h"

#include "common/Program.h"
#include "decor/DesignPictures.h"
#include "platform/WindowOps.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/WindowEx.h"

namespace sortivo
{

WindowEx* addManagementFrame(QWidget* window, const Program& program, const QString& title)
{
    auto* frame = placeControl<WindowEx>(window, "窗口EX1", 0, 0, 60, 60);
    frame->setIcon(program.iconBytes);
    frame->setTitle(title);
    frame->setFocusPolicy(Qt::NoFocus); // a management frame has no key to take
    // lower puts the frame beneath the window's other controls so they stay visible above it.
    frame->lower();
    return frame;
}

PictureEx* addShownPicture(QWidget* window, const char* name, int left, int top, int width, int height,
                           DesignPicture picture)
{
    auto* shown = placeControl<PictureEx>(window, name, left, top, width, height);
    shown->setImage(designPicture(picture));
    shown->setFocusPolicy(Qt::NoFocus);
    return shown;
}

SuperbuttonEx* addExitButton(QWidget* window)
{
    auto* button = placeControl<SuperbuttonEx>(window, "超级按钮EX1", 669, 39, 80, 32);
    button->setText("退出");
    // The window is the connection's context, so the connection ends with the window.
    QObject::connect(button, &SuperbuttonEx::clicked, window, [window] { destroyWindow(window); });
    return button;
}

void addQrAndFooter(QWidget* window, const QString& footer)
{
    placeControl<LabelEx>(window, "标签EX3", 628, 343, 121, 16)->setText("微信扫扫,关注我们");
    // The picture starts right under its caption: the label ends at 343 + 16 = 359, the picture
    // starts at 360 with the same left edge and width.
    addShownPicture(window, "图片框EX2", 628, 360, 121, 124, DesignPicture::QrCode);
    // The footer starts where the QR picture ends, at 360 + 124 = 484.
    auto* line = placeControl<LabelEx>(window, "标签EX1", 15, 484, 734, 26);
    line->setText(footer);
    line->setAlignment(Qt::AlignCenter);
}

} // namespace sortivo
