// Writes the program's icon as the PNG files of the hicolor theme, one per size:
//
//   flachwickel-symbolbilder OUTPUT_FOLDER SIZE...
//
// each to OUTPUT_FOLDER/SIZExSIZE/apps/flachwickel.png. The icon is the one the window shows
// (ui/Spulensymbol.cpp), drawn as 32 × 32 pixels: whole multiples of that are enlarged pixel for
// pixel so the drawing stays crisp; other sizes are resampled smoothly.
#include <QDir>
#include <QImage>
#include <QString>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "ui/Spulensymbol.h"

namespace {

bool SymbolSchreiben(const QImage& symbol, const QString& ordner, int kante) {
    const bool ganzesVielfaches = kante % symbol.width() == 0;
    const QImage bild =
        symbol.convertToFormat(QImage::Format_RGB32)
            .scaled(kante, kante, Qt::IgnoreAspectRatio,
                    ganzesVielfaches ? Qt::FastTransformation : Qt::SmoothTransformation);
    const QString unterordner = QStringLiteral("%1/%2x%2/apps").arg(ordner).arg(kante);
    if (!QDir().mkpath(unterordner)) {
        std::fprintf(stderr, "Cannot create %s\n", qPrintable(unterordner));
        return false;
    }
    const QString datei = unterordner + QStringLiteral("/flachwickel.png");
    if (!bild.save(datei, "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(datei));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    // Painting into an image needs no display and no application object.
    const QImage symbol = fw::ui::Spulensymbol();
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        int kante = 0;
        const char* ende = argv[i] + std::strlen(argv[i]);
        const auto [rest, fehler] = std::from_chars(argv[i], ende, kante);
        if (fehler != std::errc() || rest != ende || kante < 1 || kante > 1024) {
            std::fprintf(stderr, "Not a size: %s\n", argv[i]);
            return 2;
        }
        if (!SymbolSchreiben(symbol, ordner, kante)) {
            return 1;
        }
    }
    return 0;
}
