#pragma once
// The application object: titled "Flachwickel", with the coil icon and an error box for any
// exception that escapes an event handler, after which the program goes on.

#include <QApplication>

namespace fw::ui {

class Application : public QApplication {
    Q_OBJECT
  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace fw::ui
