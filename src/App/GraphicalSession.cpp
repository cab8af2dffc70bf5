#include "App/GraphicalSession.h"

#include "Model/Localization.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A message Qt gave while the application was starting, kept to be passed on unless the
// start fails for want of a display.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QtMessageHandler passOn = nullptr;
std::vector<HeldMessage> held;
bool displayUnreachable = false;
QByteArray missingSentence;

// The words of Qt's X11 and Wayland platforms when their display does not answer.
bool saysDisplayUnreachable(const QString& text)
{
    return text.contains(QLatin1String("could not connect to display"))
        || text.contains(QLatin1String("wl_display"));
}

bool noDisplayNamed()
{
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void passOnHeld()
{
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        passOn(message.type, context, message.text);
    }
    held.clear();
}

void watchStart(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        displayUnreachable = displayUnreachable || saysDisplayUnreachable(text);
        held.push_back({type, context.file, context.function, context.category, context.line, text});
        return;
    }
    if (displayUnreachable || noDisplayNamed()) {
        std::fputs(missingSentence.constData(), stderr);
        std::_Exit(1);
    }
    // Any other failure to start is Qt's to tell, as it would have.
    passOnHeld();
    passOn(type, context, text);
}

} // namespace

namespace GraphicalSession {

std::unique_ptr<QApplication> start(int& argc, char** argv)
{
    missingSentence = missingText().toUtf8() + '\n';
    passOn = qInstallMessageHandler(watchStart);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(passOn);
    passOnHeld();
    return application;
}

QString missingText()
{
    return translated(QStringLiteral("La fenêtre de Korvex a besoin d'une session graphique (X11 ou Wayland) ; "
                                     "--bench et --export fonctionnent sans."));
}

} // namespace GraphicalSession
