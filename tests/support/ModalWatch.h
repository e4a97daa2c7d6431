#pragma once

#include <QPointer>
#include <QWidget>

// Fails the running test at once, naming the dialog, when a modal dialog stays
// open that nothing in the test closes: no ModalDriver takes it, or a driver's
// action left it open (a refused "确认" keeps a dialog open, for instance).
// The dialog is then rejected, so that its exec() returns and the test goes on
// to its end instead of hanging until QtTest's watchdog kills it.
namespace ModalWatch {

// Starts watching for the rest of the test program; the scripted interaction,
// every ModalDriver and every TestDatabase call it, more calls change nothing.
void start();

// Held by a driver while its action runs on a dialog: the action may take its
// time (waiting for the window, typing), so that dialog is not watched then.
class Claim
{
public:
    explicit Claim(QWidget *dialog);
    ~Claim();
    Claim(const Claim &) = delete;
    Claim &operator=(const Claim &) = delete;

private:
    QPointer<QWidget> dialog;
};

}
