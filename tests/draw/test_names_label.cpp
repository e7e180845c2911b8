#include "draw/NamesLabel.h"

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

namespace sortivo::test
{
namespace
{

class NamesLabelTest : public ::testing::Test
{
protected:
    NamesLabelTest()
    {
        window.resize(1280, 720);
        label->setGeometry(0, 188, 1260, 489);
        label->setAlignment(Qt::AlignCenter);
        label->setPixelSizes(56, 12);
        picture->setGeometry(554, 471, 171, 172); // over the label's lower part
    }
    static QString names(int count)
    {
        QStringList all;
        for (int i = 0; i < count; ++i)
            all << QString::fromUtf8("张伟华") + QString::number(i);
        return all.join("  ");
    }
    int linesHeight() const
    {
        QFont font = label->font();
        font.setPixelSize(label->shownPixelSize());
        return int(label->shownLines().size()) * QFontMetrics(font).lineSpacing();
    }

    QWidget window;
    NamesLabel* label = new NamesLabel(&window);
    QWidget* picture = new QWidget(&window);
};

TEST_F(NamesLabelTest, ManyNamesWrapOnlyBetweenNamesAndFitAboveTheControlsBelow)
{
    label->keepClearOf(picture);
    label->setText(names(143) + "  "); // the winners text ends in two blanks
    const auto lines = label->shownLines();
    ASSERT_GT(lines.size(), 1u);
    EXPECT_LT(label->shownPixelSize(), 56);
    EXPECT_GE(label->shownPixelSize(), 12);
    EXPECT_LE(linesHeight(), 471 - 188);

    QStringList shown;
    for (const QString& line : lines)
        shown += line.split("  ");
    EXPECT_EQ(shown.join("  "), names(143)); // every name whole, in order

    // Hidden, the picture no longer takes room: the names grow.
    const int withPicture = label->shownPixelSize();
    picture->hide();
    EXPECT_GT(label->shownPixelSize(), withPicture);
    EXPECT_LE(linesHeight(), 489);
}

TEST_F(NamesLabelTest, AFewNamesShowAtTheLargestSizeAndAnOverlongOneBreaksInside)
{
    label->setText(QString::fromUtf8("赵敏  "));
    EXPECT_EQ(label->shownPixelSize(), 56);
    EXPECT_EQ(label->shownLines(), std::vector<QString>{QString::fromUtf8("赵敏")});

    label->setGeometry(0, 0, 100, 30);
    label->setText(QString(200, QChar(0x738B)));
    EXPECT_EQ(label->shownPixelSize(), 12);
    EXPECT_GT(label->shownLines().size(), 1u);
    EXPECT_EQ(label->text(), QString(200, QChar(0x738B))); // the text itself is left as set
}

// 150 names of 255 characters, and a name of a million from a roster imported before names had a bound:
// measuring the text per character took seconds for one fit. Neither fits: the lines that show are the
// text's start, each line inside the area. The work of a fit follows what shows, so a tenth of the text
// takes the same measurements, and each line takes a search, not a measurement per character.
TEST_F(NamesLabelTest, OverlongNamesShowTheirStartInsideTheAreaForWorkThatFollowsWhatShows)
{
    const auto longNames = [](int count) {
        QStringList all;
        for (int i = 0; i < count; ++i)
            all << (QString::number(i) + QString(255, QChar(0x738B))).left(255);
        return all.join("  ");
    };
    const std::pair<QString, QString> cases[] = {
        {longNames(150), longNames(15)},
        {QString(1000000, QChar(0x738B)), QString(100000, QChar(0x738B))},
    };
    label->keepClearOf(picture);
    for (const auto& [text, tenth] : cases) {
        SCOPED_TRACE(text.size());
        label->setText(text);
        const auto lines = label->shownLines();
        const NamesLabel::MeasureWork work = label->fitWork();

        EXPECT_EQ(label->shownPixelSize(), 12);
        EXPECT_GE(linesHeight(), 471 - 188) << "the area is full";
        QFont font = label->font();
        font.setPixelSize(12);
        const QFontMetricsF metrics(font);
        QString shown;
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width() + 1);
            shown += line;
        }
        EXPECT_TRUE(QString(text).remove("  ").startsWith(shown)) << "every character once, in order";

        // A fit tries some 7 sizes, each of at most some 20 lines found by a search of about 10 measurements:
        // 1,500 at most. A measurement per character takes some 100 a line at the smallest size.
        EXPECT_LE(work.measurements, 1500u);
        label->setText(tenth);
        EXPECT_EQ(label->shownLines().size(), lines.size());
        EXPECT_EQ(label->fitWork().measurements, work.measurements);
        EXPECT_EQ(label->fitWork().characters, work.characters);
    }
}

} // namespace
} // namespace sortivo::test
