#include "ui/Application.h"

#include <QIcon>
#include <QPixmap>
#include <csignal>
#include <exception>

#include "ui/Fehlermeldung.h"
#include "ui/Spulensymbol.h"

namespace fw::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // No display name: Qt would append it to the window caption, which must end in the version.
    setApplicationName(QString::fromLatin1(kProgrammtitel));
    setApplicationVersion(QStringLiteral("2.3"));
    setWindowIcon(QIcon(QPixmap::fromImage(Spulensymbol())));
    // Beyond a file size limit a save then fails with EFBIG and is shown like any failed save,
    // instead of the signal ending the program with the work in it.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // An exception must not unwind through Qt's event loop; it is shown here and the loop goes on
    // with the next event.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& ausnahme) {
        AusnahmeZeigen(&ausnahme);
    } catch (...) {
        AusnahmeZeigen(nullptr);
    }
    return false;
}

}  // namespace fw::ui
