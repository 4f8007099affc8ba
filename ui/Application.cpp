#include "ui/Application.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>
#include <csignal>
#include <exception>

#include "model/Version.h"
#include "ui/Fehlermeldung.h"
#include "ui/Fonts.h"
#include "ui/Spulensymbol.h"

namespace fw::ui {

namespace {

// Qt's own texts (the buttons and labels of the file dialog and the message boxes) in the
// language of the system locale, from the translations Qt ships (Debian:
// qt6-translations-l10n). Without them the standard dialogs stay English.
void QtUebersetzungLaden(QApplication& anwendung) {
    auto* uebersetzung = new QTranslator(&anwendung);
    if (uebersetzung->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(uebersetzung);
    } else {
        delete uebersetzung;
    }
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // QApplication has called setlocale(LC_ALL, "") by now, so the C library's reasons in the
    // error boxes (strerror) come in the user's language too; the numbers never use the locale.
    // No display name: Qt would append it to the window caption, which must end in the version.
    setApplicationName(QString::fromLatin1(kProgrammtitel));
    setApplicationVersion(QLatin1String(fw::kVersion));
    // Lets the desktop match the window to the installed desktop entry and its icon
    // (packaging/de.flachwickel.Flachwickel.desktop).
    setDesktopFileName(QStringLiteral("de.flachwickel.Flachwickel"));
    setWindowIcon(QIcon(QPixmap::fromImage(Spulensymbol())));
    QtUebersetzungLaden(*this);
    AnwendungsschriftEinrichten();
    // Beyond a file size limit a save then fails with EFBIG and is shown like any failed save,
    // instead of the signal ending the program with the work in it.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // An exception must not unwind through Qt's event loop; it is shown here and the loop goes on
    // with the next event. The controls catch their handlers' exceptions themselves, before they
    // pass through Qt's frames (see UpDown::step); this is the last resort for anything else.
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
