/*
 * Polls for the active modal widget on a timer that also fires inside a dialog's own exec() loop,
 * and times how long the same unclaimed widget stays active. Drivers and the watch meet in one
 * shared list: Claim adds a dialog to it and takes it out again, look() consults it at each tick.
 * The first start() made while an application object exists creates the watch, which that object
 * owns.
 */
#include "support/ModalWatch.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QTest>
#include <QTimer>

namespace {
// long beside a driver's 5 ms polls, short beside QtTest's watchdog
const int patienceMs = 2000;
const int tickMs = 50;

QList<QPointer<QWidget>> &claimed()
{
    static QList<QPointer<QWidget>> dialogs;
    return dialogs;
}

bool isClaimed(QWidget *modal)
{
    for (const QPointer<QWidget> &dialog : claimed()) {
        if (dialog == modal)
            return true;
    }
    return false;
}

QString describe(const QWidget *modal)
{
    return QStringLiteral("%1 \"%2\" (object name \"%3\")")
        .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle(),
             modal->objectName());
}

void fail(QWidget *modal)
{
    const QString message =
        QStringLiteral("the modal dialog %1 stayed open %2 ms and nothing in the test closes "
                       "it: no ModalDriver waits for it, or a driver's action left it open")
            .arg(describe(modal))
            .arg(patienceMs);
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

class Watch : public QObject
{
public:
    Watch()
        : QObject(QCoreApplication::instance())
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Watch::look);
        timer->start(tickMs);
    }

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || isClaimed(modal)) {
            watched.clear();
            return;
        }
        // A QPointer goes null with its dialog, so a new dialog at the same address still gets a
        // count of its own.
        if (modal != watched) {
            watched = modal;
            since.start();
            return;
        }
        if (since.elapsed() >= patienceMs) {
            // Forgotten before it is failed: a dialog that stays open even so is timed afresh
            // instead of failing at every tick.
            watched.clear();
            fail(modal);
        }
    }

    QPointer<QWidget> watched;
    QElapsedTimer since;
};
}

namespace ModalWatch {

void start()
{
    static QPointer<Watch> watch;
    // The pointer goes null when the application object takes the watch with it, so a later
    // application gets a new one.
    if (!watch && QCoreApplication::instance())
        watch = new Watch;
}

Claim::Claim(QWidget *dialog)
    : dialog(dialog)
{
    claimed().append(this->dialog);
}

Claim::~Claim()
{
    // One entry only: an outer claim on the same dialog keeps its own.
    claimed().removeOne(dialog);
    claimed().removeAll(QPointer<QWidget>());
}

}
