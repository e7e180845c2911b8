#include "platform/KitMessageBox.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// Resources of a static library are registered by hand; this must stand outside any namespace.
static void registerPlatformResources()
{
    Q_INIT_RESOURCE(platform);
}

namespace sortivo
{

QByteArray warningPictureBytes()
{
    static const bool registered = (registerPlatformResources(), true);
    (void)registered;
    QFile file(QStringLiteral(":/platform/warning.png"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

namespace
{

QString boxText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace

KitMessageDialog::KitMessageDialog(const MessageBoxRequest& request) : QDialog(request.owner)
{
    setObjectName(QStringLiteral("messageBox"));
    setWindowTitle(QString::fromStdString(request.title));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    QPixmap icon;
    if (!request.frameIcon.isEmpty() && icon.loadFromData(request.frameIcon))
        setWindowIcon(QIcon(icon));

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    QPixmap picture;
    if (!request.bodyPicture.isEmpty() && picture.loadFromData(request.bodyPicture)) {
        auto* pictureLabel = new QLabel(this);
        pictureLabel->setObjectName(QStringLiteral("messagePicture"));
        pictureLabel->setPixmap(picture);
        pictureLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        body->addWidget(pictureLabel);
    }
    auto* text = new QLabel(boxText(request.text), this);
    text->setObjectName(QStringLiteral("messageText"));
    text->setTextFormat(Qt::PlainText); // texts carry operator and database data
    text->setWordWrap(true);
    text->setMinimumWidth(240);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only the buttons take the focus: a click on the text must not hand Enter to the default button.
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setFocusPolicy(Qt::NoFocus);
    body->addWidget(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const std::string& caption : request.captions) {
        auto* button = new QPushButton(QString::fromStdString(caption), this);
        const int number = int(m_buttons.size()) + 1;
        // Every button is auto-default: Enter chooses the focused one, as Space does; the first is the
        // default until another takes the focus.
        button->setAutoDefault(true);
        button->setDefault(number == 1);
        connect(button, &QPushButton::clicked, this, [this, number] { done(number); });
        m_buttons.push_back(button);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    if (!m_buttons.empty())
        m_buttons.front()->setFocus();
}

QPushButton* KitMessageDialog::button(int number) const
{
    if (number < 1 || number > buttonCount())
        return nullptr;
    return m_buttons[std::size_t(number - 1)];
}

int KitMessageBox::show(const MessageBoxRequest& request)
{
    KitMessageDialog dialog(request);
    // exec gives the number passed to done(); Esc and the close button reject, which is 0.
    return dialog.exec();
}

} // namespace sortivo
