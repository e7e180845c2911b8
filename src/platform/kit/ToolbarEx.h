#pragma once
// A vertical toolbar: buttons stacked top to bottom, each a picture over its caption.

#include <QByteArray>
#include <QIcon>
#include <QWidget>
#include <vector>

class QToolButton;
class QVBoxLayout;

namespace sortivo
{

class ToolbarEx : public QWidget
{
    Q_OBJECT
public:
    explicit ToolbarEx(QWidget* parent = nullptr);

    // Returns the new button's 1-based number.
    int addButton(const QIcon& icon, const QString& caption);
    int addButton(const QByteArray& pictureBytes, const QString& caption); // empty bytes: no picture
    int buttonCount() const { return int(m_buttons.size()); }
    QToolButton* button(int number) const; // 1-based; nullptr out of range

Q_SIGNALS:
    void buttonClicked(int number); // 1-based

private:
    QVBoxLayout* m_layout;
    std::vector<QToolButton*> m_buttons;
};

} // namespace sortivo
