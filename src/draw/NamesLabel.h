#pragma once
// The big text area of the draw screens. Its text is that of a plain label; it shows it as large as fits
// (up to its largest size), wraps lines only between names (two blanks apart) so no name is cut in two,
// centres the lines, and keeps them above the controls that stand over its lower part.

#include "platform/kit/LabelEx.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

namespace sortivo
{

class NamesLabel : public LabelEx
{
    Q_OBJECT
public:
    explicit NamesLabel(QWidget* parent = nullptr);

    void setPixelSizes(int largest, int smallest);
    // A sibling that, while it is not hidden and overlaps the label, ends the text area at its top.
    void keepClearOf(QWidget* sibling);

    // The pixel size and lines the text is drawn with at the current size (for tests and the paint). Text
    // that does not fit even at the smallest size gives the lines that show and one more.
    int shownPixelSize() const;
    std::vector<QString> shownLines() const;

    // The text measurements that the current fit took and the characters they measured: the work of a fit
    // follows what shows, not the length of the text (for tests).
    struct MeasureWork {
        std::size_t measurements = 0;
        std::size_t characters = 0;
    };
    MeasureWork fitWork() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Fit {
        QString text;
        QSize area;
        QFont font;
        int pixels = 0;
        std::vector<QString> lines;
        MeasureWork work;
    };

    QRect textArea() const;
    const Fit& fit() const;
    // At most maxLines + 1 lines: one more than maxLines says that they do not fit.
    static std::vector<QString> wrap(const QStringList& names, const QFont& font, int width, std::size_t maxLines,
                                     MeasureWork& work);

    int m_largest = 56;
    int m_smallest = 12;
    std::vector<QWidget*> m_keepClear;
    mutable Fit m_fit;
};

} // namespace sortivo
