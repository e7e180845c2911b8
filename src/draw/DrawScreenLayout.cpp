#include "draw/DrawScreenLayout.h"

#include <QWidget>
#include <cmath>

namespace sortivo
{

namespace
{

// Every formula is worked in doubles from the integer places; the result is truncated toward zero when
// it is written. A missing control reads as 0 and ignores writes.
class Step
{
public:
    explicit Step(QWidget* screen) : m_screen(screen) {}

    double W() const { return m_screen->width(); }
    double H() const { return m_screen->height(); }

    QWidget* find(const char* name) const { return m_screen->findChild<QWidget*>(QString::fromUtf8(name)); }

    static double left(const QWidget* c) { return c ? c->x() : 0; }
    static double top(const QWidget* c) { return c ? c->y() : 0; }
    static double width(const QWidget* c) { return c ? c->width() : 0; }
    static double height(const QWidget* c) { return c ? c->height() : 0; }

    static void setWidth(QWidget* c, double value)
    {
        if (c)
            c->resize(pixels(value), c->height());
    }
    static void setHeight(QWidget* c, double value)
    {
        if (c)
            c->resize(c->width(), pixels(value));
    }
    // Left and top only; the size stays.
    static void move(QWidget* c, double left, double top)
    {
        if (c)
            c->move(pixels(left), pixels(top));
    }

    // W / 2 - w / 2 - 10: 0 for a band whose width is W - 20.
    double centredLeft(const QWidget* c) const { return W() / 2 - width(c) / 2 - 10; }

private:
    static int pixels(double value) { return static_cast<int>(std::trunc(value)); }

    QWidget* m_screen;
};

// The bottom stack both screens share: status line, footer, QR picture and exit button, in this order.
void layoutBottom(Step& s, QWidget* start, QWidget* status, QWidget* footer, QWidget* qr, QWidget* exit)
{
    s.setWidth(status, s.W() - 20);
    s.move(status, s.centredLeft(status), Step::top(start) + Step::height(start) + 15);
    s.setWidth(footer, s.W() - 20);
    s.move(footer, s.centredLeft(footer), s.H() - Step::height(footer));
    s.setWidth(qr, 121);
    s.setHeight(qr, 124);
    s.move(qr, s.W() - Step::width(qr) - 10, Step::top(footer) - Step::height(qr) - 17);
    s.move(exit, Step::left(qr) + Step::width(exit) / 2, Step::top(qr) + Step::height(qr) + 5);
}

// The title and subtitle bands at the top, both screens alike.
void layoutTop(Step& s, QWidget* title, QWidget* subtitle)
{
    s.setWidth(title, s.W() - 20);
    s.move(title, s.centredLeft(title), 30);
    s.setWidth(subtitle, s.W() - 20);
    s.move(subtitle, s.centredLeft(subtitle), Step::top(title) + Step::height(title) + 5);
}

// Centred, above the status line; reads the footer's top before the footer moves.
void placeStart(Step& s, QWidget* start, const QWidget* status, const QWidget* footer)
{
    s.move(start, s.W() / 2 - Step::width(start) / 2,
           Step::top(footer) - 5 - Step::height(status) - Step::height(start) - 10);
}

} // namespace

void layoutLevelDrawScreen(QWidget* screen)
{
    if (!screen)
        return;
    Step s(screen);
    QWidget* title = s.find("标签_标题");
    QWidget* subtitle = s.find("标签_副标题");
    QWidget* levelTitle = s.find("标签_等级标题");
    QWidget* results = s.find("标签_中奖列表");
    QWidget* start = s.find("图片框_开始抽奖");
    QWidget* status = s.find("标签_抽奖状态");
    QWidget* footer = s.find("标签_广告");
    QWidget* qr = s.find("图片框_微信号");
    QWidget* exit = s.find("超级按钮EX1");

    layoutTop(s, title, subtitle);
    s.move(levelTitle, s.W() / 2 - Step::width(levelTitle) / 2 - 10, Step::top(subtitle) + Step::height(subtitle) + 5);
    placeStart(s, start, status, footer);
    s.setWidth(results, s.W() - 20);
    s.move(results, s.centredLeft(results), Step::top(levelTitle) + Step::height(levelTitle) + 5);
    // Reads the exit button's top before the button moves.
    s.setHeight(results, Step::top(exit) - 5 - (Step::top(levelTitle) + Step::height(levelTitle) + 5));
    layoutBottom(s, start, status, footer, qr, exit);
}

void layoutItemDrawScreen(QWidget* screen)
{
    if (!screen)
        return;
    Step s(screen);
    QWidget* title = s.find("标签_标题");
    QWidget* subtitle = s.find("标签_副标题");
    QWidget* tally = s.find("超级列表框EX1");
    QWidget* results = s.find("标签_中奖列表");
    QWidget* number = s.find("编辑框_抽奖编号");
    QWidget* numberCaption = s.find("标签_抽奖编号");
    QWidget* start = s.find("图片框_开始抽奖");
    QWidget* status = s.find("标签_抽奖状态");
    QWidget* footer = s.find("标签_广告");
    QWidget* qr = s.find("图片框_微信号");
    QWidget* exit = s.find("超级按钮EX1");

    layoutTop(s, title, subtitle);
    s.move(tally, s.W() - Step::width(tally) - 10, Step::top(subtitle) + Step::height(subtitle) + 10);
    // Reads the QR picture's top before the picture moves.
    s.setHeight(tally, Step::top(qr) - Step::top(tally) - 20);
    placeStart(s, start, status, footer);
    s.move(number, Step::left(start), Step::top(start) - 5 - Step::height(number));
    s.move(numberCaption, Step::left(number) - Step::width(numberCaption), Step::top(number));
    s.setWidth(results, s.W() - 20);
    s.move(results, s.centredLeft(results), Step::top(subtitle) + Step::height(subtitle) + 5);
    s.setHeight(results, Step::top(number) - 10 - Step::top(results));
    layoutBottom(s, start, status, footer, qr, exit);
}

} // namespace sortivo
