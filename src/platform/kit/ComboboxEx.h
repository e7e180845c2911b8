#pragma once
// A drop-down list whose items carry a 32-bit value. Indexes count from 1; 0 means none.
// currentIndex/setCurrentIndex hide QComboBox's 0-based ones: use them through ComboboxEx.

#include <QComboBox>

namespace sortivo
{

class ComboboxEx : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboboxEx(QWidget* parent = nullptr);

    void addItem(const QString& text, qint32 value = 0);
    qint32 itemValue(int index) const; // 1-based; 0 out of range
    QString itemText(int index) const; // 1-based; empty out of range

    int currentIndex() const;        // 1-based, 0 none
    void setCurrentIndex(int index); // 1-based; 0 or out of range: none. Raises no pick.

Q_SIGNALS:
    // Only the operator's pick (QComboBox::activated), never a write of the index.
    void picked();
};

} // namespace sortivo
