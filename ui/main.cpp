// Flachwickel: designs flat spiral coils for printed circuit boards and writes them as EAGLE
// scripts, KiCad footprints and SVG pictures. The window program; it reads no arguments of its
// own and keeps no settings (the command-line tool is flachwickel-cli, cli/).
#include <exception>

#include "ui/Application.h"
#include "ui/FWMain.h"
#include "ui/Fehlermeldung.h"

int main(int argc, char** argv) {
    fw::ui::Application application(argc, argv);
    try {
        fw::ui::TForm1 form;
        form.show();
        application.exec();
    } catch (const std::exception& ausnahme) {
        fw::ui::AusnahmeZeigen(&ausnahme);
    }
    return 0;
}
