// The form of the main window: every component at its designed place (pixels at 96 dots per
// inch, relative to the client area below the menu), with its text, hint and settings, and the
// handlers bound to its events.
#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QWidget>

#include "model/Schrittbereich.h"
#include "model/Version.h"
#include "ui/FWMain.h"
#include "ui/Fonts.h"
#include "ui/Spulensymbol.h"

namespace fw::ui {

namespace {

using fw::Schrittbereich;
using fw::Stufe;
using fw::Wert;
using StepHandler = void (TForm1::*)(UpDown*, UpDown::Arrow);
using NotifyHandler = void (TForm1::*)(QObject*);

// The designed outer size includes the frame of a sizeable window: 4 pixels on every side and a
// 19-pixel caption.
constexpr int kRand = 4;
constexpr int kTitelzeile = 19;
// The least room kept right of and below the controls when the window is made smaller.
constexpr int kMindestrand = 8;

// Sets the colour for the active and inactive groups only; the Disabled group keeps what it held,
// so a disabled control still shows its disabled colour.
void farbeSetzen(QWidget* control, QPalette::ColorRole rolle, const QColor& farbe) {
    QPalette farben = control->palette();
    farben.setColor(QPalette::Active, rolle, farbe);
    farben.setColor(QPalette::Inactive, rolle, farbe);
    control->setPalette(farben);
}

}  // namespace

void TForm1::FormularAufbauen() {
    ErsatzschriftenEinrichten();
    setWindowTitle(QStringLiteral(" Razizaduvar für Eagle – Flachwickel V") +
                   QLatin1String(fw::kVersion));
    setWindowIcon(QIcon(QPixmap::fromImage(Spulensymbol())));
    move(197, 122);
    // The designed outer size less the frame: 410 − 2·4 = 402 wide and 381 − 2·4 − 19 = 354 high.
    resize(410 - 2 * kRand, 381 - 2 * kRand - kTitelzeile);
    QPalette fensterfarben = palette();
    // The window background takes the palette's button colour.
    fensterfarben.setColor(QPalette::Window, fensterfarben.color(QPalette::Button));
    setPalette(fensterfarben);

    // Every control is a direct child of this central widget at fixed pixel coordinates; its font
    // is the one inherited by controls without a font of their own.
    auto* flaeche = new QWidget(this);
    flaeche->setFont(Formularschrift());
    setCentralWidget(flaeche);

    // Geometry plus tooltip, the hint being UTF-8 like every literal passed in.
    auto platzieren = [](QWidget* control, int left, int top, int width, int height,
                         const char* hint) {
        control->setGeometry(left, top, width, height);
        control->setToolTip(QString::fromUtf8(hint));
    };
    auto schrittknopf = [&](int left, int top, int width, int height, const char* hint, Wert wert,
                            Stufe stufe, std::int16_t position, StepHandler handler) {
        auto* knopf = new UpDown(flaeche);
        platzieren(knopf, left, top, width, height, hint);
        // Each Wert and Stufe pair passed here must have a Schrittbereich, as the result is
        // dereferenced directly; its limits and increment set up the button before the start
        // position.
        const Schrittbereich bereich = *SchrittbereichVon(wert, stufe);
        knopf->SetRange(bereich.Min, bereich.Max);
        knopf->SetIncrement(bereich.Increment);
        knopf->SetPosition(position);
        // The member-function pointer is called on this, so the small, large and very large
        // buttons of one value share one handler, which gets the sender; the three Startradius
        // buttons all call SREUpDownClick.
        knopf->SetOnClick([this, handler](UpDown* sender, UpDown::Arrow button) {
            (this->*handler)(sender, button);
        });
        return knopf;
    };
    // Values are shown in the bold 16-pixel control font; of the fields built here, only the turns
    // field is enabled.
    auto feld = [&](int left, int top, int width, int height, const char* text, const char* hint,
                    bool enabled) {
        auto* edit = new Edit(flaeche);
        platzieren(edit, left, top, width, height, hint);
        edit->setFont(Steuerelementschrift());
        edit->SetText(text);
        edit->setEnabled(enabled);
        return edit;
    };
    auto kasten = [&](int left, int top, int width, int height, const char* caption,
                      const char* hint, bool checked, NotifyHandler handler) {
        auto* box = new CheckBox(QString::fromUtf8(caption), flaeche);
        platzieren(box, left, top, width, height, hint);
        box->setFont(Steuerelementschrift());
        box->setChecked(checked);
        // A null handler leaves the box without click handling; the solder-side box is built that
        // way, so clicking it only toggles its state.
        if (handler != nullptr) {
            box->SetOnClick([this, handler](CheckBox* sender) { (this->*handler)(sender); });
        }
        return box;
    };
    // Labels are only moved, not sized; their size is left to Label.
    auto beschriftung = [&](int left, int top, const char* caption, const char* hint) {
        auto* label = new Label(QString(), flaeche);
        label->setFont(Steuerelementschrift());
        label->move(left, top);
        label->SetCaption(caption);
        label->setToolTip(QString::fromUtf8(hint));
        return label;
    };

    // Created before the other controls so that, as the earliest sibling, it lies beneath them in
    // the stacking order.
    Bevel1 = new Bevel(flaeche);
    Bevel1->setGeometry(24, 8, 353, 217);

    // The windowed controls, in tab order.
    SRadEdit = feld(80, 16, 105, 27, "100", "Halber Durchmesser der zentralen Freifläche", false);
    SREUpDown = schrittknopf(185, 16, 16, 26, "Startradius in kleinen Schritten", Wert::Startradius,
                             Stufe::Klein, 1, &TForm1::SREUpDownClick);
    SWEdit = feld(64, 48, 121, 27, "200", "Abstand von Bahnmitte zu Bahnmitte", false);
    SWEUpDown = schrittknopf(185, 48, 16, 25, "Schrittweite in kleinen Schritten",
                             Wert::Schrittweite, Stufe::Klein, 50, &TForm1::SWEUpDownClick);
    AnzEdit = feld(128, 144, 57, 27, "50", "Anzahl der Windungen", true);
    AnzUpDown = schrittknopf(184, 144, 16, 25, "Anzahl der Windungen in 1er Schritten",
                             Wert::Windungen, Stufe::Klein, 50, &TForm1::AnzUpDownClick);
    BahnEdit = feld(64, 80, 121, 27, "100", "Breite der Leiterbahn", false);
    BahnUpDown = schrittknopf(185, 80, 16, 27, "Bahnbreite in kleinen Schritten", Wert::Bahnbreite,
                              Stufe::Klein, 20, &TForm1::BahnUpDownClick);
    DrehCheckBox = kasten(48, 176, 129, 17, "Linksdrehend", "Drehrichtung der Spule auf Platine",
                          false, &TForm1::DrehCheckBoxClick);
    LoetButton = kasten(48, 200, 113, 17, "Auf Lötseite",
                        "Lage auf Platine (Bestückungs- / Lötseite)", true, nullptr);
    RundBtn = kasten(232, 176, 97, 17, "Rund", "Spulenart (Rund / Quadratisch)", false,
                     &TForm1::RundBtnClick);
    MMBox = kasten(232, 200, 97, 17, "Millimeter",
                   "Bemasung der Anzeige Millimeter oder mil (1/1000 Inch)", false,
                   &TForm1::MMBoxClick);
    StegEdit = feld(80, 112, 105, 27, "0", "Steglänge für Rechteck und Oval", false);
    StegUpDown = schrittknopf(184, 112, 16, 24, "Steglänge in kleinen Schritten", Wert::Steglaenge,
                              Stufe::Klein, 0, &TForm1::StegUpDownClick);
    SREHUpDown = schrittknopf(64, 16, 16, 24, "Startradius in großen Schritten", Wert::Startradius,
                              Stufe::Gross, 1, &TForm1::SREUpDownClick);
    SWEHUpDown = schrittknopf(48, 48, 16, 24, "Schrittweite in großen Schritten",
                              Wert::Schrittweite, Stufe::Gross, 1, &TForm1::SWEUpDownClick);
    BahnHUpDown = schrittknopf(48, 80, 16, 24, "Bahnbreite in großen Schritten", Wert::Bahnbreite,
                               Stufe::Gross, 1, &TForm1::BahnUpDownClick);
    StegHUpDown = schrittknopf(64, 112, 16, 24, "Steglängel in großen Schritten", Wert::Steglaenge,
                               Stufe::Gross, 0, &TForm1::StegUpDownClick);
    AnzHUpDown = schrittknopf(112, 144, 16, 24, "Anzahl der Windungen in 50er Schritten",
                              Wert::Windungen, Stufe::Gross, 1, &TForm1::AnzUpDownClick);
    StegVUpDown = schrittknopf(48, 112, 16, 24, "Steglängel in sehr großen Schritten",
                               Wert::Steglaenge, Stufe::SehrGross, 0, &TForm1::StegUpDownClick);
    SREVUpDown = schrittknopf(48, 16, 16, 24, "Startradius in sehr großen Schritten",
                              Wert::Startradius, Stufe::SehrGross, 1, &TForm1::SREUpDownClick);
    // Qt's default tab order follows creation; this list sets it explicitly, chaining each widget
    // to the next, 21 widgets in 20 setTabOrder calls.
    QWidget* const taborder[] = {
        SRadEdit,   SREUpDown,    SWEdit,      SWEUpDown,   AnzEdit,    AnzUpDown,   BahnEdit,
        BahnUpDown, DrehCheckBox, LoetButton,  RundBtn,     MMBox,      StegEdit,    StegUpDown,
        SREHUpDown, SWEHUpDown,   BahnHUpDown, StegHUpDown, AnzHUpDown, StegVUpDown, SREVUpDown};
    for (std::size_t i = 1; i < std::size(taborder); ++i) {
        setTabOrder(taborder[i - 1], taborder[i]);
    }
    // The display fields only show texts, in the system's grey for disabled text (Qt's own is
    // too pale to read the values by); the turns field takes typing, shown in grey as well.
    for (Edit* anzeige : {SRadEdit, SWEdit, BahnEdit, StegEdit}) {
        // Display fields take no focus, so Tab and clicks skip them.
        anzeige->setFocusPolicy(Qt::NoFocus);
        QPalette farben = anzeige->palette();
        farben.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
        anzeige->setPalette(farben);
    }
    // The start radius field's enabled colours become the window's text colour, while the Disabled
    // grey set above stays for its disabled state.
    farbeSetzen(SRadEdit, QPalette::Text, palette().color(QPalette::WindowText));
    // The turns field, though enabled, shows its text in the same grey.
    farbeSetzen(AnzEdit, QPalette::Text, QColor(128, 128, 128));
    // Typing into the turns field calls AnzEditChange with the field as sender.
    AnzEdit->SetOnChange([this](Edit* sender) { AnzEditChange(sender); });

    Label1 = beschriftung(208, 20, "Startradius", "Halber Durchmesser der zentralen Freifläche");
    Label2 = beschriftung(208, 52, "Schrittweite", "Abstand von Bahnmitte zu Bahnmitte");
    Label4 = beschriftung(208, 84, "Bahnbreite", "Breite der Leiterbahn");
    StegLabel = beschriftung(208, 116, "Steglänge", "Steglänge für Rechteck und Oval");
    Label3 = beschriftung(208, 148, "Windungen", "Anzahl der Windungen");
    LaengeLabel = beschriftung(64, 240, "Leitungslänge = 0.0m", "Drahtlänge der Spule auf Platine");
    BreiteLabel = beschriftung(64, 264, "Spulenbreite = 0.0cm", "Breite der Spule auf Platine");
    SLangLabel = beschriftung(64, 288, "Spulenlänge = 0.0cm", "Länge der Spule auf Platine");

    // QMainWindow::menuBar creates the bar on first call; each action's triggered signal calls its
    // handler with the action as sender.
    MainMenu = menuBar();
    Datei1 = MainMenu->addMenu(QStringLiteral("&Datei"));
    Neu1 = Datei1->addAction(QStringLiteral("&Neu"));
    Scripterzeugen1 = Datei1->addAction(QStringLiteral("&Script erzeugen"));
    Beenden1 = Datei1->addAction(QStringLiteral("&Beenden"));
    connect(Neu1, &QAction::triggered, this, [this] { Neu1Click(Neu1); });
    connect(Scripterzeugen1, &QAction::triggered, this,
            [this] { Scripterzeugen1Click(Scripterzeugen1); });
    connect(Beenden1, &QAction::triggered, this, [this] { Beenden1Click(Beenden1); });

    // The save dialog's designed defaults: title, base name Spule and the SCR extension.
    SpeichernDialog = new SaveDialog(this);
    SpeichernDialog->Title = QStringLiteral("Script speichern");
    SpeichernDialog->FileName = QStringLiteral("Spule");
    // "*.SCR" as designed; Linux file names are case-sensitive, so the lower-case form as well.
    SpeichernDialog->Filter = {QStringLiteral("Eagle Script (*.SCR *.scr)"),
                               QStringLiteral("Alle Dateien (*)")};
    // Given without a dot and in upper case, matching the first filter's pattern.
    SpeichernDialog->DefaultExt = QStringLiteral("SCR");
}

// Takes the union of the central widget's direct children, which are all the controls built above,
// and adds the margin; it is meant to run after FormularAufbauen, once the controls have their
// geometry.
void TForm1::MindestgroesseSetzen() {
    // The designed controls where the form places them, with a small margin right and below:
    // narrower or lower, controls would vanish behind the edge. The designed size stays as it is.
    QRect steuerelemente;
    for (const QWidget* control :
         centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A default QRect is null, and uniting with a null rectangle yields the other, so the
        // first control's rectangle starts the union.
        steuerelemente |= control->geometry();
    }
    // If Bevel1's right edge is the farthest, its right() is 24 + 353 − 1 = 376 and breite = 377 +
    // 8 = 385.
    const int breite = steuerelemente.right() + 1 + kMindestrand;
    // The menu bar's height at that width is added because the central widget's coordinates start
    // below the menu.
    const int hoehe =
        steuerelemente.bottom() + 1 + kMindestrand + menuBar()->heightForWidth(breite);
    // Bounded by the current size so the minimum never exceeds the designed size, which therefore
    // stays reachable.
    setMinimumSize(QSize(breite, hoehe).boundedTo(size()));
}

}  // namespace fw::ui
