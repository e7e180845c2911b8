#include "draw/DrawScreen.h"

#include "common/Program.h"
#include "common/Settings.h"
#include "decor/DesignPictures.h"
#include "decor/WindowDecor.h"
#include "draw/NamesLabel.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/WindowOps.h"
#include "platform/kit/Buttons.h"
#include "platform/kit/LabelEx.h"
#include "platform/kit/PictureEx.h"
#include "platform/kit/Place.h"
#include "platform/kit/Timer.h"
#include "platform/kit/WindowEx.h"

#include <QKeyEvent>

namespace sortivo
{

namespace
{

constexpr quint32 yellow = 0xFFFF;
constexpr quint32 white = 0xFFFFFF;
// Behind the background picture, and all there is without one: dark enough for yellow and white text.
const QColor stageColour(120, 12, 16);

// Pixel sizes, so the text fits its band whatever the screen's resolution.
void setLook(QWidget* label, int pixelSize, bool bold)
{
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
}

} // namespace

DrawScreen::DrawScreen(Program& program, QWidget* owner, const char* name, const QString& caption,
                       const QString& statusText, Layout layout)
    : QDialog(owner), m_program(program), m_layout(layout)
{
    setObjectName(QString::fromUtf8(name));
    setWindowTitle(caption);
    setWindowFlag(Qt::FramelessWindowHint);
    setGeometry(50, 50, 763, 516);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, stageColour);
    setPalette(colours);
    setAutoFillBackground(true);

    m_frame = placeControl<WindowEx>(this, "窗口EX1", 0, 0, 60, 60);

    m_title = placeControl<LabelEx>(this, "标签_标题", 14, 24, 734, 61);
    m_title->setAlignment(Qt::AlignCenter);
    setLook(m_title, 46, true);

    m_subtitle = placeControl<LabelEx>(this, "标签_副标题", 14, 86, 734, 36);
    m_subtitle->setAlignment(Qt::AlignCenter);
    setLook(m_subtitle, 26, true);

    // Up to 143 rolling names: as large as fits, down to a size still readable from the hall.
    m_results = placeControl<NamesLabel>(this, "标签_中奖列表", 14, 170, 734, 110);
    m_results->setAlignment(Qt::AlignCenter);
    m_results->setWordWrap(true);
    m_results->setTextColor(white);
    setLook(m_results, 56, true);
    m_results->setPixelSizes(56, 12);

    m_timer = new Timer(this);
    m_timer->setObjectName(QString::fromUtf8("时钟1"));

    m_startPicture = placeControl<PictureEx>(this, "图片框_开始抽奖", 312, 304, 171, 172);
    m_startPicture->setTag("1"); // its picture comes with the rest of what each screen shows as it opens
    m_startPicture->setCursor(Qt::PointingHandCursor);

    m_exitButton = placeControl<SuperbuttonEx>(this, "超级按钮EX1", 669, 319, 80, 32);
    m_exitButton->setText(QString::fromUtf8("退出"));
    // Clicked only: with the focus it would close the screen on a stray Space, and Enter belongs to the draw.
    m_exitButton->setFocusPolicy(Qt::NoFocus);

    // Shown only: holding the focus it would swallow the Enter meant for the next draw.
    m_qrPicture = addShownPicture(this, "图片框_微信号", 628, 360, 121, 124, DesignPicture::QrCode);

    m_status = placeControl<LabelEx>(this, "标签_抽奖状态", 15, 448, 734, 36);
    m_status->setText(statusText);
    m_status->setAlignment(Qt::AlignCenter);
    setLook(m_status, 24, true);

    m_footer = placeControl<LabelEx>(this, "标签_广告", 15, 484, 734, 26);
    m_footer->setText(QString::fromUtf8("Sortivo 现场抽奖系统　祝您的活动圆满成功！"));
    m_footer->setAlignment(Qt::AlignCenter);
    setLook(m_footer, 16, false);

    // The names stay above the start picture and its status line while they show, and above the QR picture.
    for (QWidget* below : std::initializer_list<QWidget*>{m_startPicture, m_status, m_qrPicture})
        m_results->keepClearOf(below);

    m_frame->lower();

    connect(m_exitButton, &SuperbuttonEx::clicked, this, &DrawScreen::exitScreen);
    connect(m_startPicture, &PictureEx::keyEvent, this, &DrawScreen::kitKeyEvent);
    connect(m_frame, &WindowEx::keyEvent, this, &DrawScreen::kitKeyEvent);

    // The player is built off the event loop while the screen opens, not at the first draw's click.
    if (m_program.services.music)
        m_program.services.music->prepare();
}

DrawScreen::~DrawScreen()
{
    m_timer->setPeriod(0);
    if (m_program.services.music)
        m_program.services.music->playMusic(1, "");
}

void DrawScreen::runTrigger()
{
    if (m_toggling)
        return;
    m_toggling = true;
    toggleDraw();
    m_toggling = false;
}

void DrawScreen::loadBackground()
{
    m_frame->setBackgroundImage(readFile(settingFilePath(m_program.programFolder, "bg")));
}

void DrawScreen::colourLabels()
{
    for (LabelEx* label : {m_title, m_footer, m_subtitle, m_status})
        label->setTextColor(yellow);
}

void DrawScreen::registerStatusHotkey()
{
    // Nothing handles the notification: F6 is only taken away from other programs while a screen is open.
    if (m_program.services.hotkey)
        m_program.services.hotkey->registerHotkey(this, m_status, 0, vk::F6);
}

void DrawScreen::fillScreen()
{
    const QSize before = size();
    moveControl(this, 0, 0, screenWidth(), screenHeight());
    // A hidden window hears of its new size only when it shows: lay out now, as the size change would.
    if (!isVisible() && size() != before && m_layout)
        m_layout(this);
}

void DrawScreen::applyOnTop()
{
    if (settingOn(m_program.programFolder, "cjckzd"))
        setAlwaysOnTop(this, true);
}

void DrawScreen::applyExitButtonSwitch()
{
    if (settingOn(m_program.programFolder, "cjesc"))
        m_exitButton->setVisible(false);
}

void DrawScreen::loadQrPicture()
{
    const std::string qr = settingFilePath(m_program.programFolder, "weixin");
    if (!qr.empty())
        m_qrPicture->setImage(readFile(qr));
}

void DrawScreen::done(int result)
{
    // Every close of a shown dialog ends here: the exit button's and the window system's through the
    // close event, Escape through reject.
    m_closed = true;
    QDialog::done(result);
}

void DrawScreen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_layout)
        m_layout(this);
}

void DrawScreen::keyPressEvent(QKeyEvent* event)
{
    if (virtualKeyCode(*event) != vk::Return) {
        QDialog::keyPressEvent(event); // Escape closes the screen, as the window system's close would
        return;
    }
    event->accept();
    // Held down, Enter repeats its press: still one press.
    if (event->isAutoRepeat())
        return;
    runTrigger();
}

void DrawScreen::keyReleaseEvent(QKeyEvent* event)
{
    if (virtualKeyCode(*event) == vk::Return) {
        event->accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void DrawScreen::kitKeyEvent(int virtualKey, int downUp)
{
    // The kit raises Enter's release only where its press went too.
    if (virtualKey == vk::Return && downUp == 0)
        runTrigger();
}

void DrawScreen::exitScreen()
{
    if (m_program.services.music)
        m_program.services.music->pauseMusic();
    destroyWindow(this);
}

bool drawScreenClosed(const QWidget* screen)
{
    const auto* drawScreen = qobject_cast<const DrawScreen*>(screen);
    return drawScreen && drawScreen->closed();
}

void showOpeningStartPicture(PictureEx& picture)
{
    picture.setImage(designPicture(DesignPicture::StartButton));
    picture.setVisible(true);
}

} // namespace sortivo
