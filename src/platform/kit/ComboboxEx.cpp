/*
 * Wraps QComboBox so the program sees 1-based indexes with 0 for none, and gets an integer value
 * stored as each item's data.
 */
#include "platform/kit/ComboboxEx.h"

namespace sortivo
{

ComboboxEx::ComboboxEx(QWidget* parent) : QComboBox(parent)
{
    // activated fires only on the operator's choice, so picked() never follows a setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT picked(); });
}

void ComboboxEx::addItem(const QString& text, qint32 value)
{
    QComboBox::addItem(text, QVariant(value));
}

qint32 ComboboxEx::itemValue(int index) const
{
    if (index < 1 || index > count())
        return 0;
    return QComboBox::itemData(index - 1).toInt();
}

QString ComboboxEx::itemText(int index) const
{
    if (index < 1 || index > count())
        return {};
    return QComboBox::itemText(index - 1);
}

int ComboboxEx::currentIndex() const
{
    return QComboBox::currentIndex() + 1; // Qt's -1 for none gives 0
}

void ComboboxEx::setCurrentIndex(int index)
{
    // Index 1 selects Qt's item 0; 0 or anything past count() gives Qt's -1, an empty selection.
    QComboBox::setCurrentIndex(index >= 1 && index <= count() ? index - 1 : -1);
}

} // namespace sortivo
