// Runs the window's tests under the real application object, with a German locale active whose
// decimal separator is a comma: no text the window shows may change with it.
//
//   ui_tests [suite] [Qt Test options]
#include <QLocale>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "Testreihen.h"
#include "ui/Application.h"

namespace {

struct Reihe {
    const char* name;
    std::function<std::unique_ptr<QObject>()> erzeugen;
};

bool kommaLocaleAktiv() {
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    return std::strcmp(probe, "0,5") == 0 && QLocale().decimalPoint() == QStringLiteral(",");
}

}  // namespace

int main(int argc, char** argv) {
    // QApplication sets the C locale from the environment, as the program itself does.
    fw::ui::Application application(argc, argv);
    if (!kommaLocaleAktiv()) {
        std::fprintf(stderr, "The tests need LANG and LC_ALL set to de_DE.UTF-8 (locales-all).\n");
        return 1;
    }
    const std::vector<Reihe> reihen = {
        {"Steuerelemente", fw::ui::test::SteuerelementeTest},
        {"Formular", fw::ui::test::FormularTest},
        {"Parameter", fw::ui::test::ParameterTest},
        {"Scriptbefehl", fw::ui::test::ScriptbefehlTest},
        {"Vorschau", fw::ui::test::VorschauTest},
        {"Exportbefehl", fw::ui::test::ExportbefehlTest},
        {"Sprache", fw::ui::test::SpracheTest},
        {"Entwurf", fw::ui::test::EntwurfTest},
        {"Fenster", fw::ui::test::FensterTest},
        {"Frequenz", fw::ui::test::FrequenzTest},
        {"Lagen", fw::ui::test::LagenTest},
        {"Ergebnis", fw::ui::test::ErgebnisTest},
    };
    std::vector<char*> argumente(argv, argv + argc);
    const char* gewaehlt = nullptr;
    if (argc > 1 && argv[1][0] != '-') {
        gewaehlt = argv[1];
        argumente.erase(argumente.begin() + 1);
    }
    int fehler = 0;
    bool gefunden = false;
    for (const Reihe& reihe : reihen) {
        if (gewaehlt != nullptr && std::strcmp(gewaehlt, reihe.name) != 0) {
            continue;
        }
        gefunden = true;
        const std::unique_ptr<QObject> test = reihe.erzeugen();
        fehler += QTest::qExec(test.get(), static_cast<int>(argumente.size()), argumente.data());
    }
    if (!gefunden) {
        std::fprintf(stderr, "No test suite named %s.\n", gewaehlt);
        return 1;
    }
    return fehler == 0 ? 0 : 1;
}
