// The window under a German locale: Qt's own dialogs and the system's reasons in the error boxes
// speak German too, not only the window's own texts.
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "Fensterhilfen.h"
#include "Testreihen.h"

namespace fw::ui::test {

namespace {

class Sprache : public QObject {
    Q_OBJECT
  private slots:
    void speicherdialogAufDeutsch();
    void systemgrundImFehlerfensterAufDeutsch();
};

void Sprache::speicherdialogAufDeutsch() {
    const std::unique_ptr<TForm1> f = fensterOeffnen();
    QString annehmen;
    QString abbrechen;
    QString dateiname;
    f->SpeichernDialog->SetRunner([&](QFileDialog& d) {
        annehmen = d.labelText(QFileDialog::Accept);
        abbrechen = d.labelText(QFileDialog::Reject);
        dateiname = d.labelText(QFileDialog::FileName);
        static_cast<QDialog&>(d).reject();
        return false;
    });
    f->Scripterzeugen1->trigger();
    QCOMPARE(annehmen, QStringLiteral("S&peichern"));
    QCOMPARE(abbrechen, QStringLiteral("Abbrechen"));
    QCOMPARE(dateiname, QStringLiteral("Datei&name:"));
}

void Sprache::systemgrundImFehlerfensterAufDeutsch() {
    // The C library's message catalogue (libc-l10n) and LC_MESSAGES taken from the environment
    // when the application object was made.
    QCOMPARE(QString::fromLocal8Bit(std::strerror(ENOENT)),
             QStringLiteral("Datei oder Verzeichnis nicht gefunden"));

    const std::unique_ptr<TForm1> f = fensterOeffnen();
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString verschwunden = ordner.filePath(QStringLiteral("weg"));
    QVERIFY(QDir().mkpath(verschwunden));
    f->SpeichernDialog->SetRunner([&](QFileDialog& d) {
        d.setDirectory(verschwunden);
        static_cast<QDialog&>(d).accept();
        return QDir(verschwunden).removeRecursively();
    });
    Meldungsfaenger meldungen;
    f->Scripterzeugen1->trigger();
    QCOMPARE(meldungen.meldungen().size(), std::size_t{1});
    const QString& text = meldungen.meldungen()[0].text;
    QVERIFY2(text.endsWith(QStringLiteral(":\nDatei oder Verzeichnis nicht gefunden")),
             qPrintable(text));
}

}  // namespace

std::unique_ptr<QObject> SpracheTest() {
    return std::make_unique<Sprache>();
}

}  // namespace fw::ui::test

#include "SpracheTest.moc"
